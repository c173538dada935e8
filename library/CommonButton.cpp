/*
 * Builds a captioned button from a table of kinds. init makes the caption first, because a fitted
 * picture takes its width from it, then the picture, and hands that picture to ButtonBase, which
 * supplies the touch handling. The caption is added last, above the picture.
 */
#include "library/CommonButton.h"

#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Scale9Sprite.h"

namespace vexelLib {

namespace {

struct Kind {
    const char* frame;
    engine::Rect capInsets;
    float fixedWidth;  // 0: fitted to the caption
    FontType font;
    float captionScale;
    bool tightKerning;
};

// Indexed by the number of CommonButtonType, so the rows must stay in the enum's order; a new kind
// also needs the upper bound in kindOf raised.
const Kind KINDS[] = {
    {"common_button_2.png", engine::Rect(44, 0, 1, 86), 0, FontType::SystemFont1, 0.5f, true},
    {"common_button_1.png", engine::Rect(24, 0, 1, 86), 0, FontType::SystemFont2, 0.7f, false},
    {"common_button_1.png", engine::Rect(24, 0, 1, 86), 200, FontType::SystemFont2, 0.7f, false},
    {"common_button_1.png", engine::Rect(24, 0, 1, 86), 180, FontType::SystemFont2, 0.7f, false},
};

const Kind& kindOf(CommonButtonType type) {
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index <= 3 ? KINDS[index] : KINDS[1];
}

constexpr float CAPTION_Y = 5.0f;
constexpr float CAPTION_PADDING = 40.0f;

}  // namespace

CommonButton* CommonButton::create(CommonButtonType type, const std::string& caption) {
    return autoreleasedIfInit(new (std::nothrow) CommonButton(),
                              [&](CommonButton* button) { return button->init(type, caption); });
}

CommonButton::~CommonButton() = default;

CustomLabel* CommonButton::createLabel(CommonButtonType type, const std::string& caption) {
    const Kind& kind = kindOf(type);
    CustomLabel* text = LayoutUtil::createBMFont(nullptr, kind.font, caption, engine::Vec2(0, 0),
                                                 engine::Vec2(0.5f, 0.5f), 0);
    if (!text) return nullptr;
    // Passes the current horizontal alignment back, so only the vertical one changes.
    text->setAlignment(text->getHorizontalAlignment(), engine::TextVAlignment::CENTER);
    if (kind.tightKerning) text->setAdditionalKerning(-3);
    text->setPositionY(CAPTION_Y);
    text->setScale(kind.captionScale);
    return text;
}

engine::Scale9Sprite* CommonButton::createSprite(CommonButtonType type, CustomLabel* caption) {
    const Kind& kind = kindOf(type);
    engine::Scale9Sprite* sprite =
        engine::Scale9Sprite::createWithSpriteFrameName(kind.frame, kind.capInsets);
    if (!sprite) return nullptr;
    float width = kind.fixedWidth;
    // The content size leaves out the scale, so it is multiplied in. A caption 200 wide gives 200
    // * 0.5 + 40 = 140 for SmallFit and 180 for Fit; without a caption the width is 40.
    if (width <= 0.0f)
        width = (caption ? caption->getContentSize().width * caption->getScaleX() : 0.0f) +
                CAPTION_PADDING;
    sprite->setContentSize(engine::Size(width, sprite->getContentSize().height));
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return sprite;
}

bool CommonButton::init(CommonButtonType type, const std::string& caption) {
    label = createLabel(type, caption);
    engine::Scale9Sprite* sprite = createSprite(type, label);
    // A null picture makes the base return false, so sprite can be used without a check
    // afterwards. A missing caption is no failure: the button is then built without text.
    if (!ButtonBase::init(sprite, true, true)) return false;
    if (label) addChild(label, sprite->getLocalZOrder() + 1);
    setContentSize(sprite->getContentSize());
    return true;
}

}  // namespace vexelLib
