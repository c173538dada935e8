#pragma once

#include "platform/engine/math/Vec2.h"

namespace engine {

// One finger on the screen, in design units with the origin at the bottom left. The
// window owns the touches it delivers; listeners may use them only during a handler.
// Main thread only.
class Touch {
public:
    Touch(int id, const Vec2& location)
        : _id(id), _location(location), _previous(location), _start(location) {}

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    // The location of the previous phase (the start at began).
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    // Movement since the previous phase.
    Vec2 getDelta() const { return _location - _previous; }

    void setLocation(const Vec2& location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

}  // namespace engine
