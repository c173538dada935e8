#pragma once

#include <new>

namespace vexelLib {

// The second step of every create function of the library's engine objects: takes a fresh
// object (nullptr when the allocation failed) and returns it self-releasing when
// init(object) succeeds, or deletes it and returns nullptr. The caller allocates, so
// constructors may stay non-public. Main thread only (engine objects).
template <class T, class Init>
T* autoreleasedIfInit(T* object, Init&& init) {
    if (!object) return nullptr;
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace vexelLib

// The two-step construction mixed into T (which derives from CreateFunc<T> and from an
// engine object): create(args...) allocates T, runs its init(args...) and returns it
// self-releasing, or deletes it and returns nullptr when the allocation or init fails. The
// caller owns nothing: add the object to the scene graph or retain it within the frame.
// Main thread only (engine objects).
template <class T>
class CreateFunc {
public:
    template <class... Args>
    static T* create(Args&&... args) {
        return vexelLib::autoreleasedIfInit(new (std::nothrow) T(), [&](T* object) {
            return object->init(static_cast<Args&&>(args)...);
        });
    }

protected:
    CreateFunc() = default;
    ~CreateFunc() = default;
};
