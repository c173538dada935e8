#pragma once

#include <functional>

#include "platform/engine/nodes/Node.h"

namespace vexelLib {

class Button;

// A vertical scroll bar: a nine-slice track centred on the bar's origin and a draggable
// knob. The value runs from 0 (knob at the top) to the maximum (knob at the bottom); the
// owner sets it, and hears of drags through the value-changed callback. Main thread only.
//
// Ownership: made by create (self-releasing); the track and knob are children. Callbacks
// are stored until replaced; the getters return copies; empty ones are skipped.
//
// Decisions: with a maximum of 0 the knob rests at the top. The touch-begin callback runs
// when a drag of the knob starts, the touch-end callback when it ends or is cancelled.
class ScrollBar : public engine::Node {
public:
    using Callback = std::function<void()>;
    using ValueCallback = std::function<void(float)>;

    static constexpr const char* TRACK_FRAME = "music_select_scroll_bg.png";
    static constexpr const char* KNOB_FRAME = "music_select_scroll_button.png";

    // Nothing when initialisation fails.
    static ScrollBar* create(float height);

    ScrollBar() = default;
    ~ScrollBar() override;

    virtual float getMaxValue() const { return maxValue; }
    virtual void setMaxValue(float value) { maxValue = value; }
    virtual Callback getOnTouchBegin() const { return onTouchBegin; }
    virtual void setOnTouchBegin(Callback callback) { onTouchBegin = std::move(callback); }
    virtual ValueCallback getOnValueChanged() const { return onValueChanged; }
    virtual void setOnValueChanged(ValueCallback callback) { onValueChanged = std::move(callback); }
    virtual Callback getOnTouchEnd() const { return onTouchEnd; }
    virtual void setOnTouchEnd(Callback callback) { onTouchEnd = std::move(callback); }

    // Builds the track (18 x height) and the knob; the maximum becomes 1.
    bool init(float height);

    // Clamps the value into [min(max, 0), max(max, 0)], stores it and moves the knob; with
    // notify the value-changed callback gets the stored value.
    void setValue(float value, bool notify);
    float getValue() const { return value; }
    bool isOperating() const { return operating; }

    Button* getKnob() const { return knob; }
    float getKnobTopY() const { return knobTopY; }
    float getKnobBottomY() const { return knobBottomY; }

private:
    using engine::Node::init;

    float _clamp(float v) const;
    void _placeKnob();
    void _onKnobBegan();
    void _onKnobMoved(const engine::Vec2& location);
    void _onKnobEnded();

    float maxValue = 0.0f;
    Callback onTouchBegin;
    ValueCallback onValueChanged;
    Callback onTouchEnd;
    float value = 0.0f;
    float knobTopY = 0.0f;
    float knobBottomY = 0.0f;
    bool operating = false;
    Button* knob = nullptr;
};

}  // namespace vexelLib
