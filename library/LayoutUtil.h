#pragma once

#include <map>
#include <string>

#include "library/FontType.h"
#include "platform/engine/math/Size.h"
#include "platform/engine/math/Vec2.h"

namespace engine {
class LabelAtlas;
class Node;
class Sprite;
}  // namespace engine

namespace vexelLib {

class CustomLabel;

// The nine screen anchors of the layout band, in design units with the origin at the
// bottom left.
enum class LayoutPositionType : int {
    LeftTop = 0,
    CenterTop = 1,
    RightTop = 2,
    LeftMiddle = 3,
    CenterMiddle = 4,
    RightMiddle = 5,
    LeftBottom = 6,
    CenterBottom = 7,
    RightBottom = 8,
};

// Placement in the 960 x 540 design space and one-call node creation. Static functions
// over three process-wide values written only by setScreenSize (called once by the launch,
// before the first scene). Every create function returns a new self-releasing node, added
// to the parent when one is given (createNode needs one). A sprite frame, image or font that
// does not exist still gives a node: an empty sprite, an empty atlas label, and for a bitmap
// font a label of the system TrueType font at size 24 with the text. Main thread only.
class LayoutUtil {
public:
    // The TrueType file of plain labels.
    static constexpr const char* SYSTEM_FONT_FILE = "Font/novel.otf";

    // Stores the size and its centre; a size wider than 16:9 narrows the layout band to 960
    // units centred in it (the height and the centre stay the given ones).
    static void setScreenSize(const engine::Size& size);
    static const engine::Size& getScreenSize() { return screenSize; }
    static const engine::Vec2& getScreenCenterPosition() { return screenCenterPosition; }
    // The anchor's origin plus the offset (the bare offset before setScreenSize).
    static engine::Vec2 getPosition(LayoutPositionType type, const engine::Vec2& offset);
    static void ApplyPosition(engine::Node* node, LayoutPositionType type,
                              const engine::Vec2& offset);

    static engine::Node* createNode(engine::Node* parent, const engine::Vec2& position,
                                    const engine::Vec2& anchor, int z, bool cascadeOpacity);
    static engine::Node* createNode(engine::Node* parent, const engine::Vec2& position, int z,
                                    bool cascadeOpacity);

    static engine::Sprite* createSprite(engine::Node* parent, const std::string& frameName,
                                        const engine::Vec2& position, const engine::Vec2& anchor,
                                        int z);
    static engine::Sprite* createSprite(engine::Node* parent, const std::string& frameName,
                                        const engine::Vec2& position, int z);
    static engine::Sprite* createSprite(engine::Node* parent, const std::string& frameName,
                                        const engine::Vec2& position);
    static engine::Sprite* createSprite(engine::Node* parent, const std::string& frameName, int z);
    static engine::Sprite* createSprite(engine::Node* parent, const std::string& frameName);
    // An empty sprite; position and anchor as the engine makes them.
    static engine::Sprite* createSprite(engine::Node* parent, int z);

    // TrueType labels of the system font.
    static CustomLabel* createLabel(engine::Node* parent, int fontSize, const std::string& text,
                                    const engine::Vec2& position, const engine::Vec2& anchor,
                                    int z);
    static CustomLabel* createLabel(engine::Node* parent, int fontSize,
                                    const engine::Vec2& position, const engine::Vec2& anchor,
                                    int z);
    static CustomLabel* createLabel(engine::Node* parent, int fontSize, const std::string& text,
                                    const engine::Vec2& position, int z);
    static CustomLabel* createLabel(engine::Node* parent, int fontSize, const std::string& text,
                                    int z);
    static CustomLabel* createLabel(engine::Node* parent, int fontSize, int z);
    static CustomLabel* createLabel(int fontSize);

    // Bitmap-font labels from the first font table, in their normal mode.
    static CustomLabel* createBMFont(engine::Node* parent, FontType font, const std::string& text,
                                     const engine::Vec2& position, const engine::Vec2& anchor,
                                     int z);
    static CustomLabel* createBMFont(engine::Node* parent, FontType font, const std::string& text,
                                     const engine::Vec2& position, int z);
    static CustomLabel* createBMFont(engine::Node* parent, FontType font, const std::string& text,
                                     int z);

    // Text "0", characters from code 48 (the digit 0).
    static engine::LabelAtlas* createLabelAtlas(engine::Node* parent, const std::string& charMap,
                                                int itemWidth, int itemHeight,
                                                const engine::Vec2& position,
                                                const engine::Vec2& anchor, int z);

    // Uniform scale maxWidth / content width, at most maxScale.
    static void fitLabelScale(engine::Node* label, float maxWidth, float maxScale);

    // The first font table: the file of a kind and, for the chaos kinds, its fallback
    // (nullptr for the others).
    static const char* bmFontFile(FontType font);
    static const char* bmFontFallbackFile(FontType font);

#ifdef GAME_TEST_BUILD
    static void resetForTests() {
        screenSize = engine::Size();
        screenCenterPosition = engine::Vec2();
        _originMap.clear();
    }
#endif

private:
    friend class Layouter;
    // The file resolved through the search paths (the fallback when it resolves empty and
    // there is one), created up to `attempts` times; the system font when none succeeds.
    static CustomLabel* _createBitmapFontLabel(const char* file, const char* fallback,
                                               int attempts);

    static engine::Size screenSize;
    static engine::Vec2 screenCenterPosition;
    static std::map<LayoutPositionType, engine::Vec2> _originMap;
};

}  // namespace vexelLib
