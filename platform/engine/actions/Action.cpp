/*
 * Turns per-frame steps into progress for timed and instant actions. startWithTarget resets that
 * progress, so the same action can run again.
 */
#include "platform/engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { _target = target; }
void Action::stop() { _target = nullptr; }
void Action::step(float) {}
void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    _duration = duration > 0.0f ? duration : 0.0f;
    _elapsed = 0.0;
    _firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    // The first step drops its dt, so the frame that starts the action does not shorten it: at
    // 0.05 per step, a duration of 0.1 gives t 0, 0.5, 1.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0;
    } else {
        _elapsed += dt;
    }
    // t stays 1 once isDone holds, so the last update is exact and a zero duration never divides.
    double t = 1.0;
    if (_duration > 0.0f && !isDone()) t = std::min(1.0, std::max(0.0, _elapsed / _duration));
    updatePrecise(t);
}

bool ActionInterval::isDone() const {
    return !_firstTick && _elapsed + ACTION_TIME_EPSILON >= static_cast<double>(_duration);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.0f);
}

}  // namespace engine
