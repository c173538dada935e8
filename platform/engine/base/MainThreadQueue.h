#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The only way work from another thread (downloads, host answers) reaches the game:
// any thread may post; the director drains the queue once per frame on the main thread.
// Functions posted while a drain runs wait for the next frame.
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance() {
        static MainThreadQueue queue;
        return queue;
    }

    // Thread-safe.
    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(_mutex);
        _pending.push_back(std::move(fn));
    }

    // Main thread only. Runs what was posted before the call, in posting order.
    void drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            batch.swap(_pending);
        }
        for (auto& fn : batch) {
            if (fn) fn();
        }
    }

    // Thread-safe.
    size_t pendingCount() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _pending.size();
    }

    // Drops pending work without running it (shutdown, tests).
    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _pending.clear();
    }

private:
    MainThreadQueue() = default;
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

}  // namespace engine
