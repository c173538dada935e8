#pragma once

#include <functional>
#include <vector>

#include "platform/engine/nodes/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// The base of touch controls: enabled, selected and highlighted states, handlers per
// control event, and one ordinary single-touch listener (scene-graph order, swallowing)
// that calls the virtual touch handlers. The listener is an ordinary one: removing all
// single-touch listeners from the dispatcher removes it too, and the control then gets no
// touches. Main thread only.
class Control : public Node {
public:
    enum class EventType : unsigned {
        TOUCH_DOWN = 1u << 0,
        TOUCH_UP_INSIDE = 1u << 1,
        TOUCH_UP_OUTSIDE = 1u << 2,
        TOUCH_CANCEL = 1u << 3,
        VALUE_CHANGED = 1u << 4,
    };
    using Handler = std::function<void(Control* sender, EventType event)>;

    Control();
    ~Control() override;
    // Registers the touch listener.
    bool init() override;

    // Handlers run in the order they were added.
    void addHandler(EventType event, Handler handler);
    void removeHandlers(EventType event);
    void sendActionsForControlEvents(EventType event);

    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted) { _highlighted = highlighted; }
    bool isHighlighted() const { return _highlighted; }

    // The touch handlers the listener calls. Began claims the touch when it returns true
    // (the base claims nothing); the others then follow for that touch.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The touch in the control's own space.
    Vec2 getTouchLocation(Touch* touch) const;
    // Inside the content rectangle (edges included).
    virtual bool isTouchInside(Touch* touch) const;
    // This node and every ancestor visible.
    bool hasVisibleParents() const;

    EventListenerTouchOneByOne* getTouchListener() const { return _listener; }

private:
    struct Entry {
        EventType event;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    EventListenerTouchOneByOne* _listener = nullptr;
    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
};

}  // namespace engine
