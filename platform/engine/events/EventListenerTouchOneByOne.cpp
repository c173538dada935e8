#include "platform/engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(_claimedIds.begin(), _claimedIds.end(), touchId) != _claimedIds.end();
}

void EventListenerTouchOneByOne::_forget(int touchId) {
    _claimedIds.erase(std::remove(_claimedIds.begin(), _claimedIds.end(), touchId),
                      _claimedIds.end());
}

}  // namespace engine
