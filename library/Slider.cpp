/*
 * Builds the engine slider from three option pictures, lays step marks over its width and adds a
 * click sound to the engine's touch handling, which runs first in both overrides.
 */
#include "library/Slider.h"

#include "library/AudioManager.h"
#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"

namespace vexelLib {

Slider* Slider::create() {
    Slider* slider = autoreleasedIfInit(new (std::nothrow) Slider(), [](Slider* made) {
        return made->initWithSprites(LayoutUtil::createSprite(nullptr, BACK_FRAME),
                                     LayoutUtil::createSprite(nullptr, FORE_FRAME),
                                     LayoutUtil::createSprite(nullptr, THUMB_FRAME));
    });
    // Waits for initialisation because setup() reads the background sprite's width.
    if (slider) slider->setup();
    return slider;
}

Slider::~Slider() = default;

void Slider::setup() {
    // A 400 wide background puts the marks at x 40, 80 and so on to 360; with no background they
    // all stand at x 0.
    const float width = getBackgroundSprite() ? getBackgroundSprite()->getContentSize().width : 0;
    for (int i = 1; i <= 9; ++i)
        LayoutUtil::createSprite(this, STEP_FRAME, engine::Vec2(width / 10.0f * i, 50.0f));
}

bool Slider::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    const bool accepted = engine::ControlSlider::onTouchBegan(touch, event);
    if (accepted) AudioManager::getInstance()->playClickSe();
    return accepted;
}

void Slider::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::ControlSlider::onTouchEnded(touch, event);
    AudioManager::getInstance()->playClickSe();
}

}  // namespace vexelLib
