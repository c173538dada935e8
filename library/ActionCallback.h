#pragma once

#include <functional>

#include "platform/engine/actions/ActionInterval.h"

namespace vexelLib {

// An interval action that hands its progress (0 to 1 over the duration, after the curve
// of any easing that wraps it) to a function every step. The action owns the function;
// an empty one is not called. Created self-releasing. Main thread only.
class ActionCallback : public engine::ActionInterval {
public:
    // Nothing when initialisation fails.
    static ActionCallback* create(float duration, std::function<void(float)> callback);
    bool initWithDuration(float duration, std::function<void(float)> callback);
    ~ActionCallback() override;

    void update(float t) override;

    std::function<void(float)> callback;
};

}  // namespace vexelLib
