#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

// Base of every listener. Created self-releasing; the dispatcher retains it while it is
// registered. A listener is registered at most once in its life. Main thread only.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // True from registration until removal (removal inside a dispatch counts at once).
    bool isRegistered() const { return _registered; }
    // Scene-graph listeners are paused while their node is not running.
    bool isPaused() const { return _paused; }
    // The node of a scene-graph listener; null for fixed priority.
    Node* getAssociatedNode() const { return _node; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    bool _enabled = true;
    bool _registered = false;
    bool _used = false;
    bool _paused = false;
};

}  // namespace engine
