/*
 * Delivers touch and custom events to listeners with negative fixed priority first, then to
 * node-tied ones from front to back, then to those with positive priority. _listeners holds a
 * reference to each listener, and _byNode indexes the node-tied ones. Handlers may add or remove
 * listeners while they run: a dispatch walks a snapshot, removal only marks a listener, and _purge
 * releases marked ones after the outermost dispatch. One-by-one listeners claim a touch id when it
 * begins and get its later phases; touches they do not swallow go on to the all-at-once listeners.
 */
#include "platform/engine/events/EventDispatcher.h"

#include <algorithm>

#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventCustom.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/events/EventListenerTouchAllAtOnce.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/EventTouch.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/Scene.h"

namespace engine {

namespace {

// Back to front as the renderer orders the frame: global z, then visit order.
std::vector<Node*> drawOrder(Scene* scene) {
    std::vector<Node*> drawn;
    scene->forEachInDrawOrder([&drawn](Node* node) { drawn.push_back(node); });
    auto byGlobalZ = [](Node* a, Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); };
    // Nodes of equal global z must keep their visit order, hence the stable sort. With z values 0,
    // 0, 1 the list is in order already and the sort is skipped.
    if (!std::is_sorted(drawn.begin(), drawn.end(), byGlobalZ)) {
        std::stable_sort(drawn.begin(), drawn.end(), byGlobalZ);
    }
    return drawn;
}

bool isLastPhase(EventTouch::EventCode code) {
    return code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    std::vector<EventListener*> listeners;
    // The members are emptied before any release, because a release can destroy a callback whose
    // captures call back into this dispatcher.
    listeners.swap(_listeners);
    _byNode.clear();
    for (EventListener* listener : listeners) {
        listener->_registered = false;
        listener->_node = nullptr;
        listener->release();
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // Removal leaves _used set, so a listener can be registered once only and is refused here
    // after it was removed.
    if (!listener || !node || listener->_used) return;
    _add(listener, node, 0);
    // Must follow _add, which clears the flag. A listener on a node that is not running gets
    // nothing until resumeEventListenersForTarget is called for that node.
    listener->_paused = !node->isRunning();
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    // Zero is refused because fixed priorities are placed by sign: below zero runs before the
    // node-tied listeners, above zero after them.
    if (!listener || listener->_used || fixedPriority == 0) return false;
    _add(listener, nullptr, fixedPriority);
    return true;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::_add(EventListener* listener, Node* node, int fixedPriority) {
    // This reference is given back in _purge or in the destructor.
    listener->retain();
    listener->_used = true;
    listener->_registered = true;
    listener->_paused = false;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    _listeners.push_back(listener);
    if (node) {
        _byNode[node].push_back(listener);
        _orderCacheValid = false;
    }
}

// Unlinks the listener from its node at once but leaves it in _listeners, so callers can mark
// while looping over that vector, and a running dispatch skips it by its _registered flag. A
// second call for the same listener does nothing.
void EventDispatcher::_markRemoved(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    listener->_registered = false;
    if (listener->_node) {
        auto it = _byNode.find(listener->_node);
        if (it != _byNode.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            // An empty entry has to go, since hasEventListenersForTarget and _sceneGraphOrder take
            // the presence of a key to mean that the node has listeners.
            if (list.empty()) _byNode.erase(it);
        }
        _orderCacheValid = false;
        listener->_node = nullptr;
    }
    _dirty = true;
}

void EventDispatcher::_purge() {
    // Dispatch loops hold plain pointers, so nothing is released while one runs. When a handler
    // dispatches another event, the inner call returns at depth 1 and purges nothing; the outer
    // one reaches 0 and does.
    if (!_dirty || _dispatchDepth > 0) return;
    _dirty = false;
    std::vector<EventListener*> dead;
    // The partition keeps registration order, which decides between equal priorities, and leaves
    // the removed pointers intact behind the live ones so they can be copied out.
    auto live = std::stable_partition(_listeners.begin(), _listeners.end(),
                                      [](EventListener* l) { return l->_registered; });
    dead.assign(live, _listeners.end());
    _listeners.erase(live, _listeners.end());
    // Releasing may run a callback's destructor that removes more listeners.
    for (EventListener* listener : dead) listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    _markRemoved(listener);
    _purge();
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    auto it = _byNode.find(target);
    if (it == _byNode.end()) return;
    // A copy, because _markRemoved erases from the node's own vector and drops the map entry with
    // the last listener.
    std::vector<EventListener*> list = it->second;
    for (EventListener* listener : list) _markRemoved(listener);
    _purge();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (EventListener* listener : _listeners) {
        if (listener->_type == type) _markRemoved(listener);
    }
    _purge();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (EventListener* listener : _listeners) {
        if (listener->_type == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) {
            _markRemoved(listener);
        }
    }
    _purge();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : _listeners) _markRemoved(listener);
    _purge();
}

void EventDispatcher::pauseEventListenersForTarget(Node* target) {
    auto it = _byNode.find(target);
    if (it == _byNode.end()) return;
    // Affects only listeners tied to this very node, not those of its children. The flag is read
    // just before each call, so a pause made by a handler already holds for the rest of the
    // current dispatch.
    for (EventListener* listener : it->second) listener->_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* target) {
    auto it = _byNode.find(target);
    if (it == _byNode.end()) return;
    for (EventListener* listener : it->second) listener->_paused = false;
}

bool EventDispatcher::hasEventListenersForTarget(Node* target) const {
    return _byNode.find(target) != _byNode.end();
}

// A name may be passed only with the CUSTOM type, as the cast relies on it. The enabled and paused
// flags are left to the dispatch loops, because handlers can change them after the list is built.
bool EventDispatcher::_takesPart(const EventListener* listener, EventListener::Type type,
                                 const std::string* name) const {
    if (!listener->_registered || listener->_type != type) return false;
    if (name && static_cast<const EventListenerCustom*>(listener)->getEventName() != *name) {
        return false;
    }
    return true;
}

// With fixed priorities 5, -1, 2 and -3, and node A in front of node B, the result is -3, -1, A,
// B, 2, 5. Equal priorities and listeners on one node keep their registration order.
std::vector<EventListener*> EventDispatcher::_ordered(EventListener::Type type,
                                                      const std::string* name,
                                                      const std::vector<Node*>& nodes) const {
    std::vector<EventListener*> negative;
    std::vector<EventListener*> positive;
    for (EventListener* listener : _listeners) {
        if (listener->_node || !_takesPart(listener, type, name)) continue;
        (listener->_fixedPriority < 0 ? negative : positive).push_back(listener);
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    std::vector<EventListener*> out = std::move(negative);
    for (Node* node : nodes) {
        // at() throws for a node without an entry, so the nodes must come from _sceneGraphOrder
        // with no removal in between.
        for (EventListener* listener : _byNode.at(node)) {
            if (_takesPart(listener, type, name)) out.push_back(listener);
        }
    }
    out.insert(out.end(), positive.begin(), positive.end());
    return out;
}

// Lists the nodes that have listeners, frontmost first. Nodes outside the running scene do not
// appear, so their listeners receive nothing; with no scene, only fixed-priority listeners are
// served.
std::vector<Node*> EventDispatcher::_sceneGraphOrder(bool byCamera) const {
    std::vector<Node*> order;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || _byNode.empty()) return order;
    if (!byCamera) {
        // Custom events reach node-tied listeners whatever camera draws the node.
        const std::vector<Node*> drawn = drawOrder(scene);
        // The test comes before the decrement, so the unsigned index runs down to 0 without
        // wrapping.
        for (size_t i = drawn.size(); i-- > 0;) {
            if (_byNode.find(drawn[i]) != _byNode.end()) order.push_back(drawn[i]);
        }
        return order;
    }
    const std::vector<Camera*>& cameras = scene->getCameras();
    std::vector<CameraKey> cameraKeys;
    cameraKeys.reserve(cameras.size());
    for (Camera* camera : cameras) {
        cameraKeys.push_back(
            {camera, camera->getDepth(), static_cast<unsigned short>(camera->getCameraFlag())});
    }
    // The saved order holds only while the scene, the node order generation and each camera's
    // identity, depth and flag are unchanged. Adding or removing a node-tied listener clears
    // _orderCacheValid.
    if (_orderCacheValid && _orderCacheScene == scene &&
        _orderCacheGeneration == Node::getOrderGeneration() && _orderCacheCameras == cameraKeys) {
        return _orderCache;
    }
    const std::vector<Node*> drawn = drawOrder(scene);
    std::vector<bool> served(drawn.size(), false);
    // Cameras come in drawing order (depth ascending): the last one drawn is served first.
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        const auto flag = static_cast<unsigned short>((*camera)->getCameraFlag());
        for (size_t i = drawn.size(); i-- > 0;) {
            // A node seen by several cameras is listed once, at the place of the camera drawn
            // last. With camera flags 1 and 2, a node of mask 3 matches both and is taken by
            // whichever comes first in this reversed loop.
            if (served[i] || !(drawn[i]->getCameraMask() & flag)) continue;
            if (_byNode.find(drawn[i]) == _byNode.end()) continue;
            served[i] = true;
            order.push_back(drawn[i]);
        }
    }
    _orderCache = order;
    _orderCacheValid = true;
    _orderCacheScene = scene;
    _orderCacheGeneration = Node::getOrderGeneration();
    _orderCacheCameras = std::move(cameraKeys);
    return order;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    if (!_enabled) {
        if (event->getType() == Event::Type::TOUCH) {
            auto* touches = static_cast<EventTouch*>(event);
            // A touch that ends while dispatching is disabled reaches no handler, but its claims
            // must still go, or the id would stay claimed.
            if (isLastPhase(touches->getEventCode())) _forgetClaims(touches);
        }
        return;
    }
    ++_dispatchDepth;
    if (event->getType() == Event::Type::TOUCH) {
        _dispatchTouch(static_cast<EventTouch*>(event));
    } else {
        _dispatchCustom(static_cast<EventCustom*>(event));
    }
    --_dispatchDepth;
    _purge();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on this stack frame and delivery is synchronous, so userData may point to a
    // local of the caller, and listeners must not keep the event.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::_dispatchCustom(EventCustom* event) {
    std::vector<EventListener*> listeners =
        _ordered(EventListener::Type::CUSTOM, &event->getEventName(), _sceneGraphOrder(false));
    for (EventListener* listener : listeners) {
        if (!_enabled) break;
        // Checked again for each listener, since an earlier callback may have removed, disabled or
        // paused one that is in the snapshot.
        if (!listener->_registered || !listener->_enabled || listener->_paused) continue;
        auto* custom = static_cast<EventListenerCustom*>(listener);
        const auto callback = custom->_callback;
        if (!callback) continue;
        event->_currentTarget = listener->_node;
        callback(event);
    }
    event->_currentTarget = nullptr;
}

void EventDispatcher::_forgetClaims(const EventTouch* event) {
    for (EventListener* listener : _listeners) {
        if (listener->_type != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
        for (Touch* touch : event->getTouches()) {
            static_cast<EventListenerTouchOneByOne*>(listener)->_forget(touch->getId());
        }
    }
}

void EventDispatcher::_dispatchTouch(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    // The node order is worked out once and shared by both kinds of touch listener.
    const std::vector<Node*> nodes = _sceneGraphOrder(true);
    const std::vector<EventListener*> oneByOne =
        _ordered(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr, nodes);
    const std::vector<EventListener*> allAtOnce =
        _ordered(EventListener::Type::TOUCH_ALL_AT_ONCE, nullptr, nodes);

    // A touch id is claimed afresh at every began; an old claim of a lost end goes.
    if (code == Code::BEGAN) _forgetClaims(event);

    std::vector<Touch*> unswallowed;
    for (Touch* touch : event->getTouches()) {
        bool swallowed = false;
        for (EventListener* listener : oneByOne) {
            if (!_enabled) break;
            if (!listener->_registered || !listener->_enabled || listener->_paused) continue;
            auto* single = static_cast<EventListenerTouchOneByOne*>(listener);
            event->_currentTarget = listener->_node;
            bool claimed = false;
            if (code == Code::BEGAN) {
                const auto began = single->onTouchBegan;
                claimed = began && began(touch, event);
                // A handler that removes its own listener while accepting the touch leaves no
                // claim behind, yet the touch still counts as claimed for swallowing below.
                if (claimed && single->_registered && !single->hasClaimed(touch->getId())) {
                    single->_claimedIds.push_back(touch->getId());
                }
            } else if (single->hasClaimed(touch->getId())) {
                // Set even when there is no handler for this phase, so a swallowing listener keeps
                // withholding its touch from those after it.
                claimed = true;
                // A copy: the handler may replace itself while it runs.
                const auto handler = code == Code::MOVED   ? single->onTouchMoved
                                     : code == Code::ENDED ? single->onTouchEnded
                                                           : single->onTouchCancelled;
                if (handler) handler(touch, event);
            }
            // A claim without swallowing lets the loop go on, so several listeners can follow the
            // same touch.
            if (claimed && single->_swallowTouches) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }

    // The remaining touches go out together in one call: if touches 1 and 2 move and 1 was
    // swallowed, the handlers get a list holding only 2.
    if (!unswallowed.empty()) {
        for (EventListener* listener : allAtOnce) {
            if (!_enabled) break;
            if (!listener->_registered || !listener->_enabled || listener->_paused) continue;
            auto* multi = static_cast<EventListenerTouchAllAtOnce*>(listener);
            const auto handler = code == Code::BEGAN   ? multi->onTouchesBegan
                                 : code == Code::MOVED ? multi->onTouchesMoved
                                 : code == Code::ENDED ? multi->onTouchesEnded
                                                       : multi->onTouchesCancelled;
            if (!handler) continue;
            event->_currentTarget = listener->_node;
            handler(unswallowed, event);
        }
    }
    event->_currentTarget = nullptr;
    // Has to come after delivery, because the ended and cancelled handlers above are chosen by
    // their claims.
    if (isLastPhase(code)) _forgetClaims(event);
}

}  // namespace engine
