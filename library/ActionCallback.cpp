/*
 * Passes an interval action's progress to a stored function: create moves the function through
 * initWithDuration into the action, and update calls it with the current progress.
 */
#include "library/ActionCallback.h"

#include <new>

#include "library/CreateFunc.h"

namespace vexelLib {

ActionCallback* ActionCallback::create(float duration, std::function<void(float)> callback) {
    return autoreleasedIfInit(new (std::nothrow) ActionCallback(), [&](ActionCallback* action) {
        return action->initWithDuration(duration, std::move(callback));
    });
}

bool ActionCallback::initWithDuration(float duration, std::function<void(float)> callback) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    this->callback = std::move(callback);
    return true;
}

ActionCallback::~ActionCallback() = default;

void ActionCallback::update(float t) {
    // The test is needed because calling an empty std::function throws.
    if (callback) callback(t);
}

}  // namespace vexelLib
