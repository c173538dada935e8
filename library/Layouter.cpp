/*
 * Builds and lays out nodes through one shared builder: the creators and bind hand their node to
 * _bound, and the chained operations then change whichever node is bound at that moment. Several
 * creators replace a missing result with an empty object of the same kind, so that the chain keeps
 * a node to act on. The bitmap-font lookups turn a font kind into a file, a fallback and a colour
 * preset, which createBMFont combines. All chains share _node, so finish one and take its result
 * before starting the next.
 */
#include "library/Layouter.h"

#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/text/LabelAtlas.h"

namespace vexelLib {

namespace {

// Construction only sets a null node, so the object is constant-initialised and can be used even
// from static initialisers elsewhere.
Layouter theLayouter;

// By FontType value. The colour kinds of the large, middle and small families share one
// base file each and are tinted by their preset; the fill and number kinds use the
// "-local" files.
const char* const SECOND_TABLE[] = {
    "Font/Large-export.fnt",
    "Font/Large-export.fnt",
    "Font/Middle_Orange-export.fnt",
    "Font/Middle_Orange-export.fnt",
    "Font/Middle_Orange-export.fnt",
    "Font/Middle_Orange-export.fnt",
    "Font/Middle_Orange-export.fnt",
    "Font/Small_Orange-export.fnt",
    "Font/Small_Orange-export.fnt",
    "Font/Small_Orange-export.fnt",
    "Font/Small_Orange-export.fnt",
    "Font/Small_Orange-export.fnt",
    "Font/Fill_Orange-export-local.fnt",
    "Font/Fill_Red-export-local.fnt",
    "Font/Fill_Purple-export-local.fnt",
    "Font/Fill_Blue-export-local.fnt",
    "Font/Fill_Chaos-export-local.fnt",
    "Font/Small_Number-export-local.fnt",
    "Font/Gold_Number-export-local.fnt",
    "Font/Small_Gold_Number-export-local.fnt",
    "Font/Course_Number-export-local.fnt",
    "Font/phase_number-export.fnt",
    "Font/records_number-export.fnt",
    "Font/System_Font1-export.fnt",
    "Font/System_Font2-export.fnt",
    "Font/System_Font3-export.fnt",
};
constexpr int FONT_COUNT = sizeof(SECOND_TABLE) / sizeof(SECOND_TABLE[0]);
// The FontType value is used directly as the index, so a new kind needs its entry at the same
// position. The assertion catches a wrong count but not a wrong order.
static_assert(FONT_COUNT == 26, "one entry per FontType");

// The presets of the values 1 to 11; every other value gets 0.
const int PRESETS[] = {7, 0, 5, 6, 3, 7, 0, 5, 6, 3, 7};

const int BITMAP_FONT_ATTEMPTS = 3;

// Values outside the table use entry 0 instead of reading past its end: 25 stays 25, while 26 and
// -1 both give 0, the large font.
int indexOf(FontType font) {
    const int index = static_cast<int>(font);
    return index >= 0 && index < FONT_COUNT ? index : 0;
}

}  // namespace

Layouter* Layouter::instance = &theLayouter;

// Rebinds the builder for everyone who holds it, since the returned pointer is always the same
// object. Binding nullptr turns the chained operations into no-ops until the next bind.
Layouter* Layouter::_bound(engine::Node* node) {
    instance->_node = node;
    return instance;
}

const char* Layouter::bmFontFile(FontType font) { return SECOND_TABLE[indexOf(font)]; }

const char* Layouter::bmFontFallbackFile(FontType font) {
    return font == FontType::FillChaos ? "Font/Fill_Orange-export-local.fnt" : nullptr;
}

// Tests the raw value instead of using indexOf, because the preset table starts at value 1. Value
// 3 reads PRESETS[2] and gives 5, and value 11 reads the last entry, 7. Values 0 and 12 lie
// outside and give 0, which values 2 and 7 also get, but from the table.
int Layouter::bmFontPreset(FontType font) {
    const int value = static_cast<int>(font);
    return value >= 1 && value <= 11 ? PRESETS[value - 1] : 0;
}

// ---- Binding ----

Layouter* Layouter::bind(engine::Node* node) { return _bound(node); }

Layouter* Layouter::createNode() { return _bound(engine::Node::create()); }

Layouter* Layouter::createSprite(const std::string& frameName) {
    return _bound(LayoutUtil::createSprite(nullptr, frameName));
}

Layouter* Layouter::createSpriteFromFile(const std::string& fileName) {
    engine::Sprite* sprite = engine::Sprite::create(fileName);
    // An image that cannot be loaded is replaced by an empty sprite, so getSprite at the end of
    // the chain still returns one.
    return _bound(sprite ? sprite : engine::Sprite::create());
}

Layouter* Layouter::createLabel(int fontSize, const std::string& text) {
    return _bound(LayoutUtil::createLabel(nullptr, fontSize, text, engine::Vec2(),
                                          engine::Vec2(0.5f, 0.5f), 0));
}

Layouter* Layouter::createBMFont(FontType font, const std::string& text) {
    CustomLabel* label = LayoutUtil::_createBitmapFontLabel(
        bmFontFile(font), bmFontFallbackFile(font), BITMAP_FONT_ATTEMPTS);
    label->setString(text);
    // The preset is cast straight to the colour type, so the numbers in PRESETS must stay in step
    // with that enum. Kinds without a preset make this call too, with 0.
    label->setColorMode(static_cast<CustomLabel::ColorType>(bmFontPreset(font)));
    return _bound(label);
}

Layouter* Layouter::createLabelAtlas(const std::string& charMap, int itemWidth, int itemHeight) {
    engine::LabelAtlas* label = LayoutUtil::createLabelAtlas(
        nullptr, charMap, itemWidth, itemHeight, engine::Vec2(), engine::Vec2(), 0);
    return _bound(label);
}

Layouter* Layouter::createButton(const std::string& normalFrame, const std::string& pressedFrame,
                                 bool swallow) {
    return _bound(Button::create(normalFrame, pressedFrame, swallow));
}

Layouter* Layouter::createButton(engine::Sprite* sprite, bool swallow) {
    Button* button = Button::create(sprite, swallow);
    // The second attempt uses an empty sprite but the same swallow flag, so the touch setting does
    // not depend on whether the first sprite was usable.
    if (!button) button = Button::create(engine::Sprite::create(), swallow);
    return _bound(button);
}

Layouter* Layouter::createScale9Sprite(const std::string& frameName,
                                       const engine::Rect& capInsets) {
    // A nine-slice sprite is also a Sprite, which is why getSprite returns it at the end of such a
    // chain.
    engine::Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(frameName, capInsets);
    if (!sprite) sprite = engine::Scale9Sprite::create();
    return _bound(sprite);
}

// ---- Chained operations ----

Layouter* Layouter::parent(engine::Node* node) {
    // The z order set so far is passed on, so zOrder may come before parent: zOrder(5) followed by
    // parent adds the node at 5.
    if (_node && node) node->addChild(_node, _node->getLocalZOrder());
    return this;
}

Layouter* Layouter::addChild(engine::Node* node) {
    // The bound node stays bound, so later operations still act on the parent and not on the new
    // child. Make the child before this chain starts: a creator called inside the argument would
    // rebind _node first, and the child would then be added to itself.
    if (_node && node) _node->addChild(node);
    return this;
}

Layouter* Layouter::position(const engine::Vec2& position) {
    if (_node) _node->setPosition(position);
    return this;
}

Layouter* Layouter::positionX(float x) {
    if (_node) _node->setPositionX(x);
    return this;
}

Layouter* Layouter::positionY(float y) {
    if (_node) _node->setPositionY(y);
    return this;
}

// Each generated method turns the offset into a position for its reference point and hands it to
// position(). Neither the bound node nor its parent enters the calculation, so the coordinates are
// the same wherever the node is attached.
#define VEXEL_POSITION_FROM(NAME, TYPE)                                             \
    Layouter* Layouter::NAME(const engine::Vec2& offset) {                          \
        return position(LayoutUtil::getPosition(LayoutPositionType::TYPE, offset)); \
    }
VEXEL_POSITION_FROM(positionFromLeftTop, LeftTop)
VEXEL_POSITION_FROM(positionFromCenterTop, CenterTop)
VEXEL_POSITION_FROM(positionFromRightTop, RightTop)
VEXEL_POSITION_FROM(positionFromLeftMiddle, LeftMiddle)
VEXEL_POSITION_FROM(positionFromCenterMiddle, CenterMiddle)
VEXEL_POSITION_FROM(positionFromRightMiddle, RightMiddle)
VEXEL_POSITION_FROM(positionFromLeftBottom, LeftBottom)
VEXEL_POSITION_FROM(positionFromCenterBottom, CenterBottom)
VEXEL_POSITION_FROM(positionFromRightBottom, RightBottom)
#undef VEXEL_POSITION_FROM

Layouter* Layouter::scale(float scale) {
    if (_node) _node->setScale(scale);
    return this;
}

// Order matters when this is mixed with scale: scale(2) then scaleX(3) leaves 3 by 2, while the
// reverse order leaves 2 by 2.
Layouter* Layouter::scaleX(float scale) {
    if (_node) _node->setScaleX(scale);
    return this;
}

Layouter* Layouter::scaleY(float scale) {
    if (_node) _node->setScaleY(scale);
    return this;
}

Layouter* Layouter::zOrder(int z) {
    if (_node) _node->setLocalZOrder(z);
    return this;
}

Layouter* Layouter::anchor(const engine::Vec2& anchor) {
    if (_node) _node->setAnchorPoint(anchor);
    return this;
}

Layouter* Layouter::cascadeOpacity(bool enabled) {
    if (_node) _node->setCascadeOpacityEnabled(enabled);
    return this;
}

Layouter* Layouter::opacity(uint8_t opacity) {
    if (_node) _node->setOpacity(opacity);
    return this;
}

Layouter* Layouter::visible(bool visible) {
    if (_node) _node->setVisible(visible);
    return this;
}

Layouter* Layouter::contentSize(const engine::Size& size) {
    if (_node) _node->setContentSize(size);
    return this;
}

Layouter* Layouter::color(const engine::Color3B& color) {
    if (_node) _node->setColor(color);
    return this;
}

// The axes are scaled independently, so the aspect ratio is not kept: a 480 by 320 node on a 960
// by 960 layout size gets 2 and 3. The content size is read now, so call contentSize before this
// and not after it.
Layouter* Layouter::fitScreenScale() {
    if (!_node) return this;
    const engine::Size& screen = LayoutUtil::getScreenSize();
    const engine::Size& content = _node->getContentSize();
    // An empty node has nothing to fit.
    if (content.width > 0.0f) _node->setScaleX(screen.width / content.width);
    // Tested apart from the width, so a node with one empty side is still fitted along the other.
    if (content.height > 0.0f) _node->setScaleY(screen.height / content.height);
    return this;
}

// ---- Getters ----

engine::Sprite* Layouter::getSprite() const { return dynamic_cast<engine::Sprite*>(_node); }

CustomLabel* Layouter::getLabel() const { return dynamic_cast<CustomLabel*>(_node); }

engine::LabelAtlas* Layouter::getLabelAtlas() const {
    return dynamic_cast<engine::LabelAtlas*>(_node);
}

Button* Layouter::getButton() const { return dynamic_cast<Button*>(_node); }

}  // namespace vexelLib
