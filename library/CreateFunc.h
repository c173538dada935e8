#pragma once

#include <new>

// The two-step construction of the library's engine objects, mixed into T (which derives
// from CreateFunc<T> and from an engine object): create(args...) allocates T, runs its
// init(args...) and returns it self-releasing, or deletes it and returns nullptr when the
// allocation or init fails. The caller owns nothing: add the object to the scene graph or
// retain it within the frame. Main thread only (engine objects).
template <class T>
class CreateFunc {
public:
    template <class... Args>
    static T* create(Args&&... args) {
        T* object = new (std::nothrow) T();
        if (!object) return nullptr;
        if (!object->init(static_cast<Args&&>(args)...)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }

protected:
    CreateFunc() = default;
    ~CreateFunc() = default;
};
