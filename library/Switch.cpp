/*
 * Puts the knob button over the back picture and moves it between two x positions. A tap goes
 * through _onTapped to setOn or setOff, which record the new state first and then have _slideTo
 * place the knob at once or tween it there. isMoving blocks both setters until the tween's end
 * step clears it.
 */
#include "library/Switch.h"

#include "library/Button.h"
#include "library/CreateFunc.h"
#include "library/Tween.h"
#include "platform/engine/nodes/Sprite.h"

namespace vexelLib {

Switch* Switch::create(engine::Sprite* back, engine::Sprite* knob, float travel) {
    return autoreleasedIfInit(new (std::nothrow) Switch(),
                              [&](Switch* control) { return control->init(back, knob, travel); });
}

Switch::~Switch() = default;

bool Switch::init(engine::Sprite* backSprite, engine::Sprite* knobSprite, float knobTravel) {
    if (!backSprite || !knobSprite || !engine::Node::init()) return false;
    travel = knobTravel;
    back = backSprite;

    knob = Button::create(knobSprite, false);
    if (!knob) return false;
    knob->setOnTouchEnd([this] { _onTapped(); });

    addChild(back);
    addChild(knob);

    const float halfWidth = 0.5f * back->getContentSize().width;
    // With a back 100 wide and a travel of 20, onX is 20 - 50 = -30 and offX is 30: mirror images
    // about the origin.
    onX = travel - halfWidth;
    offX = halfWidth - travel;

    // setOff returns early when the switch is already off, so it is marked on first; otherwise the
    // knob would not be placed at offX.
    isOn = true;
    setOff(false);
    return true;
}

void Switch::_slideTo(float x, bool animated) {
    if (!animated) {
        knob->setPositionX(x);
        return;
    }
    isMoving = true;
    Tween::single(SLIDE_DURATION)
        ->xy(x, knob->getPositionY())
        ->easeSineOut()
        ->onComplete([this] { isMoving = false; })
        ->play(knob, 0);
}

void Switch::setOn(bool animated) {
    if (isMoving || isOn) return;
    isOn = true;
    _slideTo(onX, animated);
}

void Switch::setOff(bool animated) {
    if (isMoving || !isOn) return;
    isOn = false;
    _slideTo(offX, animated);
}

void Switch::_onTapped() {
    if (isOn)
        setOff(true);
    else
        setOn(true);
}

}  // namespace vexelLib
