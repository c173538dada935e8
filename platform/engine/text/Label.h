#pragma once

#include <string>
#include <vector>

#include "platform/engine/math/Rect.h"
#include "platform/engine/nodes/Node.h"

namespace engine {

class BMFontConfiguration;
class Sprite;
class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A TrueType font by file and size. The file is only named: see Label's metric.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;

    TTFConfig() = default;
    TTFConfig(const std::string& path, float size) : fontFilePath(path), fontSize(size) {}
};

// A text node: a bitmap font (".fnt", see BMFontConfiguration) or a TrueType font.
// Anchor (0.5, 0.5). Main thread only. create* returns an autoreleased label, or nullptr.
//
// TrueType metric. TrueType text is measured with a fixed metric so that widths are
// deterministic, and the font file is never read or checked (only a screen capture draws
// glyphs, see GlyphRasterizer):
//   - a character advances TTF_ADVANCE (0.6) x font size; a full-width character (East
//     Asian wide or fullwidth: Hangul Jamo U+1100-115F, CJK radicals to symbols
//     U+2E80-303E, kana and CJK U+3041-33FF, U+3400-4DBF, U+4E00-9FFF, Yi U+A000-A4CF,
//     Hangul U+AC00-D7A3, U+F900-FAFF, U+FE30-FE4F, fullwidth forms U+FF00-FF60 and
//     U+FFE0-FFE6, emoji U+1F300-1F64F and U+1F900-1F9FF, planes 2 and 3) advances
//     TTF_FULL_WIDTH_ADVANCE (1.0) x font size;
//   - the line height is TTF_LINE_HEIGHT (1.2) x font size;
//   - a letter's box is its advance wide and one line high.
// Bitmap fonts use the descriptor's advances, kerning pairs and line height (scaled by
// font size / the descriptor's size when a font size is given; 0 keeps the descriptor's).
// A character the bitmap font lacks takes no space and has no letter.
//
// Layout. The text is UTF-8 (a malformed byte reads as U+FFFD); its length and letter
// indices count Unicode characters. Lines break at "\n" and, with a maximum line width
// (or a fixed width from setDimensions) above 0, before a word that would pass it (a
// word: a run of characters without spaces; each full-width character is a word of its
// own; a word longer than the width breaks between characters; spaces where a line wraps
// are dropped). A line's width is the sum of its characters' advances, plus the font's
// kerning of each adjacent pair, plus the additional kerning between adjacent characters.
// Content size: width of the widest line (or the fixed width); height = lines x line
// height + (lines - 1) x line spacing, at least 0 (or the fixed height). Empty text has
// no line and size (0, 0). Lines align in the content width by the horizontal
// alignment; the block aligns in a fixed height by the vertical alignment.
//
// The label lays itself out when a font is set and when its text, alignment, line
// spacing, kerning, maximum line width or dimensions change (a setter given the value it
// already has changes nothing), never while it is drawn. Letters (getLetter) are sprites owned by
// the label, one per character except spaces, line breaks and characters without a picture; they
// are not children, their positions are the centres of their boxes in the label's space, and what
// is set on them (x, visibility) stays until the next layout, which puts every letter back at its
// place and shows it. A letter object lives as long as the label.
//
// Drawing records one command over the content rectangle (nothing for empty text) with
// the font's page (bitmap) or font file (TrueType) as its texture and the label's own
// program state; its pieces, when recorded, are the letters as they stand (a letter the
// game moved or hid shows so), glyphs of the page or, for TrueType, characters that a
// capture draws over each letter's box (see ScreenCapture). updateShaderProgram is the step
// in which the label chooses its program; it runs whenever a font is set, after the font kind is
// known.
class Label : public Node {
public:
    enum class LabelType { BMFONT, TTF, STRING_TEXTURE };

    static constexpr float TTF_ADVANCE = 0.6f;
    static constexpr float TTF_FULL_WIDTH_ADVANCE = 1.0f;
    static constexpr float TTF_LINE_HEIGHT = 1.2f;

