/*
 * Connects one touch listener to the virtual touch handlers and passes control events on to
 * registered handlers. init creates the listener and registers it with the dispatcher; subclasses
 * override the touch methods and call sendActionsForControlEvents when something happens.
 */
#include "platform/engine/controls/Control.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/Touch.h"

namespace engine {

Control::Control() = default;

Control::~Control() {
    // Pairs with the retain in init; the pointer is still null when init never got that far.
    if (_listener) _listener->release();
}

bool Control::init() {
    if (!Node::init()) return false;
    // A repeated init keeps the first listener, so a touch is not delivered twice.
    if (_listener) return true;
    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    // The lambdas call virtual methods, so a subclass's override receives the touch.
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener,
                                                                                          this);
    return true;
}

void Control::addHandler(EventType event, Handler handler) {
    if (handler) _handlers.push_back({event, std::move(handler)});
}

void Control::removeHandlers(EventType event) {
    std::vector<Entry> kept;
    for (Entry& e : _handlers)
        if (e.event != event) kept.push_back(std::move(e));
    _handlers.swap(kept);
}

// Since a copy is run, a handler removed by an earlier one still gets this event, and one added
// now waits for the next.
void Control::sendActionsForControlEvents(EventType event) {
    // A handler may add or remove handlers, or release the control: run a copy, keep us.
    std::vector<Entry> handlers = _handlers;
    retain();
    for (Entry& e : handlers)
        if (e.event == event) e.handler(this, event);
    release();
}

bool Control::onTouchBegan(Touch*, Event*) { return false; }
void Control::onTouchMoved(Touch*, Event*) {}
void Control::onTouchEnded(Touch*, Event*) {}
void Control::onTouchCancelled(Touch*, Event*) {}

Vec2 Control::getTouchLocation(Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

bool Control::isTouchInside(Touch* touch) const {
    // The touch is already in the node's own space, so the rectangle starts at the origin whatever
    // the position or anchor.
    return Rect(Vec2(), getContentSize()).containsPoint(getTouchLocation(touch));
}

bool Control::hasVisibleParents() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace engine
