#pragma once

namespace engine {

// The one clock of the process. Only the director advances it, once per frame, by
// the animation interval; frames, actions, timers and audio positions all read it.
// Nothing in the game reads the wall clock. Main thread only.
class VirtualClock {
public:
    // Seconds since the process started (or since the last reset).
    static double now() { return _now(); }
    static void advance(double seconds) { _now() += seconds; }
    // Test builds reset it between scenarios that need a fresh timeline.
    static void reset() { _now() = 0.0; }

private:
    static double& _now() {
        static double now = 0.0;
        return now;
    }
};

}  // namespace engine
