#pragma once

#include <cstddef>

namespace engine {

// Base of every engine object: an intrusive reference count. A new object holds one
// reference, owned by whoever called new; release() of the last one deletes it.
// autorelease() hands that reference to the AutoreleasePool, which gives it up when the
// director drains the pool at the end of the frame. Main thread only.
class Ref {
public:
    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Puts one release into the pool; returns this, for `return obj->autorelease();`.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    virtual ~Ref();

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned int _referenceCount = 1;
};

// The self-releasing pool: one per process, drained by the director as the frame's last
// step. It holds one pending release per autorelease() call. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added before the call; objects autoreleased by those releases
    // (destructors that autorelease) are released too before it returns.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const;

private:
    AutoreleasePool() = default;
    struct Impl;
    Impl* _impl = nullptr;
};

// The create/init two-step: allocates T, runs its virtual init(args...), and returns it
// autoreleased, or deletes it and returns nullptr when init reports failure.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Retains a new value before releasing the old one, so assigning the same object is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
