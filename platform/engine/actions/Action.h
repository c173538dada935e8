#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

// Times within this margin count as reached (float frame times summed over many frames).
constexpr double ACTION_TIME_EPSILON = 1e-6;

// The base of every action: something that changes a node over frames. Created
// autoreleased; an action tree or the action manager retains it. One action runs on one
// node at a time. Main thread only.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to its node and (re)starts it from the node's current state.
    // Overrides call the base first.
    virtual void startWithTarget(Node* target);
    // Called when the action ends on its own; unbinds it from the node.
    virtual void stop();
    // Advances by dt seconds (the manager calls it once per frame).
    virtual void step(float dt);
    // Sets the state at progress t (0 start .. 1 end; easing may go beyond).
    virtual void update(float t);
    // The same with double precision; composites use it so long repeats keep exact
    // pass boundaries. The default calls update(float).
    virtual void updatePrecise(double t) { update(static_cast<float>(t)); }
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

protected:
    float _duration = 0.0f;
};

// An action spread over its duration. The first step after start runs at elapsed 0; then
// each step adds dt, and update gets elapsed / duration clamped to 0..1 (1 at the end, or
// at once for duration 0).
class ActionInterval : public FiniteTimeAction {
public:
    // A negative duration counts as 0. Reports success.
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(_elapsed); }

protected:
    double _elapsed = 0.0;
    bool _firstTick = true;
};

// An action that completes in the step in which it is reached.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

private:
    bool _done = false;
};

}  // namespace engine
