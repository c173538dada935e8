#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Per-frame updates and timers, keyed by an opaque target (a node, the application
// object). The director owns the one scheduler and runs it once per frame, after the
// action manager: first every per-frame update by priority (lower first; equal ones in
// order of scheduling), then the timers in order of scheduling. The scheduler holds no
// reference on targets: a node unschedules itself when it is destroyed. Main thread only.
//
// Timing: something scheduled during frame f (after its clock step, including from touch
// handlers and from inside an update or timer) is first considered in frame f + 1; a timer
// counts the dt of each frame from then on and fires on the first frame where that sum
// reaches its delay (or interval), within 1e-6 s. A timer fires at most once per frame.
// Unscheduling takes effect at once, even inside the pass: an entry unscheduled there is
// not called again. Paused entries neither run nor count time.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One per target: scheduling again replaces the callback and priority, keeps the slot
    // in line with the new priority and keeps nothing else.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate(static_cast<void*>(target), priority, paused,
                       [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // A timer: fires after `delay` (or after `interval` when delay is 0), then every
    // `interval` (0: every frame), 1 + repeat times in all. Scheduling a key again for the
    // same target restarts it with the new settings.
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void scheduleOnce(Callback callback, void* target, float delay, bool paused,
                      const std::string& key) {
        schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // The target's update and all its timers.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Pauses / resumes everything scheduled for the target now.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // The director calls startFrame as a frame begins (before touches) and update in its
    // scheduler step.
    void startFrame() { ++_frame; }
    void update(float dt);

    size_t getUpdateCount() const;
    size_t getTimerCount() const;

private:
    struct UpdateEntry {
        void* target;
        int priority;
        uint64_t order;
        uint64_t frame;
        bool paused;
        bool dead;
        Callback callback;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        double interval;
        double delay;
        double elapsed;
        unsigned int repeat;
        unsigned int timesExecuted;
        uint64_t frame;
        bool useDelay;
        bool paused;
        bool dead;
        Callback callback;
    };

    void _insertUpdate(UpdateEntry entry);
    void _compact();

    std::vector<UpdateEntry> _updates;         // sorted by (priority, order)
    std::vector<UpdateEntry> _pendingUpdates;  // scheduled during a pass
    std::vector<TimerEntry> _timers;           // in order of scheduling
    uint64_t _frame = 0;
    uint64_t _order = 0;
    bool _inPass = false;
    bool _needsCompaction = false;
};

}  // namespace engine
