#pragma once

#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}

namespace vexelLib {

class Button;

// An on/off switch: a knob button that slides over a back picture when tapped. The knob
// rests at travel - back width / 2 when on and back width / 2 - travel when off, relative
// to the switch's origin. The state changes as a slide starts; while the knob slides
// (0.3 s) every setOn and setOff is ignored. It reports nothing: owners read getIsOn.
// Main thread only.
//
// Ownership: made by create (self-releasing); the back and knob sprites become children
// (the knob inside its button). Decision: create gives nothing for a missing sprite.
class Switch : public engine::Node {
public:
    static Switch* create(engine::Sprite* back, engine::Sprite* knob, float travel);

    Switch() = default;
    ~Switch() override;

    virtual bool getIsOn() const { return isOn; }

    // Starts off, the knob at the off position.
    bool init(engine::Sprite* back, engine::Sprite* knob, float travel);
    void setOn(bool animated);
    void setOff(bool animated);

    bool getIsMoving() const { return isMoving; }
    Button* getKnob() const { return knob; }
    engine::Sprite* getBack() const { return back; }
    float getOnX() const { return onX; }
    float getOffX() const { return offX; }

    static constexpr float SLIDE_DURATION = 0.3f;

private:
    using engine::Node::init;

    void _slideTo(float x, bool animated);
    void _onTapped();

    engine::Sprite* back = nullptr;
    Button* knob = nullptr;
    float travel = 0.0f;
    float onX = 0.0f;
    float offX = 0.0f;
    bool isMoving = false;
    bool isOn = false;
};

}  // namespace vexelLib
