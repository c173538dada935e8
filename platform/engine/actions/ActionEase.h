#pragma once

#include "platform/engine/actions/Action.h"

namespace engine {

// An easing wrapper: runs the inner action over the same duration with a curved
// progress (it may leave 0..1, e.g. back-out overshoots). Retains the inner action, never
// copies it. Main thread only.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updatePrecise(t); }
    void updatePrecise(double t) override;
    ActionInterval* getInnerAction() const { return _inner; }
    // The curve; the wrapper passes progress 0 and 1 through exactly.
    virtual double ease(double t) const = 0;

protected:
    ActionInterval* _inner = nullptr;
};

constexpr double EASE_BACK_OVERSHOOT = 1.70158;

// 1 - cos(t * pi / 2)
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);
    double ease(double t) const override;
};

// sin(t * pi / 2)
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);
    double ease(double t) const override;
};

// -(cos(pi * t) - 1) / 2
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    double ease(double t) const override;
};

// t^2 ((s + 1) t - s), s = 1.70158
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    double ease(double t) const override;
};

// (t - 1)^2 ((s + 1)(t - 1) + s) + 1, s = 1.70158
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    double ease(double t) const override;
};

}  // namespace engine
