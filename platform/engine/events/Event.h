#pragma once

namespace engine {

class Node;

// Base of the events handed to listeners. Events are the caller's (usually on the
// stack) and live only for the dispatch. Main thread only.
class Event {
public:
    enum class Type { TOUCH, CUSTOM };

    virtual ~Event() = default;
    Type getType() const { return _type; }
    // The node of the scene-graph listener being served; null for fixed priority.
    Node* getCurrentTarget() const { return _currentTarget; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
