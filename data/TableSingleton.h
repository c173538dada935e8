#pragma once

namespace murex {

// The process-wide instance of a table (or other data-layer holder) T, which derives from
// TableSingleton<T> and befriends it to keep its constructor private. getInstance() makes
// the one T on first use; it is never destroyed (outside the test reset) and owns itself.
// Main thread only.
template <class T>
class TableSingleton {
public:
    static T* getInstance() {
        if (instance == nullptr) instance = new T();
        return instance;
    }

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the instance, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

protected:
    TableSingleton() = default;
    ~TableSingleton() = default;

private:
    static T* instance;
};

template <class T>
T* TableSingleton<T>::instance = nullptr;

}  // namespace murex
