/*
 * Runs per-target update callbacks in priority order, then keyed timers, once per call of update.
 * While a pass runs, _inPass makes removals only mark entries dead and sends new updates to
 * _pendingUpdates, so neither list loses or shifts an entry under the loops; the end of update
 * merges and compacts. Targets are compared by address only, never dereferenced or retained here.
 */
#include "platform/engine/base/Scheduler.h"

#include <algorithm>

#include "platform/engine/actions/Action.h"

namespace engine {

namespace {
// Lower priorities run first; equal ones run in scheduling order, since _order grows with each
// scheduleUpdate.
bool before(int priorityA, uint64_t orderA, int priorityB, uint64_t orderB) {
    return priorityA != priorityB ? priorityA < priorityB : orderA < orderB;
}
}  // namespace

void Scheduler::_insertUpdate(UpdateEntry entry) {
    auto it = std::upper_bound(_updates.begin(), _updates.end(), entry,
                               [](const UpdateEntry& a, const UpdateEntry& b) {
                                   return before(a.priority, a.order, b.priority, b.order);
                               });
    _updates.insert(it, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    // Dropping the old entry first keeps one live update per target, so scheduling again replaces
    // its priority, paused state and callback.
    unscheduleUpdate(target);
    // The _frame stamp makes update skip this entry while _frame is unchanged, so it does not run
    // in the frame it was added.
    UpdateEntry entry{target, priority, ++_order, _frame, paused, false, std::move(callback)};
    if (_inPass) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        _insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto drop = [&](std::vector<UpdateEntry>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].target != target || list[i].dead) continue;
            if (_inPass) {
                // Erasing here would shift the entries that update walks by index and could
                // destroy the callback now running.
                list[i].dead = true;
                _needsCompaction = true;
            } else {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    };
    drop(_updates);
    drop(_pendingUpdates);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (const auto* list : {&_updates, &_pendingUpdates}) {
        for (const UpdateEntry& e : *list) {
            if (e.target == target && !e.dead) return true;
        }
    }
    return false;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    // Target and key together identify a timer; scheduling the same pair again restarts it with
    // zero elapsed time.
    unschedule(key, target);
    TimerEntry entry;
    entry.target = target;
    entry.key = key;
    entry.interval = interval > 0.0f ? interval : 0.0;
    entry.delay = delay > 0.0f ? delay : 0.0;
    entry.elapsed = 0.0;
    entry.repeat = repeat;
    entry.timesExecuted = 0;
    entry.frame = _frame;
    // A positive delay replaces the interval for the first run only; without one, the first run
    // waits a full interval.
    entry.useDelay = delay > 0.0f;
    entry.paused = paused;
    entry.dead = false;
    entry.callback = std::move(callback);
    _timers.push_back(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (size_t i = 0; i < _timers.size(); ++i) {
        TimerEntry& t = _timers[i];
        if (t.dead || t.target != target || t.key != key) continue;
        if (_inPass) {
            t.dead = true;
            _needsCompaction = true;
        } else {
            _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const TimerEntry& t : _timers) {
        if (!t.dead && t.target == target && t.key == key) return true;
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto matches = [target](const auto& e) { return e.target == target; };
    if (_inPass) {
        for (auto& e : _updates)
            if (matches(e)) e.dead = true;
        for (auto& e : _timers)
            if (matches(e)) e.dead = true;
        // The pass never walks the pending list, so its entries can be erased at once.
        _pendingUpdates.erase(
            std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), matches),
            _pendingUpdates.end());
        _needsCompaction = true;
        return;
    }
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), matches), _updates.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), matches), _timers.end());
}

void Scheduler::unscheduleAll() {
    if (_inPass) {
        for (auto& e : _updates) e.dead = true;
        for (auto& e : _timers) e.dead = true;
        _pendingUpdates.clear();
        _needsCompaction = true;
        return;
    }
    _updates.clear();
    _pendingUpdates.clear();
    _timers.clear();
}

// A paused timer is skipped before its elapsed time grows, so after resumeTarget it waits only for
// the time it had left.
void Scheduler::pauseTarget(const void* target) {
    for (auto& e : _updates)
        if (e.target == target) e.paused = true;
    for (auto& e : _pendingUpdates)
        if (e.target == target) e.paused = true;
    for (auto& e : _timers)
        if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& e : _updates)
        if (e.target == target) e.paused = false;
    for (auto& e : _pendingUpdates)
        if (e.target == target) e.paused = false;
    for (auto& e : _timers)
        if (e.target == target) e.paused = false;
}

size_t Scheduler::getUpdateCount() const {
    size_t n = 0;
    for (const auto& e : _updates) n += e.dead ? 0 : 1;
    return n + _pendingUpdates.size();
}

size_t Scheduler::getTimerCount() const {
    size_t n = 0;
    for (const auto& e : _timers) n += e.dead ? 0 : 1;
    return n;
}

void Scheduler::update(float dt) {
    _inPass = true;
    // Index loops: callbacks may schedule (appending) while we walk.
    for (size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry& e = _updates[i];
        if (e.dead || e.paused || e.frame == _frame) continue;
        // New updates wait in _pendingUpdates, so the entry stays put during the call.
        e.callback(dt);
    }
    // The count is taken up front so that timers appended by callbacks are not visited; it stays
    // valid because removals during the pass only mark entries.
    size_t timerCount = _timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (_timers[i].dead || _timers[i].paused || _timers[i].frame == _frame) continue;
        TimerEntry& t = _timers[i];
        t.elapsed += dt;
        double due = t.useDelay ? t.delay : t.interval;
        if (t.elapsed + ACTION_TIME_EPSILON < due) continue;
        // The remainder carries over to keep the average rate: with interval 0.5 and dt 0.3, the
        // timer fires at 0.6 and keeps 0.1. After a dt of 1.2 the remainder 0.7 exceeds the
        // interval and is dropped.
        t.elapsed -= due;
        // At most one run per frame; do not carry a backlog.
        if (t.interval > 0.0 && t.elapsed >= t.interval) t.elapsed = 0.0;
        if (t.interval == 0.0) t.elapsed = 0.0;
        t.useDelay = false;
        ++t.timesExecuted;
        // repeat counts the runs after the first: 0 runs once, 2 runs three times.
        bool last = t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat;
        if (last) {
            // Marked before the callback runs, so the callback can schedule the same key again:
            // unschedule passes over the dead entry and the new timer survives compaction.
            t.dead = true;
            _needsCompaction = true;
        }
        // Copy: new timers may grow the vector during the call.
        Callback callback = t.callback;
        callback(dt);
    }
    _inPass = false;
    // Merging precedes _compact because an update both added and dropped during the pass arrives
    // here already marked dead.
    for (UpdateEntry& e : _pendingUpdates) _insertUpdate(std::move(e));
    _pendingUpdates.clear();
    if (_needsCompaction) _compact();
}

void Scheduler::_compact() {
    // remove_if keeps the survivors in order, so _updates stays sorted for the next upper_bound.
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const UpdateEntry& e) { return e.dead; }),
                   _updates.end());
    _timers.erase(
        std::remove_if(_timers.begin(), _timers.end(), [](const TimerEntry& e) { return e.dead; }),
        _timers.end());
    _needsCompaction = false;
}

}  // namespace engine
