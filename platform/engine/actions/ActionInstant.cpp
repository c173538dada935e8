/*
 * Each action here does its whole job in update and ignores the progress value passed in. The
 * factories hand their arguments to createObject, and update later applies the stored value to
 * _target or calls the stored function. Node changes are skipped while _target is null.
 */
#include "platform/engine/actions/ActionInstant.h"

#include "platform/engine/nodes/Node.h"

namespace engine {

Show* Show::create() { return createObject<Show>(); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createObject<Hide>(); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createObject<RemoveSelf>(cleanup); }
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) { return createObject<Place>(position); }
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createObject<CallFunc>(std::move(function));
}
void CallFunc::update(float) {
    if (_function) _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createObject<CallFuncN>(std::move(function));
}
// _target is passed on unchecked, so the callback gets null if no target is set.
void CallFuncN::update(float) {
    if (_function) _function(_target);
}

}  // namespace engine
