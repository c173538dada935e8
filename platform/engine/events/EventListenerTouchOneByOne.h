#pragma once

#include <functional>
#include <vector>

#include "platform/engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

// Single-touch listener. onTouchBegan returns true to claim the touch; the claimer alone
// then receives its moved, ended or cancelled phase. An empty began claims nothing; other
// empty handlers are skipped. Swallowing (off by default) hides the claimed touch from
// every listener served after this one. Main thread only.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    // Whether the touch with this id is claimed by this listener.
    bool hasClaimed(int touchId) const;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    void _forget(int touchId);

    bool _swallowTouches = false;
    std::vector<int> _claimedIds;
};

}  // namespace engine
