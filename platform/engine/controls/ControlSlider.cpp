/*
 * Turns touches into a value and the value into sprite positions. Each touch step maps its x
 * through valueForLocation and passes the result to setValue, which clamps it, runs layout and
 * then notifies handlers. The range setters also finish in setValue, so narrowing a range can move
 * the value and send VALUE_CHANGED. They keep minimum <= minimum allowed <= maximum allowed <=
 * maximum, which the clamping relies on.
 */
#include "platform/engine/controls/ControlSlider.h"

#include <algorithm>

#include "platform/engine/nodes/Sprite.h"

namespace engine {

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
    auto* slider = new ControlSlider();
    if (slider->initWithSprites(background, progress, thumb)) {
        slider->autorelease();
        return slider;
    }
    // Not yet autoreleased here, so a failed slider is deleted directly.
    delete slider;
    return nullptr;
}

ControlSlider* ControlSlider::create(const std::string& backgroundFrame,
                                     const std::string& progressFrame,
                                     const std::string& thumbFrame) {
    return create(Sprite::createWithSpriteFrameName(backgroundFrame),
                  Sprite::createWithSpriteFrameName(progressFrame),
                  Sprite::createWithSpriteFrameName(thumbFrame));
}

ControlSlider::ControlSlider() = default;
ControlSlider::~ControlSlider() = default;

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb) {
    if (!background || !progress || !thumb) return false;
    if (!Control::init()) return false;
    _background = background;
    _progress = progress;
    _thumb = thumb;
    const Size size = background->getContentSize();
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(background);
    // Anchored at its left edge, so the left end stays put when layout narrows it.
    progress->setAnchorPoint(Vec2(0.0f, 0.5f));
    progress->setPosition(0.0f, size.height * 0.5f);
    // The full rectangle is kept because layout cuts from it each time; cutting from the current
    // one would shrink the picture further with every change.
    _progressRect = progress->getTextureRect();
    addChild(progress);
    thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(thumb);

    // Assigned directly rather than through setValue, so creation sends no event.
    _value = _minimumValue;
    layout();
    return true;
}

float ControlSlider::_clampAllowed(float value) const {
    return std::clamp(value, _minimumAllowedValue, _maximumAllowedValue);
}

void ControlSlider::setValue(float value) {
    float clamped = _clampAllowed(value);
    bool changed = clamped != _value;
    _value = clamped;
    // Laid out before the event goes out, so handlers find the thumb already in its new place.
    layout();
    if (changed) sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

// With range 0 to 1 and value 0, a minimum of 5 moves the maximum to 6, and the value becomes 5
// with an event.
void ControlSlider::setMinimumValue(float value) {
    _minimumValue = value;
    _minimumAllowedValue = value;
    if (_maximumValue <= _minimumValue) {
        _maximumValue = _minimumValue + 1.0f;
        _maximumAllowedValue = _maximumValue;
    }
    // Keeps the allowed bounds in order, as std::clamp requires: with an allowed maximum of 4 in 0
    // to 10, a new minimum of 6 lifts it to 6.
    _maximumAllowedValue = std::max(_maximumAllowedValue, _minimumAllowedValue);
    setValue(_value);
}

void ControlSlider::setMaximumValue(float value) {
    _maximumValue = value;
    _maximumAllowedValue = value;
    if (_minimumValue >= _maximumValue) {
        _minimumValue = _maximumValue - 1.0f;
        _minimumAllowedValue = _minimumValue;
    }
    _minimumAllowedValue = std::min(_minimumAllowedValue, _maximumAllowedValue);
    setValue(_value);
}

void ControlSlider::setMinimumAllowedValue(float value) {
    // The upper bound is the allowed maximum, not the maximum, so the allowed range cannot turn
    // inside out.
    _minimumAllowedValue = std::clamp(value, _minimumValue, _maximumAllowedValue);
    setValue(_value);
}

void ControlSlider::setMaximumAllowedValue(float value) {
    _maximumAllowedValue = std::clamp(value, _minimumAllowedValue, _maximumValue);
    setValue(_value);
}

void ControlSlider::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (_thumb) _thumb->setOpacity(enabled ? 255 : 128);
}

void ControlSlider::layout() {
    // The setters may run before the sprites are given; the value is stored and there is nothing
    // to place yet.
    if (!_background) return;
    const Size& size = getContentSize();
    float range = _maximumValue - _minimumValue;
    // Measured over the whole range, not the allowed one: value 3 in 2 to 6 gives 0.25, so on a
    // width of 200 the thumb sits at x = 50.
    float fraction = range > 0.0f ? std::clamp((_value - _minimumValue) / range, 0.0f, 1.0f) : 0.0f;
    _thumb->setPosition(size.width * fraction, size.height * 0.5f);
    // The progress shows the left part of its picture, up to the thumb.
    Rect shown = _progressRect;
    shown.size.width = _progressRect.size.width * fraction;
    // A picture stored rotated is squeezed by scaling instead of being cut.
    if (_progress->isTextureRectRotated())
        _progress->setScaleX(fraction);
    else
        _progress->setTextureRect(shown);
}

// The reverse of the mapping in layout: x = 150 on a width of 200 with range 0 to 10 gives 7.5, or
// 6 when the allowed maximum is 6.
float ControlSlider::valueForLocation(const Vec2& location) const {
    float width = getContentSize().width;
    float fraction = width > 0.0f ? std::clamp(location.x / width, 0.0f, 1.0f) : 0.0f;
    return _clampAllowed(_minimumValue + fraction * (_maximumValue - _minimumValue));
}

bool ControlSlider::isTouchInside(Touch* touch) const {
    const Size& size = getContentSize();
    const Size& thumb = _thumb ? _thumb->getContentSize() : Size();
    float halfThumb = thumb.width * 0.5f;
    // A thumb 40 high on a background 20 high extends the area from y = -10 to y = 30; a lower
    // thumb leaves the background's height as it is.
    float minY = std::min(0.0f, size.height * 0.5f - thumb.height * 0.5f);
    float maxY = std::max(size.height, size.height * 0.5f + thumb.height * 0.5f);
    Rect area(-halfThumb, minY, size.width + 2.0f * halfThumb, maxY - minY);
    return area.containsPoint(getTouchLocation(touch));
}

bool ControlSlider::onTouchBegan(Touch* touch, Event*) {
    if (!isEnabled() || !hasVisibleParents() || !isTouchInside(touch)) return false;
    sliderBegan(getTouchLocation(touch));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event*) { sliderMoved(getTouchLocation(touch)); }

void ControlSlider::onTouchEnded(Touch* touch, Event*) { sliderEnded(getTouchLocation(touch)); }

void ControlSlider::onTouchCancelled(Touch*, Event*) {
    setSelected(false);
    if (_thumb) _thumb->setColor(Color3B::WHITE);
}

void ControlSlider::sliderBegan(const Vec2& location) {
    setSelected(true);
    _thumb->setColor(Color3B(180, 180, 180));
    // Selected is set before the value changes, so handlers can tell a drag from a setValue made
    // in code.
    setValue(valueForLocation(location));
}

void ControlSlider::sliderMoved(const Vec2& location) { setValue(valueForLocation(location)); }

void ControlSlider::sliderEnded(const Vec2& location) {
    // The last value is sent while the slider is still selected, like the others of the drag.
    setValue(valueForLocation(location));
    setSelected(false);
    _thumb->setColor(Color3B::WHITE);
}

}  // namespace engine
