#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/events/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Names of the engine's own custom events.
constexpr const char* EVENT_RENDERER_RECREATED = "event_renderer_recreated";
constexpr const char* EVENT_COME_TO_BACKGROUND = "event_come_to_background";
constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

// The one event dispatcher of the process; the director owns it. Main thread only.
//
// Ownership: the dispatcher retains every listener it registers and releases it when
// the listener is removed (after the dispatch in progress, if any). A listener tied to a
// node holds the node as a plain pointer: Node removes its listeners on clean-up and
// in its destructor (removeEventListenersForTarget), pauses them on exit and resumes
// them on enter.
//
// Order of service for one event, per listener kind:
//   1. fixed-priority listeners with a negative priority, lower first;
//   2. scene-graph listeners, front to back: at each dispatch the running scene's tree
//      is walked in draw order (Node::forEachInDrawOrder: children by local z, ties by
//      order of addition; negative z children, then the node, then the rest), stably
//      re-sorted by global z as the renderer orders it, and served backwards; camera
//      pass by camera pass from the last drawn (highest depth) down; in a pass only
//      listeners whose node's camera mask has the camera's flag; a listener is served at
//      most once per event, in the first pass that draws its node; several listeners on
//      one node in registration order. Nodes off the running scene are not served;
//   3. fixed-priority listeners with a positive priority, lower first.
// Camera passes order only touches: a custom event reaches the scene-graph listeners
// front to back in draw order, whatever camera draws their node (or none does).
// Equal fixed priorities are served in registration order. Fixed priority 0 is refused
// (it would be ambiguous against the scene graph). Visibility does not filter dispatch.
//
// Touches: one-by-one listeners are served first, touch by touch of the event; then the
// all-at-once listeners receive, in one call each, the touches of the event that no
// swallowing claimer took. A touch whose began no listener claims gets no later phase at
// a one-by-one listener; a claimed touch goes, in every later phase, only to its
// claimers, even if it leaves the node; a swallowing claimer hides the touch (in every
// phase) from the listeners served after it.
//
// Changes during a dispatch: the listeners of an event are fixed when it starts, so one
// added by a handler takes part from the next event; removed ones are dead at once and
// never called again (they are released when the outermost dispatch ends);
// switching the dispatcher off stops the event in progress after the current handler.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Ties the listener to the node (which must not be null). Paused until the node is
    // running. A listener may be registered once; a second registration is ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Returns false (and registers nothing) for priority 0, a null or used listener.
    bool addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1; the returned listener is owned by the
    // dispatcher (retain it to keep it beyond its removal).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    // Only the node's own scene-graph listeners: not its children's, not fixed ones.
    void removeEventListenersForTarget(Node* target);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);

    // Off: no event of any kind is delivered until it is switched on again.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // The event is the caller's; it need live only for the call.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    bool hasEventListenersForTarget(Node* target) const;
    bool isDispatching() const { return _dispatchDepth > 0; }

private:
    void _add(EventListener* listener, Node* node, int fixedPriority);
    void _markRemoved(EventListener* listener);
    // Live listeners of the kind in service order; nodes is _sceneGraphOrder's answer.
    std::vector<EventListener*> _ordered(EventListener::Type type, const std::string* name,
                                         const std::vector<Node*>& nodes) const;
    // The running scene's nodes that have listeners, front to back (over the camera passes
    // when byCamera). The camera order is kept until the scene, its cameras, the listeners'
    // nodes or the node order change (a frame of many touch events walks the tree once).
    std::vector<Node*> _sceneGraphOrder(bool byCamera) const;
    bool _takesPart(const EventListener* listener, EventListener::Type type,
                    const std::string* name) const;
    void _dispatchTouch(EventTouch* event);
    void _dispatchCustom(EventCustom* event);
    // Every one-by-one listener drops its claims on the event's touch ids.
    void _forgetClaims(const EventTouch* event);
    void _purge();

    struct CameraKey {
        const void* camera;
        int depth;
        unsigned short flag;
        bool operator==(const CameraKey& o) const {
            return camera == o.camera && depth == o.depth && flag == o.flag;
        }
    };
    mutable std::vector<Node*> _orderCache;
    mutable bool _orderCacheValid = false;
    mutable const void* _orderCacheScene = nullptr;
    mutable uint64_t _orderCacheGeneration = 0;
    mutable std::vector<CameraKey> _orderCacheCameras;

    bool _enabled = true;
    int _dispatchDepth = 0;
    bool _dirty = false;
    // Registered listeners in registration order, plus (during a dispatch) dead ones not
    // yet released. Each holds one retain.
    std::vector<EventListener*> _listeners;
    // Live scene-graph listeners by node, in registration order.
    std::unordered_map<Node*, std::vector<EventListener*>> _byNode;
};

}  // namespace engine
