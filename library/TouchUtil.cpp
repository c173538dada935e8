/*
 * Turns plain callbacks into engine touch listeners and keeps a counted guard layer that blocks
 * touches. The single-touch forms build a listener, fill in its four phases and pass it to
 * registerListener, which picks scene-graph or fixed order. The hit-tested form measures with
 * getGlobalBoundingRect and isVisibleRecursive, and the guard layer is itself registered through
 * that form. Apart from touchGuardCount no state is kept here; the listeners live in the engine's
 * dispatcher.
 */
#include "library/TouchUtil.h"

#include <utility>

#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchAllAtOnce.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/Scene.h"

namespace vexelLib {

// Counts pushes not yet popped, across scene changes. A guard layer goes away with its scene while
// the count stays, so a push in the next scene can find a count of 2 and still have to add a
// layer.
int32_t TouchUtil::touchGuardCount = 0;

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

void registerListener(engine::EventListener* listener, engine::Node* target, bool isFixedOrder,
                      int priority) {
    // Both callers turn away a null target before asking for scene-graph order; a fixed-order
    // listener from the all-area form may have none.
    if (isFixedOrder) {
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    } else if (target) {
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    }
}

// An empty callback stays empty, so "no callback" keeps its meaning.
TouchUtil::LocationCallback ignoringLocation(TouchUtil::PlainCallback callback) {
    // Wrapping an empty callback would give a function that tests as set and throws
    // std::bad_function_call when called.
    if (!callback) return {};
    return [callback = std::move(callback)](const engine::Vec2&) { callback(); };
}

}  // namespace

bool TouchUtil::_hits(const engine::Node* target, const engine::Touch* touch) {
    return getGlobalBoundingRect(target).containsPoint(touch->getLocation());
}

