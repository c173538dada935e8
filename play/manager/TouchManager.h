#pragma once

#include <unordered_map>
#include <vector>

namespace murex {

// The fingers on the play screen, frame by frame, in lane coordinates: x = (screen x - 130)
// / 700 (0 at the left lane, 1 at the right one, beyond them outside), y = screen y / 540.
// The play scene feeds it the engine's touch events (begin, move, end, cancel) between
// frames; the play controller asks it during its update; update() then ages the picture.
// A point matched by a judge is used up for the rest of the frame, so one finger cannot judge
// two tap notes at once.
//
// One process-wide instance (getInstance, created on first use, never destroyed); the play
// scene resets it when it is built. Searches are linear over the fingers and allocate
// nothing. Main thread only.
//
// Decision: getTouchPointList(End) gives the fingers that came up since the last frame (the
// down map never holds that state).
class TouchManager {
public:
    enum class TouchState : int { Begin = 1, Stay = 2, End = 3 };

    struct TouchPoint {
        int id = 0;
        float x = 0.0f;  // lane position
        float y = 0.0f;  // screen y / 540
        bool usedInFrame = false;
        TouchState state = TouchState::Begin;
        bool used = false;  // matched at least once since it went down
    };

    static constexpr float RANGE_X1 = 130.0f;
    static constexpr float RANGE_X2 = 830.0f;
    static constexpr float RANGE_Y1 = 0.0f;
    static constexpr float RANGE_Y2 = 540.0f;
    static constexpr float RANGE_ERROR = 0.15f;  // base lane tolerance

    static TouchManager* getInstance();

    void reset();

    // Design-space pixels. A begin for a finger already down, and the other three for a
    // finger not down, change nothing.
    void begin(int id, float x, float y);
    void move(int id, float x, float y);
    void end(int id, float x, float y);
    void cancel(int id, float x, float y) { end(id, x, y); }

    // The nearest free point of the state within 0.15 + extra lane units of a; a match uses
    // it for this frame (unless keepUnused).
    bool isTouchBegin(float a, float extra) {
        return _find(a, TouchState::Begin, 0, false, extra) >= 0;
    }
    bool isTouchStay(float a, bool keepUnused, float extra) {
        return _find(a, TouchState::Stay, 0, keepUnused, extra) >= 0;
    }
    bool isTouchEnd(float a, float extra) {
        return _find(a, TouchState::End, 0, false, extra) >= 0;
    }
    bool isTouchBeginOrStay(float a, bool keepUnused, float extra) {
        return _find(a, TouchState::Begin, static_cast<int>(TouchState::Stay), keepUnused, extra) >=
               0;
    }
    // Any finger went down since the last frame (used or not).
    bool isExistBegin() const;
    // The finger is down and has been matched since it went down.
    bool isUsed(int id) const;
    // Copies of the points in the state (matched ones included).
    std::vector<TouchPoint> getTouchPointList(TouchState state) const;

    // After the controller's update: points are free again, Begin becomes Stay, the fingers
    // that came up are forgotten.
    void update();

    // The general search: the up map for End, else the down map; `second` 0 means one state
    // only. The id found, or -1.
    int _getNearestTouchPointId(float a, TouchState first, TouchState second, bool keepUnused,
                                float extra) {
        return _find(a, first, static_cast<int>(second), keepUnused, extra);
    }

private:
    TouchManager() = default;
    int _find(float a, TouchState first, int second, bool keepUnused, float extra);
    static TouchPoint _point(int id, float x, float y, TouchState state);

    std::unordered_map<int, TouchPoint> _down;
    std::unordered_map<int, TouchPoint> _up;
};

}  // namespace murex