    // No font, no text (a system-font label of size 12 until a font is set).
    static Label* create();
    // nullptr when the descriptor is missing or damaged.
    static Label* createWithBMFont(const std::string& bmfontFilePath, const std::string& text = "",
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   int maxLineWidth = 0, const Vec2& imageOffset = Vec2());
    // nullptr for an empty font name or a font size that is not positive.
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                int maxLineWidth = 0);
    // The platform's font, measured like TrueType.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    explicit Label(TextHAlignment hAlignment = TextHAlignment::LEFT,
                   TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    // The create functions' steps, for subclasses that allocate themselves: false when
    // the font cannot be set (as create returns nullptr).
    virtual bool initWithBMFont(const std::string& bmfontFilePath, const std::string& text = "",
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                int maxLineWidth = 0, const Vec2& imageOffset = Vec2());
    virtual bool initWithTTF(const std::string& text, const std::string& fontFilePath,
                             float fontSize, const Size& dimensions = Size(),
                             TextHAlignment hAlignment = TextHAlignment::LEFT,
                             TextVAlignment vAlignment = TextVAlignment::TOP);
    virtual bool initWithTTF(const TTFConfig& config, const std::string& text,
                             TextHAlignment hAlignment = TextHAlignment::LEFT,
                             int maxLineWidth = 0);

    // ---- Font ----
    // False (and the label unchanged) when the descriptor is missing or damaged.
    virtual bool setBMFontFilePath(const std::string& bmfontFilePath,
                                   const Vec2& imageOffset = Vec2(), float fontSize = 0.0f);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    // False for an empty font name or a size that is not positive.
    virtual bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    LabelType getLabelType() const { return _labelType; }
    // The label's own font kind, known as soon as the font is set.
    bool isBitmapFont() const { return _labelType == LabelType::BMFONT; }
    BMFontConfiguration* getFontConfiguration() const { return _font; }
    // The bitmap font's first page, or nullptr.
    Texture2D* getTexture() const;
    // The line height in points (scaled for bitmap fonts).
    float getLineHeight() const;

    // The program-choosing step. The engine's own choice is the default drawing: no
    // program state of the label's own.
    virtual void updateShaderProgram();

    // ---- Text ----
    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringLength() const { return static_cast<int>(_utf32.size()); }
    int getStringNumLines() const { return _numLines; }

    // The letter at a character index, or nullptr (out of range, space, line break, no
    // picture).
    virtual Sprite* getLetter(int letterIndex);

    // ---- Layout ----
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // Extra space between lines (negative draws them closer).
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return _lineSpacing; }
    // Extra advance between adjacent characters of a line.
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return _additionalKerning; }
    // 0: no wrapping.
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return _maxLineWidth; }
    // A fixed content size; 0 in either dimension keeps that one measured.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // ---- UTF-8 ----
    static std::u32string utf8ToUtf32(const std::string& text);
    static std::string utf32ToUtf8(const std::u32string& text);
    // East Asian wide or fullwidth (the ranges above).
    static bool isFullWidth(char32_t c);

private:
    struct Letter {
        bool valid = false;  // has a letter sprite
        Vec2 position;       // centre, in the label's space
        Size size;
        Rect textureRect;
    };
    struct Metric {
        float advance = 0.0f;
        bool present = false;  // the font has the character
        bool picture = false;  // it gets a letter
        float xOffset = 0.0f, yOffset = 0.0f;
        Size size;
        Rect textureRect;
    };

    void _layout();
    void _applyLetter(size_t index);
    Metric _metric(char32_t c) const;
    float _kerning(char32_t first, char32_t second) const;
    float _fontScale() const;

    LabelType _labelType = LabelType::STRING_TEXTURE;
    BMFontConfiguration* _font = nullptr;
    std::string _bmFontPath;
    float _bmFontSize = 0.0f;
    Vec2 _imageOffset;
    TTFConfig _ttfConfig;

    std::string _text;
    std::u32string _utf32;
    int _numLines = 0;
    TextHAlignment _hAlignment;
    TextVAlignment _vAlignment;
    float _lineSpacing = 0.0f;
    float _additionalKerning = 0.0f;
    float _maxLineWidth = 0.0f;
    Size _dimensions;

    std::vector<Letter> _letterInfo;  // by character index
    std::vector<Sprite*> _letters;    // made on first request, retained, reused
};

}  // namespace engine
