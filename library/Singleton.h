#pragma once

#include "platform/engine/base/Ref.h"

namespace vexelLib {

// A process-wide reference-counted service. getInstance() makes the one T on first use,
// holds the reference that creation gives, and runs T's init(); the instance then lives
// until purge() gives that reference up. T befriends Singleton<T> to keep its constructor
// private. Main thread only.
template <class T>
class Singleton : public engine::Ref {
public:
    static T* getInstance() {
        if (instance == nullptr) {
            instance = new T();
            instance->init();
        }
        return instance;
    }

    virtual bool init() { return true; }

    // Releases the held reference; the next getInstance() makes a new instance.
    virtual void purge() {
        if (instance == nullptr) return;
        T* held = instance;
        instance = nullptr;
        held->release();
    }

#ifdef GAME_TEST_BUILD
    // Test builds only: purge the instance if there is one, without making one.
    static void purgeForTest() {
        if (instance != nullptr) instance->purge();
    }
#endif

protected:
    Singleton() = default;

    static T* instance;
};

template <class T>
T* Singleton<T>::instance = nullptr;

}  // namespace vexelLib
