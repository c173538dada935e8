/*
 * Wraps an interval action and bends its progress. The wrapper keeps the time itself: it starts
 * and stops the inner action along with itself but never calls the inner step, feeding it curved
 * values through updatePrecise instead.
 */
#include "platform/engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr double PI = 3.14159265358979323846;

template <class T>
T* createEase(ActionInterval* inner) {
    return createObject<T>(inner);
}
}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    assignRetained(_inner, inner);
    // The duration is read once here, so a later change to the inner action's duration does not
    // reach the wrapper.
    return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
    // Null when init was given no action.
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::updatePrecise(double t) {
    // The ends bypass the curve, as rounding in its formula could leave the inner action slightly
    // off its final state.
    double eased = t == 0.0 ? 0.0 : (t == 1.0 ? 1.0 : ease(t));
    _inner->updatePrecise(eased);
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return createEase<EaseSineIn>(inner); }
double EaseSineIn::ease(double t) const { return 1.0 - std::cos(t * PI / 2.0); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return createEase<EaseSineOut>(inner); }
double EaseSineOut::ease(double t) const { return std::sin(t * PI / 2.0); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    return createEase<EaseSineInOut>(inner);
}
double EaseSineInOut::ease(double t) const { return -(std::cos(PI * t) - 1.0) / 2.0; }

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return createEase<EaseBackIn>(inner); }
double EaseBackIn::ease(double t) const {
    const double s = EASE_BACK_OVERSHOOT;
    // Negative early on: t 0.5 gives about -0.088, so the inner action first moves backwards.
    return t * t * ((s + 1.0) * t - s);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return createEase<EaseBackOut>(inner); }
double EaseBackOut::ease(double t) const {
    const double s = EASE_BACK_OVERSHOOT;
    double u = t - 1.0;
    // Mirrors EaseBackIn: t 0.5 gives about 1.088, past the end, before settling at 1.
    return u * u * ((s + 1.0) * u + s) + 1.0;
}

}  // namespace engine
