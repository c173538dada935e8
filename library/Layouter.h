#pragma once

#include <cstdint>
#include <string>

#include "library/LayoutUtil.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"

namespace vexelLib {

class Button;

// The one process-wide fluent node builder: a create or bind operation makes a node the
// bound node and returns the builder; chained operations act on the bound node at once, in
// call order; a getter ends the chain. The builder takes no reference on the bound node
// (a new one is self-releasing: add it somewhere within the frame), and the node stays bound
// until the next create or bind, so chains must not interleave: a create inside another
// chain's arguments rebinds the builder. Like LayoutUtil, a frame, image or font that does
// not exist still gives a node. Chained operations with no node bound do nothing.
// Main thread only.
class Layouter {
public:
    static Layouter* instance;

    static Layouter* bind(engine::Node* node);
    static Layouter* createNode();
    static Layouter* createSprite(const std::string& frameName);
    static Layouter* createSpriteFromFile(const std::string& fileName);
    // A TrueType label of the system font.
    static Layouter* createLabel(int fontSize, const std::string& text);
    // A bitmap-font label from the second font table, always in the colour mode with the
    // kind's preset (the identity preset for kinds outside 1 to 11).
    static Layouter* createBMFont(FontType font, const std::string& text);
    // Text "0", characters from code 48.
    static Layouter* createLabelAtlas(const std::string& charMap, int itemWidth, int itemHeight);
    static Layouter* createButton(const std::string& normalFrame, const std::string& pressedFrame,
                                  bool swallow);
    static Layouter* createButton(engine::Sprite* sprite, bool swallow);
    static Layouter* createScale9Sprite(const std::string& frameName,
                                        const engine::Rect& capInsets);

    // The argument adds the bound node as a child, at the bound node's local z order.
    Layouter* parent(engine::Node* node);
    // The bound node adds the argument as a child.
    Layouter* addChild(engine::Node* node);
    Layouter* position(const engine::Vec2& position);
    Layouter* positionX(float x);
    Layouter* positionY(float y);
    Layouter* positionFromLeftTop(const engine::Vec2& offset);
    Layouter* positionFromCenterTop(const engine::Vec2& offset);
    Layouter* positionFromRightTop(const engine::Vec2& offset);
    Layouter* positionFromLeftMiddle(const engine::Vec2& offset);
    Layouter* positionFromCenterMiddle(const engine::Vec2& offset);
    Layouter* positionFromRightMiddle(const engine::Vec2& offset);
    Layouter* positionFromLeftBottom(const engine::Vec2& offset);
    Layouter* positionFromCenterBottom(const engine::Vec2& offset);
    Layouter* positionFromRightBottom(const engine::Vec2& offset);
    Layouter* scale(float scale);
    Layouter* scaleX(float scale);
    Layouter* scaleY(float scale);
    Layouter* zOrder(int z);
    Layouter* anchor(const engine::Vec2& anchor);
    Layouter* cascadeOpacity(bool enabled);
    Layouter* opacity(uint8_t opacity);
    Layouter* visible(bool visible);
    Layouter* contentSize(const engine::Size& size);
    Layouter* color(const engine::Color3B& color);
    // Scales each axis so that the content fills the layout band's size.
    Layouter* fitScreenScale();

    engine::Node* getNode() const { return _node; }
    // The bound node as that type, or nullptr when none is bound or it is another type.
    engine::Sprite* getSprite() const;
    CustomLabel* getLabel() const;
    engine::LabelAtlas* getLabelAtlas() const;
    Button* getButton() const;

    // The second font table: the file of a kind, the fallback (FillChaos only) and preset.
    static const char* bmFontFile(FontType font);
    static const char* bmFontFallbackFile(FontType font);
    static int bmFontPreset(FontType font);

private:
    static Layouter* _bound(engine::Node* node);

    engine::Node* _node = nullptr;
};

}  // namespace vexelLib
