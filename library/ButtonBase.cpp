/*
 * Turns raw touches on an area around a sprite into a tap or a cancel. init builds the area and
 * registers the listener; the _handle functions check the lock and the distance moved, then call
 * the _onTouch functions, which update the look and run the owner's callback last.
 */
#include "library/ButtonBase.h"

#include "library/AudioManager.h"
#include "library/TouchUtil.h"
#include "platform/engine/nodes/Sprite.h"

namespace vexelLib {

namespace {

// Squared once here, so the distance checks need no square root.
constexpr float TAP_SLOP_SQUARED = ButtonBase::TAP_SLOP * ButtonBase::TAP_SLOP;

// Calls a copy: the callback may destroy the button, and with it the stored function.
template <class F, class... Args>
void callCopy(const F& stored, Args&&... args) {
    if (!stored) return;
    // The copy keeps the function and its captures alive until the call returns.
    F copy = stored;
    copy(std::forward<Args>(args)...);
}

}  // namespace

bool ButtonBase::init(engine::Sprite* sprite, bool isPlaySound, bool swallow) {
    if (!Node::init() || !sprite) return false;
    // Lets setColor on this node reach the sprite; otherwise the default _pressed and _released
    // would not change the picture.
    setCascadeColorEnabled(true);
    _isPlaySound = isPlaySound;
    _sprite = sprite;
    addChild(sprite);

    _touchArea = engine::Node::create();
    const engine::Size size = sprite->getContentSize();
    // The margin is added to the whole width and height, so with the centred anchor half of it
    // lies on each side. The button's own content size below leaves it out.
    _touchArea->setContentSize({size.width + TOUCH_AREA_MARGIN, size.height + TOUCH_AREA_MARGIN});
    _touchArea->setAnchorPoint({0.5f, 0.5f});
    addChild(_touchArea);
    setContentSize(size);

    TouchUtil::addEventListenerTouchOneByOne(
        _touchArea, TouchUtil::LocationCallback([this](const engine::Vec2& p) { _handleBegan(p); }),
        TouchUtil::LocationCallback([this](const engine::Vec2& p) { _handleMoved(p); }),
        TouchUtil::LocationCallback([this](const engine::Vec2& p) { _handleEnded(p); }),
        TouchUtil::LocationCallback([this](const engine::Vec2&) { _handleCancelled(); }), swallow,
        false, 0);
    return true;
}

void ButtonBase::_handleBegan(const engine::Vec2& location) {
    if (_lockTouch) return;
    _movedFlag = false;
    _beganLocation = location;
    _onTouchBegin();
}

void ButtonBase::_handleMoved(const engine::Vec2& location) {
    if (_lockTouch) return;
    // The flag stays set for the rest of the touch, so sliding away and back is still a cancel. A
    // distance of exactly TAP_SLOP counts as a tap.
    if (_beganLocation.distanceSquared(location) > TAP_SLOP_SQUARED) _movedFlag = true;
    _onTouchMove(location);
}

void ButtonBase::_handleEnded(const engine::Vec2& location) {
    if (_lockTouch) return;
    // The distance is checked again because the finger may lift at a point that no move event
    // reported.
    if (_movedFlag || _beganLocation.distanceSquared(location) > TAP_SLOP_SQUARED) {
        _onTouchCancel();
    } else {
        _onTouchEnd();
    }
}

void ButtonBase::_handleCancelled() {
    if (_lockTouch) return;
    _onTouchCancel();
}

void ButtonBase::_onTouchBegin() {
    _pressed();
    callCopy(_onBegin);
}

void ButtonBase::_onTouchEnd() {
    _released();
    // The look and the sound come before the callback, which may destroy the button; no member may
    // be used after callCopy.
    if (_isPlaySound) AudioManager::getInstance()->playClickSe();
    callCopy(_onEnd);
}

void ButtonBase::_onTouchCancel() {
    _released();
    callCopy(_onCancel);
}

void ButtonBase::_onTouchMove(const engine::Vec2& location) { callCopy(_onMove, location); }

void ButtonBase::_pressed() { setColor(PRESSED_GREY); }

void ButtonBase::_released() { setColor(engine::Color3B::WHITE); }

}  // namespace vexelLib
