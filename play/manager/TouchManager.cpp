/*
 * Keeps the fingers that are down and those that have just come up in two maps keyed by finger id,
 * and matches them to lane positions. Touch events fill the maps between frames, the isTouch
 * queries go through _find(), and update() then closes the frame.
 */
#include "play/manager/TouchManager.h"

#include <cmath>

namespace murex {

TouchManager* TouchManager::getInstance() {
    static TouchManager* instance = new TouchManager();
    return instance;
}

// A finger still held at this moment is forgotten, so its later move and end do nothing until it
// begins again.
void TouchManager::reset() {
    _down.clear();
    _up.clear();
}

TouchManager::TouchPoint TouchManager::_point(int id, float x, float y, TouchState state) {
    TouchPoint point;
    point.id = id;
    // Screen x 480 becomes (480 - 130) / 700 = 0.5. Nothing is clamped: x 60 gives -0.1.
    point.x = (x - RANGE_X1) / (RANGE_X2 - RANGE_X1);
    point.y = (y - RANGE_Y1) / (RANGE_Y2 - RANGE_Y1);
    point.state = state;
    return point;
}

void TouchManager::begin(int id, float x, float y) {
    if (_down.count(id) != 0) return;
    _down.emplace(id, _point(id, x, y, TouchState::Begin));
}

void TouchManager::move(int id, float x, float y) {
    auto found = _down.find(id);
    if (found == _down.end()) return;
    const TouchPoint moved = _point(id, x, y, found->second.state);
    // Only the coordinates are copied; taking the whole fresh point would clear the used flags and
    // let one finger judge twice in a frame.
    found->second.x = moved.x;
    found->second.y = moved.y;
}

void TouchManager::end(int id, float x, float y) {
    auto found = _down.find(id);
    if (found == _down.end()) return;
    _down.erase(found);
    // The stored point is new, with its flags clear, so a finger matched earlier in this frame can
    // still match as End.
    _up[id] = _point(id, x, y, TouchState::End);
}

int TouchManager::_find(float a, TouchState first, int second, bool keepUnused, float extra) {
    auto& points = first == TouchState::End ? _up : _down;
    TouchPoint* nearest = nullptr;
    float best = 100000.0f;
    for (auto& entry : points) {
        TouchPoint& point = entry.second;
        if (point.usedInFrame) continue;
        const bool wanted =
            point.state == first || (second != 0 && static_cast<int>(point.state) == second);
        if (!wanted) continue;
        const float distance = std::fabs(point.x - a);
        if (distance < best) {
            best = distance;
            nearest = &point;
        }
    }
    // The nearest candidate is chosen first and the tolerance tested after, limit included. With a
    // = 0.5 and extra = 0.05, a finger at 0.62 matches (0.12), while one alone at 0.75 does not
    // (0.25 > 0.2).
    if (nearest == nullptr || best > RANGE_ERROR + extra) return -1;
    if (!keepUnused) {
        nearest->usedInFrame = true;
        nearest->used = true;
    }
    // Callers read any negative result as no match, so finger ids must not be negative.
    return nearest->id;
}

bool TouchManager::isExistBegin() const {
    for (const auto& entry : _down) {
        if (entry.second.state == TouchState::Begin) return true;
    }
    return false;
}

bool TouchManager::isUsed(int id) const {
    auto found = _down.find(id);
    return found != _down.end() && found->second.used;
}

std::vector<TouchManager::TouchPoint> TouchManager::getTouchPointList(TouchState state) const {
    std::vector<TouchPoint> points;
    const auto& map = state == TouchState::End ? _up : _down;
    for (const auto& entry : map) {
        if (entry.second.state == state) points.push_back(entry.second);
    }
    return points;
}

void TouchManager::update() {
    for (auto& entry : _down) {
        // Only the per-frame mark is cleared; used lasts as long as the finger is down, which
        // isUsed() relies on.
        entry.second.usedInFrame = false;
        if (entry.second.state == TouchState::Begin) entry.second.state = TouchState::Stay;
    }
    _up.clear();
}

}  // namespace murex
