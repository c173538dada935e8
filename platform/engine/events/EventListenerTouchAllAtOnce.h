#pragma once

#include <functional>
#include <vector>

#include "platform/engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

// Multi-touch listener: each handler receives, in one call per event, the touches of the
// event that no swallowing single-touch listener took (it is not called when none is
// left). It claims and swallows nothing. Empty handlers are skipped. Main thread only.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();

    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

}  // namespace engine
