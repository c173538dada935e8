/*
 * Turns knob drags into a value and a value into a knob height, with both directions meeting in
 * _placeKnob(). A drag runs began, moved, ended; each move converts the touch to the bar's own
 * space, works out the value and then places the knob from that value, so the knob shows what was
 * stored.
 */
#include "library/ScrollBar.h"

#include <algorithm>

#include "library/Button.h"
#include "library/CreateFunc.h"
#include "library/Layouter.h"

namespace vexelLib {

namespace {
constexpr float KNOB_MARGIN = 20.0f;
// While dragging, the knob takes the touch wherever the finger goes.
constexpr float KNOB_DRAG_MARGIN = 2000.0f;
}  // namespace

ScrollBar* ScrollBar::create(float height) {
    return autoreleasedIfInit(new (std::nothrow) ScrollBar(),
                              [&](ScrollBar* bar) { return bar->init(height); });
}

ScrollBar::~ScrollBar() = default;

bool ScrollBar::init(float height) {
    if (!engine::Node::init()) return false;
    maxValue = 1.0f;

    engine::Node* track = Layouter::createScale9Sprite(TRACK_FRAME, engine::Rect(0, 48, 18, 1))
                              ->parent(this)
                              ->contentSize(engine::Size(18, height))
                              ->getNode();

    knob = Button::create(KNOB_FRAME, "", true);
    if (!knob) return false;
    knob->setExtraTouchAreaSize(KNOB_MARGIN);
    addChild(knob);

    const float trackHeight = track ? track->getContentSize().height : height;
    // The knob's reach is the track less all but 10 of the knob's own height: a 300 track and a 60
    // knob give 250, so its positions run from 125 down to -125.
    const float travel = trackHeight - (knob->getContentSize().height - 10.0f);
    knobTopY = travel * 0.5f;
    knobBottomY = travel * -0.5f;

    knob->setOnTouchBegin([this] { _onKnobBegan(); });
    knob->setOnTouchMove([this](const engine::Vec2& location) { _onKnobMoved(location); });
    knob->setOnTouchEnd([this] { _onKnobEnded(); });
    knob->setOnTouchCancel([this] { _onKnobEnded(); });
    return true;
}

float ScrollBar::_clamp(float v) const {
    // std::clamp needs its low bound not above its high one, so the bounds are sorted: a maximum
    // of -4 gives the range -4 to 0.
    return std::clamp(v, std::min(maxValue, 0.0f), std::max(maxValue, 0.0f));
}

void ScrollBar::_placeKnob() {
    const float fraction = maxValue != 0.0f ? value / maxValue : 0.0f;
    knob->setPositionY(knobBottomY + (knobTopY - knobBottomY) * (1.0f - fraction));
}

void ScrollBar::setValue(float v, bool notify) {
    value = _clamp(v);
    _placeKnob();
    if (notify && onValueChanged) onValueChanged(value);
}

void ScrollBar::_onKnobBegan() {
    knob->setExtraTouchAreaSize(KNOB_DRAG_MARGIN);
    // Set before the callback so that isOperating() already answers true inside it.
    operating = true;
    if (onTouchBegin) onTouchBegin();
}

void ScrollBar::_onKnobMoved(const engine::Vec2& location) {
    const float y = std::clamp(convertToNodeSpace(location).y, std::min(knobBottomY, knobTopY),
                               std::max(knobBottomY, knobTopY));
    const float span = knobTopY - knobBottomY;
    // Ends with no distance between them count as the top, which gives value 0 and avoids a
    // division by zero.
    const float fraction = span != 0.0f ? (y - knobBottomY) / span : 1.0f;
    value = _clamp(maxValue * (1.0f - fraction));
    _placeKnob();
    if (onValueChanged) onValueChanged(value);
}

void ScrollBar::_onKnobEnded() {
    knob->setExtraTouchAreaSize(KNOB_MARGIN);
    operating = false;
    if (onTouchEnd) onTouchEnd();
}

}  // namespace vexelLib
