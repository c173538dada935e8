/*
 * Holds the running actions in one list, in order of addition, and steps them in update. During
 * that pass a removed entry is only marked dead, and _compact drops and releases it once the pass
 * is over; outside a pass _kill erases and releases it at once. _live and _countByTarget leave out
 * dead entries, so the counts are right even in mid-pass.
 */
#include "platform/engine/actions/ActionManager.h"

#include <algorithm>

#include "platform/engine/actions/Action.h"
#include "platform/engine/nodes/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

// The entry is in the list before startWithTarget runs, so that call already finds the action
// counted. Stamping it with _frame keeps update from stepping it in the frame it was added.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    _entries.push_back(Entry{action, target, _frame, paused, false});
    ++_countByTarget[target];
    ++_live;
    action->startWithTarget(target);
}

void ActionManager::_kill(size_t index) {
    Entry& e = _entries[index];
    if (e.dead) return;
    e.dead = true;
    --_live;
    auto it = _countByTarget.find(e.target);
    if (it != _countByTarget.end() && --it->second == 0) _countByTarget.erase(it);
    if (_inPass) {
        _needsCompaction = true;  // released after the pass: it may be the one being stepped
    } else {
        // The release comes last, when list and counts agree again, since it may destroy objects
        // whose clean-up calls back into this manager.
        Action* action = e.action;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
        action->release();
    }
}

void ActionManager::removeAllActions() {
    // Goes backwards, because erasing an entry shifts only those after it, which have already been
    // visited.
    for (size_t i = _entries.size(); i-- > 0;) _kill(i);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (_countByTarget.find(target) == _countByTarget.end()) return;
    for (size_t i = _entries.size(); i-- > 0;) {
        if (_entries[i].target == target) _kill(i);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].action == action && !_entries[i].dead) {
            _kill(i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            _kill(i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    for (size_t i = _entries.size(); i-- > 0;) {
        const Entry& e = _entries[i];
        if (!e.dead && e.target == target && e.action->getTag() == tag) _kill(i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = _countByTarget.find(target);
    return it == _countByTarget.end() ? 0 : it->second;
}

void ActionManager::pauseTarget(const Node* target) {
    if (_countByTarget.find(target) == _countByTarget.end()) return;
    for (Entry& e : _entries) {
        if (e.target == target) e.paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (_countByTarget.find(target) == _countByTarget.end()) return;
    for (Entry& e : _entries) {
        if (e.target == target) e.paused = false;
    }
}

void ActionManager::update(float dt) {
    _inPass = true;
    // Index loop: actions added during the pass append and wait for the next frame.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].dead || _entries[i].paused || _entries[i].frame == _frame) continue;
        // The pointers are copied, and the entry is looked up by index again after the step,
        // because an action added meanwhile may reallocate _entries.
        Action* action = _entries[i].action;
        Node* target = _entries[i].target;
        target->retain();  // the step may remove the node from the tree
        action->step(dt);
        // An action removed during its own step is dead by now and gets no stop.
        if (!_entries[i].dead && action->isDone()) {
            action->stop();
            _kill(i);
        }
        target->release();
    }
    _inPass = false;
    if (_needsCompaction) _compact();
}

void ActionManager::_compact() {
    std::vector<Action*> dropped;
    // remove_if keeps the order of the live entries and tests each entry once, so each dead entry
    // is collected for just one release.
    auto end = std::remove_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        if (e.dead) dropped.push_back(e.action);
        return e.dead;
    });
    _entries.erase(end, _entries.end());
    _needsCompaction = false;
    // Releasing may destroy nodes held only by actions' callbacks, which re-enter us.
    for (Action* action : dropped) action->release();
}

}  // namespace engine
