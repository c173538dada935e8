/*
 * Counts references on engine objects and lets a process-wide pool hold releases until it is
 * cleared. Each autorelease adds one entry, so an object added twice is released twice and needs
 * two references to cover that.
 */
#include "platform/engine/base/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

struct AutoreleasePool::Impl {
    std::vector<Ref*> objects;
};

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: what it still holds at exit stays reachable, so the leak checker is quiet.
    static AutoreleasePool* pool = [] {
        auto* p = new AutoreleasePool();
        p->_impl = new Impl();
        return p;
    }();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) _impl->objects.push_back(object);
}

void AutoreleasePool::clear() {
    while (!_impl->objects.empty()) {
        // Swapping the list out lets a destructor autorelease more objects without disturbing the
        // walk; the outer loop then picks those up.
        std::vector<Ref*> batch;
        batch.swap(_impl->objects);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_impl->objects.begin(), _impl->objects.end(), object) != _impl->objects.end();
}

size_t AutoreleasePool::size() const { return _impl->objects.size(); }

}  // namespace engine
