#pragma once

#include <initializer_list>
#include <vector>

#include "platform/engine/actions/Action.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"

namespace engine {

// ---- Composites: they retain the given actions (never copies) for their own life. ----

// Runs its actions one after another; its duration is their sum. When one step of time
// passes several of them, each gets its final update (t = 1), in order, within that step.
// Null entries are skipped; an empty sequence does nothing and takes no time.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updatePrecise(t); }
    void updatePrecise(double t) override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;  // cumulative end times
    size_t _current = 0;
    bool _currentStarted = false;
};

// Runs its actions together; its duration is the longest one's. Members that end earlier
// get their final update when their own time is up.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updatePrecise(t); }
    void updatePrecise(double t) override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

// Runs its action `times` times; every pass restarts it (startWithTarget runs again, so
// relative steps start from the current state). At most REPEAT_PASSES_PER_STEP passes run
// in one step: a body that takes no time runs that many passes at most in all (the game's
// 999999999 means "forever"; more passes of an instant body would show nothing new), and
// when one step spans more passes of a very short body the extra ones are skipped.
class Repeat : public ActionInterval {
public:
    static constexpr unsigned int REPEAT_PASSES_PER_STEP = 1000;

    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updatePrecise(t); }
    void updatePrecise(double t) override;
    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }

private:
    void _finishPass();

    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 1;
    unsigned int _passesDone = 0;
    double _innerDuration = 0.0;
    bool _innerRunning = false;
};

// Runs its action again and again, restarting it each pass; never done. A body that
// takes no time runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    FiniteTimeAction* _inner = nullptr;
    double _passElapsed = 0.0;
    bool _first = true;
};

// ---- Leaf interval actions ----

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
};

// Moves by a vector. Moves stack: each step adds only its own change since its last
// step, so moves running together on one node (and outside changes of the position)
// combine instead of overwriting each other.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

// Moves to a point: a MoveBy whose vector is taken at start (it stacks the same way).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 _end;
};

// Scales from the node's scale at start to (sx, sy).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
};

// Multiplies the node's scale at start by (fx, fy) over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    float _factorX = 1.0f, _factorY = 1.0f;
};

// Turns to an angle in degrees, straight from the angle at start (no shortest-path wrap).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _start = 0.0f;
    float _end = 0.0f;
};

// Turns by an angle in degrees from the angle at start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _start = 0.0f;
    float _angle = 0.0f;
};

// Fades from the node's opacity at start to a target; values truncated, clamped 0..255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _from = 255;
    uint8_t _to = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

// Tints from the node's colour at start to a target colour; channels truncated.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B _from;
    Color3B _to;
};

// Tints by signed per-channel deltas from the node's colour at start (clamped 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short deltaR, short deltaG, short deltaB);
    bool init(float duration, short deltaR, short deltaG, short deltaB);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _from;
    short _delta[3] = {0, 0, 0};
};

}  // namespace engine
