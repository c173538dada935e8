#pragma once

#include <string>

#include "platform/engine/events/Event.h"

namespace engine {

// An event by name with an optional, unowned payload.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : Event(Type::CUSTOM), _eventName(std::move(eventName)), _userData(userData) {}

    const std::string& getEventName() const { return _eventName; }
    void* getUserData() const { return _userData; }
    void setUserData(void* userData) { _userData = userData; }

private:
    std::string _eventName;
    void* _userData;
};

}  // namespace engine
