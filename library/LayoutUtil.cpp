/*
 * Places nodes relative to nine screen anchors and builds the nodes, sprites and labels that
 * screens are made of. setScreenSize works out the anchors once, and getPosition and ApplyPosition
 * then read them from the shared map. The short create overloads fill in defaults (centre anchor,
 * zero position, empty text, z 0) and pass on to the fullest overload of their kind, so a change
 * there reaches them all. Creation that can fail is followed by a substitute, because the code
 * after it uses the node without a null check.
 */
#include "library/LayoutUtil.h"

#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/text/LabelAtlas.h"

namespace vexelLib {

engine::Size LayoutUtil::screenSize;
engine::Vec2 LayoutUtil::screenCenterPosition;
std::map<LayoutPositionType, engine::Vec2> LayoutUtil::_originMap;

namespace {

constexpr float DESIGN_WIDTH = 960.0f;
constexpr float DESIGN_HEIGHT = 540.0f;
constexpr float FALLBACK_FONT_SIZE = 24.0f;
constexpr float DEFAULT_TTF_SIZE = 12.0f;
// The anchor used by the overloads that take none: the middle of the node.
const engine::Vec2 CENTRE(0.5f, 0.5f);

// One row of the font table; fallback is null for a kind that has no second choice.
struct FontFiles {
    const char* file;
    const char* fallback;
};

// By FontType value. The chaos kinds fall back when their own file is missing; the odd
// spelling of the purple middle font is the file's real name.
const FontFiles FIRST_TABLE[] = {
    {"Font/Large-export.fnt", nullptr},
    {"Font/Large-Chaos-export.fnt", "Font/Large-export.fnt"},
    {"Font/Middle_Orange-export.fnt", nullptr},
    {"Font/Middle_Red-export.fnt", nullptr},
    {"Font/Midddle_Purple-export.fnt", nullptr},
    {"Font/Middle_Blue-export.fnt", nullptr},
    {"Font/Middle_Chaos-export.fnt", "Font/Middle_Orange-export.fnt"},
    {"Font/Small_Orange-export.fnt", nullptr},
    {"Font/Small_Red-export.fnt", nullptr},
    {"Font/Small_Purple-export.fnt", nullptr},
    {"Font/Small_Blue-export.fnt", nullptr},
    {"Font/Small_Chaos-export.fnt", "Font/Small_Orange-export.fnt"},
    {"Font/Fill_Orange-export.fnt", nullptr},
    {"Font/Fill_Red-export.fnt", nullptr},
    {"Font/Fill_Purple-export.fnt", nullptr},
    {"Font/Fill_Blue-export.fnt", nullptr},
    {"Font/Fill_Chaos-export.fnt", "Font/Fill_Orange-export.fnt"},
    {"Font/Small_Number-export.fnt", nullptr},
    {"Font/Gold_Number-export.fnt", nullptr},
    {"Font/Small_Gold_Number-export.fnt", nullptr},
    {"Font/Course_Number-export.fnt", nullptr},
    {"Font/phase_number-export.fnt", nullptr},
    {"Font/records_number-export.fnt", nullptr},
    {"Font/System_Font1-export.fnt", nullptr},
    {"Font/System_Font2-export.fnt", nullptr},
    {"Font/System_Font3-export.fnt", nullptr},
};
// Taken from the table itself, so the range check in firstTable follows its length. The assertion
// below stops the build when a row is added or removed; it can't notice rows in the wrong order,
// which would give a kind another kind's font.
constexpr int FONT_COUNT = sizeof(FIRST_TABLE) / sizeof(FIRST_TABLE[0]);
static_assert(FONT_COUNT == 26, "one entry per FontType");

// A value outside the table, such as -1 or 26, gives row 0, the large font, instead of reading
// past the array.
const FontFiles& firstTable(FontType font) {
    const int index = static_cast<int>(font);
    return FIRST_TABLE[index >= 0 && index < FONT_COUNT ? index : 0];
}

// With a null parent the node is simply left unattached, which lets the create functions serve
// callers that add it themselves.
void addTo(engine::Node* parent, engine::Node* node, int z) {
    if (parent && node) parent->addChild(node, z);
}

// The cache's frame, or an empty sprite when the cache lacks it.
engine::Sprite* spriteOfFrame(const std::string& frameName) {
    // createSprite sets position and anchor on the result at once, so a null from the cache has to
    // be replaced here.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

// ---- Screen ----

void LayoutUtil::setScreenSize(const engine::Size& size) {
    screenSize = size;
    // Taken from the given size, before any narrowing. It still agrees with the band's middle,
    // since the band is centred: for 1200 x 540 both are x = 600.
    screenCenterPosition = engine::Vec2(size.width * 0.5f, size.height * 0.5f);
    float x0 = 0.0f;
    // True when the screen is wider in proportion than the design. For 1200 x 540 it compares 1
    // with 1.25, so the width becomes 960 and x0 = (1200 - 960) / 2 = 120. For 960 x 640 it
    // compares about 1.19 with 1, so the full width stays and x0 is 0.
    if (size.height / DESIGN_HEIGHT < size.width / DESIGN_WIDTH) {
        screenSize.width = DESIGN_WIDTH;
        x0 = (size.width - DESIGN_WIDTH) * 0.5f;
    }
    const float w = screenSize.width;
    const float h = screenSize.height;
    using T = LayoutPositionType;
    // y grows upwards, so the top row takes h and the bottom row 0. With the 1200 x 540 example
    // the left, centre and right columns lie at x = 120, 600 and 1080.
    _originMap[T::LeftTop] = {x0, h};
    _originMap[T::CenterTop] = {x0 + w / 2, h};
    _originMap[T::RightTop] = {x0 + w, h};
    _originMap[T::LeftMiddle] = {x0, h / 2};
    _originMap[T::CenterMiddle] = {x0 + w / 2, h / 2};
    _originMap[T::RightMiddle] = {x0 + w, h / 2};
    _originMap[T::LeftBottom] = {x0, 0};
    _originMap[T::CenterBottom] = {x0 + w / 2, 0};
    _originMap[T::RightBottom] = {x0 + w, 0};
}

engine::Vec2 LayoutUtil::getPosition(LayoutPositionType type, const engine::Vec2& offset) {
    // operator[] adds a zero entry for an anchor not stored yet, so this read can change the map;
    // setScreenSize overwrites such entries later.
    return _originMap[type] + offset;
}

void LayoutUtil::ApplyPosition(engine::Node* node, LayoutPositionType type,
                               const engine::Vec2& offset) {
    // The position is worked out once. A node placed before a later setScreenSize keeps its old
    // place until this is called again.
    if (node) node->setPosition(getPosition(type, offset));
}

// ---- Nodes and sprites ----

engine::Node* LayoutUtil::createNode(engine::Node* parent, const engine::Vec2& position,
                                     const engine::Vec2& anchor, int z, bool cascadeOpacity) {
    engine::Node* node = engine::Node::create();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    node->setCascadeOpacityEnabled(cascadeOpacity);
    addTo(parent, node, z);
    return node;
}

engine::Node* LayoutUtil::createNode(engine::Node* parent, const engine::Vec2& position, int z,
                                     bool cascadeOpacity) {
    return createNode(parent, position, CENTRE, z, cascadeOpacity);
}

engine::Sprite* LayoutUtil::createSprite(engine::Node* parent, const std::string& frameName,
                                         const engine::Vec2& position, const engine::Vec2& anchor,
                                         int z) {
    // Never null here, so the setters need no check; a wrong frame name shows as a sprite without
    // a picture.
    engine::Sprite* sprite = spriteOfFrame(frameName);
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    addTo(parent, sprite, z);
    return sprite;
}

engine::Sprite* LayoutUtil::createSprite(engine::Node* parent, const std::string& frameName,
                                         const engine::Vec2& position, int z) {
    return createSprite(parent, frameName, position, CENTRE, z);
}

engine::Sprite* LayoutUtil::createSprite(engine::Node* parent, const std::string& frameName,
                                         const engine::Vec2& position) {
    return createSprite(parent, frameName, position, CENTRE, 0);
}

engine::Sprite* LayoutUtil::createSprite(engine::Node* parent, const std::string& frameName,
                                         int z) {
    return createSprite(parent, frameName, engine::Vec2(), CENTRE, z);
}

engine::Sprite* LayoutUtil::createSprite(engine::Node* parent, const std::string& frameName) {
    return createSprite(parent, frameName, engine::Vec2(), CENTRE, 0);
}

// Unlike the overloads with a frame name, this writes neither position nor anchor.
engine::Sprite* LayoutUtil::createSprite(engine::Node* parent, int z) {
    engine::Sprite* sprite = engine::Sprite::create();
    addTo(parent, sprite, z);
    return sprite;
}

// ---- Labels ----

CustomLabel* LayoutUtil::createLabel(engine::Node* parent, int fontSize, const std::string& text,
                                     const engine::Vec2& position, const engine::Vec2& anchor,
                                     int z) {
    CustomLabel* label =
        CustomLabel::createWithTTF(text, SYSTEM_FONT_FILE, static_cast<float>(fontSize));
    // A size that is not positive: the engine's default size.
    if (!label) label = CustomLabel::createWithTTF(text, SYSTEM_FONT_FILE, DEFAULT_TTF_SIZE);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    addTo(parent, label, z);
    return label;
}

CustomLabel* LayoutUtil::createLabel(engine::Node* parent, int fontSize,
                                     const engine::Vec2& position, const engine::Vec2& anchor,
                                     int z) {
    return createLabel(parent, fontSize, "", position, anchor, z);
}

CustomLabel* LayoutUtil::createLabel(engine::Node* parent, int fontSize, const std::string& text,
                                     const engine::Vec2& position, int z) {
    return createLabel(parent, fontSize, text, position, CENTRE, z);
}

CustomLabel* LayoutUtil::createLabel(engine::Node* parent, int fontSize, const std::string& text,
                                     int z) {
    return createLabel(parent, fontSize, text, engine::Vec2(), CENTRE, z);
}

CustomLabel* LayoutUtil::createLabel(engine::Node* parent, int fontSize, int z) {
    return createLabel(parent, fontSize, "", engine::Vec2(), CENTRE, z);
}

CustomLabel* LayoutUtil::createLabel(int fontSize) {
    // No parent, so the caller has to add the label to a node itself.
    return createLabel(nullptr, fontSize, "", engine::Vec2(), CENTRE, 0);
}

// Points to a string literal in the table: never null, and not to be freed.
const char* LayoutUtil::bmFontFile(FontType font) { return firstTable(font).file; }

const char* LayoutUtil::bmFontFallbackFile(FontType font) { return firstTable(font).fallback; }

CustomLabel* LayoutUtil::_createBitmapFontLabel(const char* file, const char* fallback,
                                                int attempts) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    // The fallback is tried only when the first name can't be resolved. A file that is found but
    // fails to load goes on to the system font instead.
    if (path.empty() && fallback) path = files->fullPathForFilename(fallback);
    // Each attempt uses the same path, which was resolved once above. With attempts at 0 the loop
    // is skipped and the system font is used directly.
    for (int i = 0; i < attempts; ++i) {
        if (CustomLabel* label = CustomLabel::createWithBMFont(path)) return label;
    }
    // Screens use what they get: show the text in the system font rather than nothing.
    return CustomLabel::createWithTTF("", SYSTEM_FONT_FILE, FALLBACK_FONT_SIZE);
}

CustomLabel* LayoutUtil::createBMFont(engine::Node* parent, FontType font, const std::string& text,
                                      const engine::Vec2& position, const engine::Vec2& anchor,
                                      int z) {
    const FontFiles& files = firstTable(font);
    // One attempt only. The label comes back without text, from either the bitmap font or the
    // system font, so the text is set afterwards for both.
    CustomLabel* label = _createBitmapFontLabel(files.file, files.fallback, 1);
    label->setString(text);
    label->setPosition(position);
    label->setAnchorPoint(anchor);
    addTo(parent, label, z);
    return label;
}

CustomLabel* LayoutUtil::createBMFont(engine::Node* parent, FontType font, const std::string& text,
                                      const engine::Vec2& position, int z) {
    return createBMFont(parent, font, text, position, CENTRE, z);
}

CustomLabel* LayoutUtil::createBMFont(engine::Node* parent, FontType font, const std::string& text,
                                      int z) {
    return createBMFont(parent, font, text, engine::Vec2(), CENTRE, z);
}

engine::LabelAtlas* LayoutUtil::createLabelAtlas(engine::Node* parent, const std::string& charMap,
                                                 int itemWidth, int itemHeight,
                                                 const engine::Vec2& position,
                                                 const engine::Vec2& anchor, int z) {
    // 48 is the code of the first character in the map, and a character's cell is its code minus
    // 48: "0" takes cell 0 and "7", code 55, takes cell 7. The map image must hold its characters
    // in code order from there.
    engine::LabelAtlas* label = engine::LabelAtlas::create("0", charMap, itemWidth, itemHeight, 48);
    if (!label) {
        // A missing map: an empty atlas label that still keeps its text.
        label = autoreleasedIfInit(new (std::nothrow) engine::LabelAtlas(),
                                   [](engine::LabelAtlas* made) { return made->init(); });
        // create was given this text above; the substitute has to be told, so that both ways start
        // with the same one.
        label->setString("0");
    }
    addTo(parent, label, z);
    label->setPosition(position);
    label->setAnchorPoint(anchor);
    return label;
}

// Reads the width at the time of the call, so call it after the text is set and again when the
// text changes. With maxWidth 100 and maxScale 1, a label 200 wide gets 0.5, while one 50 wide
// would get 2 and is held at 1.
void LayoutUtil::fitLabelScale(engine::Node* label, float maxWidth, float maxScale) {
    if (!label) return;
    const float width = label->getContentSize().width;
    // An empty label has no width to divide by and takes maxScale.
    const float ratio = width > 0.0f ? maxWidth / width : maxScale;
    label->setScale(ratio > maxScale ? maxScale : ratio);
}

}  // namespace vexelLib
