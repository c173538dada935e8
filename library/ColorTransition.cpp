/*
 * Moves a node's colour to a target over time. initWithDuration stores the target, path and
 * callback, startWithTarget fixes the starting colour, and each update gets its colour from those
 * two ends through colorAt. The steps do not read the node's current colour, so a change made to
 * it midway is overwritten by the next step.
 */
#include "library/ColorTransition.h"

#include <cmath>
#include <new>

#include "library/CreateFunc.h"
#include "platform/engine/nodes/Node.h"

namespace vexelLib {

ColorTransition* ColorTransition::create(float duration, const Color& target, Type type,
                                         Callback callback) {
    return autoreleasedIfInit(new (std::nothrow) ColorTransition(), [&](ColorTransition* action) {
        return action->initWithDuration(duration, target, type, std::move(callback));
    });
}

bool ColorTransition::initWithDuration(float duration, const Color& target, Type type,
                                       Callback callback) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _to = target;
    _type = type;
    _callback = std::move(callback);
    return true;
}

ColorTransition::~ColorTransition() = default;

void ColorTransition::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    if (_type == Type::HSVFromWhite) {
        // s(0.0f) changes the saturation and the channels but not the hue, so this white still
        // carries the target's hue.
        _from = _to.clone().v(1.0f).s(0.0f);
        if (target) target->setColor(engine::Color3B::WHITE);
    } else if (target) {
        _from = Color(target->getColor());
    }
}

Color ColorTransition::colorAt(float t) const {
    Color result;
    const Color& f = _from;
    const Color& to = _to;
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    switch (_type) {
        case Type::RGB:
            result.rgb(Color::channelAt(f.r(), to.r(), t), Color::channelAt(f.g(), to.g(), t),
                       Color::channelAt(f.b(), to.b(), t));
            break;
        case Type::HSV:
        case Type::HSVFromWhite: {
            // A grey end has no hue of its own: it takes the other end's, so that white to
            // blue stays blue all the way instead of passing through red.
            const float fromHue = std::isnan(f.h()) ? to.h() : f.h();
            const float toHue = std::isnan(to.h()) ? f.h() : to.h();
            // White to blue at t 0.5: both hues are 240, saturation 0.5, value 1, which gives
            // (127, 127, 255).
            result.hsv(lerp(fromHue, toHue), lerp(f.s(), to.s()), lerp(f.v(), to.v()));
            break;
        }
        case Type::HSVtBlack:
            if (t < 0.5f) {
                // Both shrink by the factor 1 - 2t, so at 0.25 they are halved. The hue changes at
                // 0.5, where the value is 0 and the jump cannot be seen.
                result.hsv(f.h(), f.s() - 2.0f * f.s() * t, f.v() - 2.0f * f.v() * t);
            } else {
                const float k = 2.0f * (t - 0.5f);
                result.hsv(to.h(), k * to.s(), k * to.v());
            }
            break;
        case Type::HSVtWhite:
            if (t < 0.5f) {
                // From value 0.4, t 0.25 gives 0.7. Saturation reaches 0 at the halfway point,
                // which hides the change of hue.
                result.hsv(f.h(), f.s() - 2.0f * f.s() * t, f.v() + 2.0f * (1.0f - f.v()) * t);
            } else {
                const float k = 2.0f * (t - 0.5f);
                result.hsv(to.h(), k * to.s(), 1.0f + k * (to.v() - 1.0f));
            }
            break;
    }
    return result;
}

void ColorTransition::update(float t) {
    Color result = colorAt(t);
    // The callback gets alpha 255 whatever the target's alpha, since colorAt sets only the other
    // channels.
    if (_callback) _callback(result);
    if (_target) _target->setColor(result.toColor3B());
}

}  // namespace vexelLib
