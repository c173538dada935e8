#pragma once

#include <functional>
#include <string>

#include "platform/engine/events/EventListener.h"

namespace engine {

class EventCustom;

// Listener for the custom events of one name. An empty callback is skipped.
// Main thread only.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return _eventName; }

private:
    friend class EventDispatcher;
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback)
        : EventListener(Type::CUSTOM), _eventName(eventName), _callback(std::move(callback)) {}

    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace engine
