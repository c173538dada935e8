#include "library/ActionCallback.h"

#include <new>

namespace vexelLib {

ActionCallback* ActionCallback::create(float duration, std::function<void(float)> callback) {
    auto* action = new (std::nothrow) ActionCallback();
    if (!action) return nullptr;
    if (!action->initWithDuration(duration, std::move(callback))) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ActionCallback::initWithDuration(float duration, std::function<void(float)> callback) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    this->callback = std::move(callback);
    return true;
}

ActionCallback::~ActionCallback() = default;

void ActionCallback::update(float t) {
    if (callback) callback(t);
}

}  // namespace vexelLib
