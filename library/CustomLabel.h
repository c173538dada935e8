#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/math/Vec3.h"
#include "platform/engine/text/Label.h"

namespace vexelLib {

// The game's text node: the engine label plus, for bitmap fonts, the "custom_label" program
// (own colours, grey, or recoloured by an HSV preset), a soft horizontal mask, a marquee
// that scrolls a too-long text left at 45 points per second after one second and wraps it,
// and a sub-text: the letters from an index on drawn by a second, scaled label placed right
// after the first part. Mode, colour and sub-text operations do nothing on a TrueType label.
//
// Ownership: created self-releasing; the sub-label is a child, made on first use and kept.
// The bitmap-font label has a program state of its own (not the program's shared one).
// Main thread only; the marquee runs on the node's per-frame update and action (tag
// 7410463), so it moves only while the label is running.
class CustomLabel : public engine::Label {
public:
    enum class Mode : int32_t { Normal = 0, GrayScale = 1, Color = 2 };
    enum class ColorType : int32_t {
        Normal = 0,
        Pickup = 1,
        GrayScale = 2,  // no preset: selects the grey mode
        Blue = 3,
        Unshifted = 4,
        Red = 5,
        Purple = 6,
        Chaos = 7,
    };

    static constexpr const char* PROGRAM_NAME = "custom_label";
    static constexpr int AUTO_SCROLL_ACTION_TAG = 7410463;
    static constexpr float AUTO_SCROLL_DELAY = 1.0f;
    static constexpr float AUTO_SCROLL_SPEED = 45.0f;

    // (hue shift as a fraction of a turn, saturation factor, value factor, darkening) of
    // every colour type but GrayScale.
    static const std::map<ColorType, engine::Vec4> HSV_COLOR_MAP;

    // Left and top aligned, no wrapping, no text; nothing when the font cannot be set.
    static CustomLabel* createWithBMFont(const std::string& fontFilePath);
    // Left and top aligned, without size limits; nothing on failure.
    static CustomLabel* createWithTTF(const std::string& text, const std::string& fontFile,
                                      float fontSize);

    ~CustomLabel() override;

    Mode getMode() const { return _mode; }
    ColorType getColorType() const { return _colorType; }
    void setMode(Mode mode);
    void setNormalMode() { setMode(Mode::Normal); }
    void setGrayScaleMode() { setMode(Mode::GrayScale); }
    // GrayScale switches to the grey mode and keeps the stored type; any other type switches
    // to the colour mode with its preset. A value outside the enumeration is ignored.
    void setColorMode(ColorType type);

    // Stored; they take effect at the next startAutoScroll.
    void setMask(float centerOffset, float fadeStart, float fadeEnd);

    // Puts scrolled letters back, sets the text; the wrap width becomes the content width.
    void setString(const std::string& text) override;

    // Soft mask on; the marquee starts after one second (restarting any earlier start).
    void startAutoScroll();
    // Soft mask off (the sub-label's stays), marquee stopped; letters stay where they are.
    void finishAutoScroll();

    // Letters from the index on (Unicode characters) are drawn by the sub-label at the
    // scale; an index outside the text does nothing.
    void applySubTextScale(int index, float scale);
    void resetSubText();

    // v wrapped into [lower, upper] with period upper - lower (v itself when the bounds
    // leave no room).
    static float repeat(float v, float lower, float upper);
    // Every recorded letter back at its recorded x; the recordings cleared.
    void resetScrollPosition();

    void update(float dt) override;
    void updateShaderProgram() override;

    CustomLabel* getSubLabel() const { return _subLabel; }
    float getTextWidth() const { return _textWidth; }
    float getScrollOffset() const { return _scrollOffset; }
    const std::string& getFontFilePath() const { return _fontFilePath; }

protected:
    CustomLabel();

private:
    void _sendMode();
    void _sendPreset();
    void _setSoftMask(CustomLabel* label, bool enabled);
    void _beginScrolling();

    std::string _fontFilePath;
    Mode _mode = Mode::Normal;
    ColorType _colorType = ColorType::Normal;
    float _scrollOffset = 0.0f;
    float _maskCenterOffset = 0.0f;
    float _maskFadeStart = 0.0f;
    float _maskFadeEnd = 0.0f;
    int _uModeLocation = -1;
    int _uHsvLocation = -1;
    int _uSoftMaskParamsLocation = -1;
    int _uEnableSoftMaskLocation = -1;
    std::vector<int32_t> _letterBasePositions;
    std::vector<int32_t> _subLetterBasePositions;
    CustomLabel* _subLabel = nullptr;
    float _textWidth = 0.0f;
};

}  // namespace vexelLib