void TouchUtil::addEventListenerTouchOneByOne(engine::Node* target, LocationCallback began,
                                              LocationCallback moved, LocationCallback ended,
                                              LocationCallback cancelled, bool swallow,
                                              bool isFixedOrder, int priority) {
    if (!target) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [target, began](engine::Touch* touch, engine::Event*) {
        // Returning false leaves the touch unclaimed: this listener gets no later phase of it, and
        // listeners further down can still take it.
        if (!isVisibleRecursive(target) || !_hits(target, touch)) return false;
        if (began) began(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [target, moved](engine::Touch* touch, engine::Event*) {
        // A move outside the target is dropped without giving up the claim, so moves are reported
        // again once the finger comes back in.
        if (moved && _hits(target, touch)) moved(touch->getLocation());
    };
    listener->onTouchEnded = [target, ended, cancelled](engine::Touch* touch, engine::Event*) {
        // Just the release point decides: a finger that slides out and returns before lifting
        // still counts as ended, while one lifted outside is reported as cancelled.
        const LocationCallback& callback = _hits(target, touch) ? ended : cancelled;
        if (callback) callback(touch->getLocation());
    };
    listener->onTouchCancelled = [cancelled](engine::Touch* touch, engine::Event*) {
        if (cancelled) cancelled(touch->getLocation());
    };
    registerListener(listener, target, isFixedOrder, priority);
}

void TouchUtil::addEventListenerTouchOneByOne(engine::Node* target, PlainCallback began,
                                              PlainCallback moved, PlainCallback ended,
                                              PlainCallback cancelled, bool swallow,
                                              bool isFixedOrder, int priority) {
    // The hit test and claim rules stay in the overload that takes locations; this one just adapts
    // the callbacks.
    addEventListenerTouchOneByOne(
        target, ignoringLocation(std::move(began)), ignoringLocation(std::move(moved)),
        ignoringLocation(std::move(ended)), ignoringLocation(std::move(cancelled)), swallow,
        isFixedOrder, priority);
}

void TouchUtil::addEventListenerTouchOneByOneAllArea(engine::Node* target, ClaimCallback began,
                                                     LocationCallback moved, LocationCallback ended,
                                                     LocationCallback cancelled, bool swallow,
                                                     bool isFixedOrder, int priority) {
    // A target is needed here only to place the listener in the scene graph, so fixed order works
    // without one.
    if (!target && !isFixedOrder) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [began](engine::Touch* touch, engine::Event*) {
        return began ? began(touch->getLocation()) : true;
    };
    auto forward = [](LocationCallback callback) {
        // The empty test sits inside the handler, so a phase without a callback can be assigned
        // like the others.
        return [callback](engine::Touch* touch, engine::Event*) {
            if (callback) callback(touch->getLocation());
        };
    };
    listener->onTouchMoved = forward(moved);
    listener->onTouchEnded = forward(ended);
    listener->onTouchCancelled = forward(cancelled);
    registerListener(listener, target, isFixedOrder, priority);
}

void TouchUtil::addEventListenerTouchAllAtOneceAllArea(engine::Node* target, TouchesCallback began,
                                                       TouchesCallback moved, TouchesCallback ended,
                                                       TouchesCallback cancelled) {
    if (!target) return;
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    auto forward = [](TouchesCallback callback) {
        return [callback](const std::vector<engine::Touch*>& touches, engine::Event*) {
            if (callback) callback(touches);
        };
    };
    listener->onTouchesBegan = forward(began);
    listener->onTouchesMoved = forward(moved);
    listener->onTouchesEnded = forward(ended);
    listener->onTouchesCancelled = forward(cancelled);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
}

void TouchUtil::removeEventListener(engine::Node* node) {
    if (node) dispatcher()->removeEventListenersForTarget(node);
}

void TouchUtil::removeAllEventListener() {
    dispatcher()->removeEventListenersForType(engine::EventListener::Type::TOUCH_ONE_BY_ONE);
    dispatcher()->removeEventListenersForType(engine::EventListener::Type::TOUCH_ALL_AT_ONCE);
}

void TouchUtil::disableEventDispatcher() { dispatcher()->setEnabled(false); }

void TouchUtil::enableEventDispatcher() { dispatcher()->setEnabled(true); }

void TouchUtil::pushTouchGuard() {
    ++touchGuardCount;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The lookup by name keeps one layer per scene however many pushes there are: two pushes give
    // a count of 2 and one layer, and the first pop leaves it in place.
    if (!scene || touchGuardCount < 1 || scene->getChildByName(TOUCH_GUARD_LAYER_NAME)) return;
    engine::Layer* layer = engine::Layer::create();
    if (!layer) return;
    // The explicit PlainCallback types select the overload without locations, as a bare empty
    // argument would fit both. The claim comes from the hit, not from the callback, and swallow
    // true then keeps the touch from the nodes below.
    addEventListenerTouchOneByOne(layer, PlainCallback([] {}), PlainCallback(), PlainCallback(),
                                  PlainCallback(), true, false, 0);
    scene->addChild(layer, TOUCH_GUARD_Z_ORDER, TOUCH_GUARD_LAYER_NAME);
}

void TouchUtil::popTouchGuard() {
    if (touchGuardCount > 0) --touchGuardCount;
    // A surplus pop leaves the count at 0 and still clears a leftover layer from the running
    // scene.
    if (touchGuardCount == 0) _removeGuardLayer();
}

void TouchUtil::resetTouchGuard() {
    // Drops the outstanding pushes together. Their owners must not pop afterwards: push, reset,
    // push by another owner, then a late pop from the first brings the count to 0 and lifts the
    // second owner's guard.
    touchGuardCount = 0;
    _removeGuardLayer();
}

void TouchUtil::_removeGuardLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The running scene may have been entered since the push and carry no layer, hence the lookup
    // first.
    if (scene && scene->getChildByName(TOUCH_GUARD_LAYER_NAME)) {
        scene->removeChildByName(TOUCH_GUARD_LAYER_NAME, true);
    }
}

engine::Rect TouchUtil::getGlobalBoundingRect(const engine::Node* node) {
    if (!node) return engine::Rect();
    engine::Rect rect = node->getBoundingBox();
    // The bounding box is already in the parent's coordinates, so adding starts with the parent.
    // It stops before the scene, whose own position is not added.
    for (const engine::Node* parent = node->getParent(); parent && !parent->isScene();
         parent = parent->getParent()) {
        if (parent->isIgnoreAnchorPointForPosition()) {
            rect.origin += parent->getPosition();
        } else {
            // A position names the anchor point, so the anchor's offset is taken off to reach the
            // corner that children are measured from. A parent at (100, 50), sized 40 by 20 with a
            // centred anchor, moves the rectangle by (80, 40).
            rect.origin += parent->getPosition() - parent->getAnchorPointInPoints();
        }
    }
    return rect;
}

bool TouchUtil::isVisibleRecursive(const engine::Node* node) {
    // One hidden ancestor is enough to hide the node. A null node skips the loop and counts as
    // visible.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void TouchUtil::dispatchEventRecursive(engine::Node* node, engine::Event* event) {
    if (!node) return;
    dispatcher()->dispatchEvent(event);
    // Handlers may add or remove children during the dispatch, so the walk uses a copy and retains
    // its entries until their subtrees are done. The caller must keep the root node alive. A node
    // with two childless children dispatches the event three times.
    std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) child->retain();
    for (engine::Node* child : children) dispatchEventRecursive(child, event);
    for (engine::Node* child : children) child->release();
}

}  // namespace vexelLib
