/*
 * Adds pictures and touch-area sizing to ButtonBase, which handles the touches and calls _pressed
 * and _released here. Both create functions end in the init that takes two sprites; the one with
 * frame names first turns them into sprites.
 */
#include "library/Button.h"

#include <new>

#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrameCache.h"

namespace vexelLib {

Button* Button::create(const std::string& normalFrame, const std::string& pressedFrame,
                       bool swallow) {
    return autoreleasedIfInit(new (std::nothrow) Button(), [&](Button* button) {
        return button->init(normalFrame, pressedFrame, swallow);
    });
}

Button* Button::create(engine::Sprite* sprite, bool swallow) {
    return autoreleasedIfInit(new (std::nothrow) Button(), [&](Button* button) {
        return button->init(sprite, nullptr, swallow);
    });
}

bool Button::init(const std::string& normalFrame, const std::string& pressedFrame, bool swallow) {
    engine::Sprite* normal = LayoutUtil::createSprite(nullptr, normalFrame);
    engine::Sprite* pressed =
        pressedFrame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(pressedFrame);
    // The normal sprite must not be null or the base init fails; a null pressed sprite just
    // selects the grey tint.
    return init(normal, pressed, swallow);
}

bool Button::init(engine::Sprite* normal, engine::Sprite* pressed, bool swallow) {
    // Runs first because it rejects a null normal sprite and adds it as a child, so the pressed
    // picture is attached after it.
    if (!ButtonBase::init(normal, true, swallow)) return false;
    if (pressed) {
        _pressedSprite = pressed;
        addChild(pressed);
        pressed->setVisible(false);
    }
    return true;
}

void Button::setTouchAreaSize(float width, float height) {
    if (_touchArea) _touchArea->setContentSize({width, height});
}

void Button::setExtraTouchAreaSize(float extra) {
    if (!_sprite) return;
    // Measured at the time of the call: a 100 by 40 sprite with extra 20 gives 120 by 60. After
    // setTexture, call this again to fit the new picture.
    const engine::Size size = _sprite->getContentSize();
    setTouchAreaSize(size.width + extra, size.height + extra);
}

void Button::setTexture(const std::string& frameName) {
    if (_sprite) _sprite->setSpriteFrame(frameName);
}

void Button::_pressed() {
    // The same test decides in _released, so whichever effect was applied is the one undone. The
    // base version is not called, as its tint would also reach the pressed picture.
    if (_pressedSprite) {
        _pressedSprite->setVisible(true);
    } else if (_sprite) {
        _sprite->setColor(PRESSED_GREY);
    }
}

void Button::_released() {
    if (_pressedSprite) {
        _pressedSprite->setVisible(false);
    } else if (_sprite) {
        _sprite->setColor(engine::Color3B::WHITE);
    }
}

}  // namespace vexelLib
