/*
 * Runs actions that spread over time, either by combining other actions or by changing one
 * property of a node. A leaf that changes the node records its state at the start, and each update
 * computes the new value from that state and the progress t, where 1 is the end. Sequence, Spawn
 * and Repeat turn their progress back into seconds and give each child its own share, while
 * RepeatForever counts seconds itself in step.
 */
#include "platform/engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/nodes/Node.h"

namespace engine {

namespace {

// Clamps before the cast, because converting an out-of-range double to uint8_t is undefined. The
// fraction is dropped: 127.9 gives 127, 300 gives 255 and -5 gives 0.
uint8_t toByte(double value) { return static_cast<uint8_t>(std::min(255.0, std::max(0.0, value))); }

// Leaves no null in the list, so the composites call their children without checking. An action
// listed twice is retained twice and later released twice.
void retainAll(const std::vector<FiniteTimeAction*>& in, std::vector<FiniteTimeAction*>& out) {
    for (FiniteTimeAction* a : in) {
        if (!a) continue;
        a->retain();
        out.push_back(a);
    }
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

// Drops the children of an earlier init before taking new ones. Durations 1, 0 and 2 give _ends of
// 1, 1 and 3 and a total of 3.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(_actions);
    _ends.clear();
    retainAll(actions, _actions);
    double total = 0.0;
    for (FiniteTimeAction* a : _actions) {
        total += a->getDuration();
        _ends.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() { releaseAll(_actions); }

// Starts no child yet. Each one is started in updatePrecise when its turn comes, so it reads the
// node as the earlier ones left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

// Finishes the children whose end has been reached, then gives the one still running its local
// progress. With children of 1 s and 2 s, t = 0.5 gives now = 1.5: the first gets its final update
// and stop, the second starts and gets (1.5 - 1) / 2 = 0.25. A t that falls again does not reopen
// a finished child.
void Sequence::updatePrecise(double t) {
    Node* target = _target;
    if (!target) return;
    double now = t * _duration;
    bool finishAll = t >= 1.0;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            action->startWithTarget(target);
            _currentStarted = true;
        }
        double start = _current > 0 ? _ends[_current - 1] : 0.0;
        double end = _ends[_current];
        // A child of zero length shares its end with the one before it, so both finish in the same
        // call.
        if (finishAll || now + ACTION_TIME_EPSILON >= end) {
            action->updatePrecise(1.0);
            action->stop();
            _currentStarted = false;
            ++_current;
            continue;
        }
        double local = (now - start) / (end - start);
        // A child may finish up to ACTION_TIME_EPSILON early, which can put now just before the
        // next one's start. Only the first child can get negative progress, as when an easing dips
        // below 0.
        if (_current > 0 && local < 0.0) local = 0.0;
        action->updatePrecise(local);
        break;
    }
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(_actions);
    retainAll(actions, _actions);
    float longest = 0.0f;
    for (FiniteTimeAction* a : _actions) longest = std::max(longest, a->getDuration());
    _finished.assign(_actions.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(_actions); }

// All children start before any is updated, so they read the same starting state.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < _actions.size(); ++i) {
        _finished[i] = false;
        _actions[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) _actions[i]->stop();
        _finished[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::updatePrecise(double t) {
    if (!_target) return;
    double now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        double d = action->getDuration();
        bool shorter = d < _duration;
        // Zero-length children are finished here, so the division below never has d = 0.
        if (t >= 1.0 || d <= 0.0 || (shorter && now + ACTION_TIME_EPSILON >= d)) {
            action->updatePrecise(1.0);
            action->stop();
            _finished[i] = true;
            continue;
        }
        // Members as long as the spawn get its progress unchanged (easing overshoot included).
        action->updatePrecise(shorter ? std::max(0.0, now / d) : t);
    }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    assignRetained(_inner, action);
    _times = times;
    _innerDuration = action->getDuration();
    return initWithDuration(static_cast<float>(_innerDuration * times));
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _passesDone = 0;
    _innerRunning = false;
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

// Completes the pass under way, or runs a whole one if the body is not started.
void Repeat::_finishPass() {
    if (!_innerRunning) _inner->startWithTarget(_target);
    _inner->updatePrecise(1.0);
    _inner->stop();
    _innerRunning = false;
    ++_passesDone;
}

// With a body of 0.5 s and 4 times, t = 0.6 gives now = 1.2 and target = 2: passes are completed
// up to the second, then the third gets (1.2 - 2 * 0.5) / 0.5 = 0.4. _target is tested before each
// pass, so they cease once it is cleared.
void Repeat::updatePrecise(double t) {
    if (!_target || _passesDone >= _times) return;
    if (_innerDuration <= 0.0) {
        // A body that takes no time: bounded passes, then done.
        unsigned int passes = std::min(_times - _passesDone, REPEAT_PASSES_PER_STEP);
        for (unsigned int i = 0; i < passes && _target; ++i) _finishPass();
        _passesDone = _times;
        return;
    }
    double now = t * _duration;
    // At t >= 1 the count is taken from _times, since dividing rounded values could come out one
    // pass short.
    double reached = t >= 1.0 ? _times : std::floor((now + ACTION_TIME_EPSILON) / _innerDuration);
    unsigned int target =
        static_cast<unsigned int>(std::min<double>(_times, std::max(0.0, reached)));
    unsigned int budget = REPEAT_PASSES_PER_STEP;
    while (_passesDone < target && budget-- > 0 && _target) _finishPass();
    if (_passesDone < target) _passesDone = target;  // skipped: more passes than a step may run
    if (_passesDone >= _times || !_target) return;
    if (!_innerRunning) {
        _inner->startWithTarget(_target);
        _innerRunning = true;
    }
    double local = (now - _passesDone * _innerDuration) / _innerDuration;
    // The epsilon can count a pass slightly early, leaving now just below the new pass's start;
    // the clamp turns that into 0.
    _inner->updatePrecise(std::min(1.0, std::max(0.0, local)));
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    assignRetained(_inner, action);
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _first = true;
    _passElapsed = 0.0;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// Keeps its own clock, and the first step counts no time. With a body of 0.5 s and 1.2 s elapsed,
// two passes finish, 0.2 s stays in _passElapsed and the body gets progress 0.4.
void RepeatForever::step(float dt) {
    Node* target = _target;
    if (!target) return;
    if (_first) {
        _first = false;
        _passElapsed = 0.0;
    } else {
        _passElapsed += dt;
    }
    double d = _inner->getDuration();
    if (d <= 0.0) {
        _inner->updatePrecise(1.0);
        _inner->stop();
        _inner->startWithTarget(target);
        return;
    }
    unsigned int budget = Repeat::REPEAT_PASSES_PER_STEP;
    while (_passElapsed + ACTION_TIME_EPSILON >= d) {
        _inner->updatePrecise(1.0);
        _inner->stop();
        _inner->startWithTarget(target);
        _passElapsed -= d;
        if (--budget == 0) {
            // Once the budget is used up, the remaining whole passes are dropped but the phase is
            // kept: with d = 0.25 and 50.1 s left, 0.1 s remains.
            _passElapsed = std::fmod(std::max(0.0, _passElapsed), d);
            break;
        }
    }
    _inner->updatePrecise(std::max(0.0, _passElapsed) / d);
}

// ---- Leaves ----

DelayTime* DelayTime::create(float duration) { return createObject<DelayTime>(duration); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

// Moving by 10 in x from 0, t = 0.5 gives 5; if other code then adds 3, _start becomes 3 and t =
// 0.6 gives 9.
void MoveBy::update(float t) {
    if (!_target) return;
    // Take over whatever else moved the node since our last step.
    _start += _target->getPosition() - _previous;
    Vec2 position = _start + _delta * t;
    _target->setPosition(position);
    _previous = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return MoveBy::init(duration, Vec2());
}

// The vector is taken anew at each start, so init can pass a zero one. The node ends at _end plus
// any change others made on the way.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _end - target->getPosition();
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createObject<ScaleTo>(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

// Writes absolute values, so unlike MoveBy it overwrites scale changes made by others while it
// runs.
void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return createObject<ScaleBy>(duration, factor, factor);
}
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createObject<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    return ScaleTo::init(duration, 1.0f, 1.0f);
}

// The base call must come first because it reads _startX and _startY. A node at scale 2 with
// factor 1.5 goes to 3, and a second pass takes it on to 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    _end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

// From 350 to 10 degrees it turns back through 180 at t = 0.5 rather than forward by 20.
void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + (_end - _start) * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    _angle = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _angle * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

// Going from 255 to 0, t = 0.5 gives 127.5, stored as 127. The clamp covers progress outside 0..1.
void FadeTo::update(float t) {
    if (_target) _target->setOpacity(toByte(_from + (static_cast<double>(_to) - _from) * t));
}

// Fades from the present opacity, not from 0, so a node already at 255 shows no change.
FadeIn* FadeIn::create(float duration) {
    return createObject<FadeIn>(duration, static_cast<uint8_t>(255));
}
FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration, static_cast<uint8_t>(0));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createObject<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    auto mix = [t](uint8_t a, uint8_t b) { return toByte(a + (static_cast<double>(b) - a) * t); };
    _target->setColor(Color3B(mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)));
}

TintBy* TintBy::create(float duration, short deltaR, short deltaG, short deltaB) {
    return createObject<TintBy>(duration, deltaR, deltaG, deltaB);
}

bool TintBy::init(float duration, short deltaR, short deltaG, short deltaB) {
    _delta[0] = deltaR;
    _delta[1] = deltaG;
    _delta[2] = deltaB;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

// Clamping loses the excess: 200 with a delta of 100 ends at 255, and a later TintBy of -100 then
// gives 155, not 200.
void TintBy::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(toByte(_from.r + _delta[0] * static_cast<double>(t)),
                              toByte(_from.g + _delta[1] * static_cast<double>(t)),
                              toByte(_from.b + _delta[2] * static_cast<double>(t))));
}

}  // namespace engine
