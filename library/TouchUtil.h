#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

namespace vexelLib {

// Touch handling for every screen, over the engine's one global event dispatcher, and the
// touch guard. Static functions only; main thread only.
//
// Registration: each form builds a listener whose handlers own copies of the callbacks
// (any may be empty: it is skipped). isFixedOrder false ties the listener to the target
// node in scene-graph order (the priority is ignored; it lives and pauses with the node);
// true registers it at the fixed priority, not tied to any node, and the node is used only
// for the hit test: such a listener outlives its node, so remove it (removeAllEventListener)
// before the node goes away. Hit-tested handlers hold the node as a plain pointer.
//
// Hit test: the touch's current location inside getGlobalBoundingRect(target), edges
// included, taken afresh at every phase; visibility of the node and all its ancestors is
// tested only when a touch begins. A hit claims the touch whatever the began callback does.
//
// The guard: one process-wide count; while it is above 0 the running scene carries a
// window-sized, touch-swallowing layer named "TouchGuard" at the largest z order. Push and
// pop act on the scene running at the time of the call; without one they change only the
// count. A touch claimed before the guard went up keeps reaching its listener.
class TouchUtil {
public:
    using LocationCallback = std::function<void(const engine::Vec2&)>;
    using ClaimCallback = std::function<bool(const engine::Vec2&)>;
    using PlainCallback = std::function<void()>;
    using TouchesCallback = std::function<void(const std::vector<engine::Touch*>&)>;

    static constexpr const char* TOUCH_GUARD_LAYER_NAME = "TouchGuard";
    static constexpr int TOUCH_GUARD_Z_ORDER = INT32_MAX;

    // Began claims a hit (visible chain and inside) and then calls began(location); moved
    // calls moved while inside; ended calls ended inside, cancelled outside; a system
    // cancel calls cancelled.
    static void addEventListenerTouchOneByOne(engine::Node* target, LocationCallback began,
                                              LocationCallback moved, LocationCallback ended,
                                              LocationCallback cancelled, bool swallow,
                                              bool isFixedOrder = false, int priority = 0);
    // The same phases with callbacks that take nothing.
    static void addEventListenerTouchOneByOne(engine::Node* target, PlainCallback began,
                                              PlainCallback moved, PlainCallback ended,
                                              PlainCallback cancelled, bool swallow,
                                              bool isFixedOrder = false, int priority = 0);
    // No hit test: began(location) decides the claim (no began callback claims every touch);
    // the other phases always call their callback.
    static void addEventListenerTouchOneByOneAllArea(engine::Node* target, ClaimCallback began,
                                                     LocationCallback moved, LocationCallback ended,
                                                     LocationCallback cancelled, bool swallow,
                                                     bool isFixedOrder = false, int priority = 0);
    // Multi-touch, always in scene-graph order on the target; each phase gets the event's
    // touches.
    static void addEventListenerTouchAllAtOneceAllArea(engine::Node* target, TouchesCallback began,
                                                       TouchesCallback moved, TouchesCallback ended,
                                                       TouchesCallback cancelled);

    // The node's own scene-graph listeners (not its children's, not fixed-order ones).
    static void removeEventListener(engine::Node* node);
    // Every single-touch, then every multi-touch listener of the dispatcher, of both orders,
    // the guard layer's included (the layer itself stays where it is).
    static void removeAllEventListener();
    static void disableEventDispatcher();
    static void enableEventDispatcher();

    static void pushTouchGuard();
    // Never below 0; at 0 the guard layer leaves the running scene.
    static void popTouchGuard();
    static void resetTouchGuard();
    static int32_t getTouchGuardCount() { return touchGuardCount; }

    // The node's bounding box moved into scene coordinates by the ancestors' translations
    // only (their scale, rotation and skew are ignored); the empty rectangle for no node.
    static engine::Rect getGlobalBoundingRect(const engine::Node* node);
    // The node and every ancestor, up to the root, are visible.
    static bool isVisibleRecursive(const engine::Node* node);
    // Dispatches the event once for every node of the subtree, depth first, the node before
    // its children.
    static void dispatchEventRecursive(engine::Node* node, engine::Event* event);

#ifdef GAME_TEST_BUILD
    static void resetForTests() { touchGuardCount = 0; }
#endif

private:
    static bool _hits(const engine::Node* target, const engine::Touch* touch);
    static void _removeGuardLayer();

    static int32_t touchGuardCount;
};

}  // namespace vexelLib
