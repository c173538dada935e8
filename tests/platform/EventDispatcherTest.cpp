/*
 * Checks who hears an event, in what order and for how long. Listeners write "<name>.<phase>" to
 * the fixture's log, the tests send touches or custom events, and the log is compared with one
 * expected string. Larger groups of cases are tables whose rows build a scene on a fresh fixture.
 * The order tested is fixed priorities below zero, then listeners tied to nodes from front to
 * back, then fixed priorities above zero; cameras, claims, swallowing, pausing and changes during
 * delivery each refine it.
 */
#include <functional>

#include "platform/engine/events/EventCustom.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "tests/platform/EventTestSupport.h"

namespace engine::testing {
namespace {

using DispatcherTest = EventFixture;

struct OrderCase {
    const char* name;
    // Gets the fixture as an argument because the rows are plain lambdas without captures. It only
    // builds; the loop sends the touch afterwards.
    std::function<void(EventFixture&)> build;
    const char* expected;  // began phases, nobody claiming
};

TEST_F(DispatcherTest, ServesListenersInDispatchOrder) {
    const OrderCase cases[] = {
        {"siblings front to back, z ties by addition",
         [](EventFixture& f) {
             // All three are children of the scene. "b" and "c" share z 1, and "c" was added
             // later, so it lies on top and is served first: c, b, a.
             f.singleOn(f.addNode(f.scene, 0), "a");
             f.singleOn(f.addNode(f.scene, 1), "b");
             f.singleOn(f.addNode(f.scene, 1), "c");
         },
         "c.began b.began a.began"},
        {"children before their parent, negative z behind it",
         [](EventFixture& f) {
             // The parent counts as z 0 among its own children: the child at 1 comes before it and
             // the one at -1 after it. Even that one comes before the scene, since a whole subtree
             // is served ahead of the node it hangs from.
             Node* parent = f.addNode(f.scene);
             f.singleOn(f.addNode(parent, -1), "behind");
             f.singleOn(parent, "parent");
             f.singleOn(f.addNode(parent, 1), "child");
             f.singleOn(f.scene, "scene");
         },
         "child.began parent.began behind.began scene.began"},
        {"a later z change reorders",
         [](EventFixture& f) {
             Node* a = f.addNode(f.scene, 0);
             f.singleOn(a, "a");
             f.singleOn(f.addNode(f.scene, 1), "b");
             // Changed after both listeners are registered, so an order fixed at registration
             // would still put "b" first. With z 2 against 1, "a" must now lead.
             a->setLocalZOrder(2);
         },
         "a.began b.began"},
        {"global z before tree order",
         [](EventFixture& f) {
             Node* a = f.addNode(f.scene, 0);
             // Global z is compared first: 1 beats the 0 of "b", although "b" has the higher local
             // z of 5.
             a->setGlobalZOrder(1);
             f.singleOn(a, "a");
             f.singleOn(f.addNode(f.scene, 5), "b");
         },
         "a.began b.began"},
        {"negative fixed before, positive fixed after the scene graph",
         [](EventFixture& f) {
             // Registered out of order on purpose. The numbers run upwards, -2, -1, 1, 2, with the
             // nodes' listeners in the place of zero.
             f.singleFixed(1, "p1");
             f.singleFixed(-1, "m1");
             f.singleOn(f.addNode(f.scene), "graph");
             f.singleFixed(2, "p2");
             f.singleFixed(-2, "m2");
         },
         "m2.began m1.began graph.began p1.began p2.began"},
        {"equal fixed priorities and one node's listeners in registration order",
         [](EventFixture& f) {
             f.singleFixed(1, "x");
             f.singleFixed(1, "y");
             Node* node = f.addNode(f.scene);
             f.singleOn(node, "first");
             f.singleOn(node, "second");
         },
         "first.began second.began x.began y.began"},
        {"hidden nodes are served",
         [](EventFixture& f) {
             // Visibility does not gate touches; the listener sits on a child of the hidden node
             // and is still called. A handler that cares has to check for itself.
             Node* hidden = f.addNode(f.scene);
             hidden->setVisible(false);
             f.singleOn(f.addNode(hidden), "inside");
         },
         "inside.began"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.build(*this);
        // None of these listeners claims, so the touch yields began calls and nothing after them.
        began(1);
        EXPECT_EQ(joined(), c.expected);
    }
}

TEST_F(DispatcherTest, RefusesFixedPriorityZero) {
    auto* listener = single("zero");
    // Zero is the place of the listeners tied to nodes, so it cannot be given as a fixed priority.
    // The call returns false and leaves the listener unregistered, and the tap below reaches
    // nobody.
    EXPECT_FALSE(dispatcher->addEventListenerWithFixedPriority(listener, 0));
    EXPECT_FALSE(listener->isRegistered());
    tap();
    EXPECT_EQ(joined(), "");
}

struct ClaimCase {
    const char* name;
    // The two flags of a Single are claim, then swallow. An empty {} does neither.
    Single front, middle, back;
    bool cancel;
    const char* expected;
};

// front, middle and back are one-by-one listeners on nodes at z 3, 2, 1; "all" is an
// all-at-once listener on the scene. The touch begins, moves, then ends (or is cancelled).
TEST_F(DispatcherTest, LaterPhasesGoOnlyToClaimersAndSwallowingHidesTheTouch) {
    // Swallowing takes effect only together with a claim. {true, true} in front hides the touch
    // from everything behind it, the all-at-once listener included, while {false, true} changes
    // nothing. The all-at-once listener needs no claim to get the later phases, and its brackets
    // hold the ids of the touches it was handed.
    const ClaimCase cases[] = {
        {"nobody claims",
         {},
         {},
         {},
         false,
         "front.began middle.began back.began all.began[1] all.moved[1] all.ended[1]"},
        {"two claimers without swallowing",
         {true, false},
         {},
         {true, false},
         false,
         "front.began middle.began back.began all.began[1] front.moved back.moved all.moved[1] "
         "front.ended back.ended all.ended[1]"},
        {"front claims and swallows",
         {true, true},
         {},
         {true, false},
         false,
         "front.began front.moved front.ended"},
        {"swallowing without a claim passes the touch on",
         {false, true},
         {true, false},
         {},
         false,
         "front.began middle.began back.began all.began[1] middle.moved all.moved[1] "
         "middle.ended all.ended[1]"},
        {"middle claims and swallows",
         {},
         {true, true},
         {true, false},
         false,
         "front.began middle.began middle.moved middle.ended"},
        {"cancel goes to the claimers",
         {true, false},
         {},
         {},
         true,
         "front.began middle.began back.began all.began[1] front.moved all.moved[1] "
         "front.cancelled all.cancelled[1]"},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        singleOn(addNode(scene, 3), "front", c.front);
        singleOn(addNode(scene, 2), "middle", c.middle);
        singleOn(addNode(scene, 1), "back", c.back);
        allOn(scene, "all");
        began(1);
        moved(1);
        // Both phases end the touch and go to the same listeners; a row picks which one is sent.
        c.cancel ? cancelled(1) : ended(1);
        EXPECT_EQ(joined(), c.expected);
    }
}

TEST_F(DispatcherTest, SwallowedTouchesAreTakenOutOfTheAllAtOnceList) {
    auto* left = EventListenerTouchOneByOne::create();
    left->setSwallowTouches(true);
    // Claims the touches left of x = 480. Of the two below, the one at x = 100 is claimed and
    // swallowed and the one at x = 700 passes, so the all-at-once listener is handed touch 2
    // alone.
    left->onTouchBegan = [](Touch* touch, Event*) { return touch->getLocation().x < 480; };
    dispatcher->addEventListenerWithSceneGraphPriority(left, addNode(scene, 1));
    allOn(scene, "all");

    Touch a(1, {100, 100});
    Touch b(2, {700, 100});
    EventTouch event(EventTouch::EventCode::BEGAN, {&a, &b});
    dispatcher->dispatchEvent(&event);
    EXPECT_EQ(take(), "all.began[2]");
    // The same event with both touches is sent again as an end. Touch 1 must stay hidden because
    // it was swallowed when it began; the list is not worked out anew from positions.
    event.setEventCode(EventTouch::EventCode::ENDED);
    dispatcher->dispatchEvent(&event);
    EXPECT_EQ(take(), "all.ended[2]");
}

TEST_F(DispatcherTest, ClaimedTouchKeepsGoingWhenASwallowingListenerIsRaisedInFront) {
    singleOn(addNode(scene, 1), "button", {true, true});
    began(1);
    // As the touch guard does: a window-wide swallowing layer in front of everything.
    singleOn(addNode(scene, 100), "guard", {true, true});
    // Touch 1 belongs to the button since its began. The guard lies in front and swallows, but it
    // never claimed this touch, so it neither hears it nor hides it. Touch 2 begins after the
    // guard was added and goes to the guard alone.
    moved(1);
    ended(1);
    EXPECT_EQ(take(), "button.began button.moved button.ended");
    tap(2);
    EXPECT_EQ(take(), "guard.began guard.ended");
}

TEST_F(DispatcherTest, ListenersArePausedWhileTheirNodeIsOffTheRunningScene) {
    Node* node = Node::create();
    // The node spends part of the test outside the tree, where no parent holds it. Without this
    // reference it would go with the autorelease pool; the release at the end gives the reference
    // back.
    node->retain();
    singleOn(node, "n", {true, false});
    tap();
    EXPECT_EQ(take(), "");  // registered before the node was added

    scene->addChild(node);
    tap();
    EXPECT_EQ(take(), "n.began n.ended");

    // Passing false skips the clean-up, so the listener stays registered but paused, and adding
    // the node again is enough to wake it. With clean-up it would be dropped, as the next test
    // shows.
    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(dispatcher->hasEventListenersForTarget(node));
    tap();
    EXPECT_EQ(take(), "");

    scene->addChild(node);
    tap();
    EXPECT_EQ(take(), "n.began n.ended");

    node->pause();  // pauses the node's listeners with its actions and updates
    tap();
    EXPECT_EQ(take(), "");
    node->resume();
    tap();
    EXPECT_EQ(take(), "n.began n.ended");
    node->release();
}

TEST_F(DispatcherTest, ListenersAreDroppedWithTheirNode) {
    Node* cleaned = addNode(scene);
    cleaned->retain();
    singleOn(cleaned, "cleaned");
    // Removes with clean-up, which unregisters the listener. Adding the node again does not bring
    // it back, so a node reused this way must register anew.
    cleaned->removeFromParent();
    EXPECT_FALSE(dispatcher->hasEventListenersForTarget(cleaned));
    scene->addChild(cleaned);
    tap();
    EXPECT_EQ(take(), "");
    cleaned->release();

    // Destroyed without a clean-up: the listener must not outlive the node.
    Node* dropped = addNode(scene);
    auto* listener = singleOn(dropped, "dropped");
    // Keeps the listener object alive past its node, so that it can still be asked whether it is
    // registered.
    listener->retain();
    dropped->removeFromParentAndCleanup(false);
    director->runFrame();  // drains the pool: the node goes
    EXPECT_FALSE(listener->isRegistered());
    tap();
    EXPECT_EQ(take(), "");
    listener->release();
}

TEST_F(DispatcherTest, RemovalByTargetLeavesChildrenAndFixedListeners) {
    Node* parent = addNode(scene);
    singleOn(parent, "parent");
    singleOn(addNode(parent), "child");
    singleFixed(1, "fixed");
    // Touches the listeners of this one node. The child keeps its own, and a fixed listener
    // belongs to no node.
    dispatcher->removeEventListenersForTarget(parent);
    began(1);
    EXPECT_EQ(take(), "child.began fixed.began");
}

struct ChangeCase {
    const char* name;
    // Registers "front" (claiming, not swallowing) and "back"; the hook runs in front's began.
    std::function<void(EventFixture&, EventListenerTouchOneByOne* back, Node* backNode)> hook;
    const char* expected;  // two touches: began, moved, ended each
};

TEST_F(DispatcherTest, ChangesInsideAHandlerAreSafe) {
    // Each string covers two touches, and the hook acts during the first began. The added listener
    // has priority -1, yet it first speaks at the second touch: the first began was already being
    // delivered, and the later phases go to claimers. A listener that removes itself loses its
    // claim as well, which is why no front.moved follows in that row.
    const ChangeCase cases[] = {
        {"an added listener starts with the next event",
         [](EventFixture& f, EventListenerTouchOneByOne*, Node*) { f.singleFixed(-1, "added"); },
         "front.began back.began front.moved front.ended "
         "added.began front.began back.began front.moved front.ended"},
        {"a listener removed in its own handler is not called again",
         [](EventFixture& f, EventListenerTouchOneByOne*, Node*) {
             f.dispatcher->removeEventListener(f.frontListener);
         },
         "front.began back.began back.began"},
        {"another listener removed is not called",
         [](EventFixture& f, EventListenerTouchOneByOne* back, Node*) {
             f.dispatcher->removeEventListener(back);
         },
         "front.began front.moved front.ended front.began front.moved front.ended"},
        {"a node removed with clean-up takes its listener",
         [](EventFixture&, EventListenerTouchOneByOne*, Node* backNode) {
             backNode->removeFromParent();
         },
         "front.began front.moved front.ended front.began front.moved front.ended"},
        {"removing every touch listener",
         [](EventFixture& f, EventListenerTouchOneByOne*, Node*) {
             // Empties both touch lists while one of them is being walked. "back" is still due in
             // the current event and must be skipped.
             f.dispatcher->removeEventListenersForType(EventListener::Type::TOUCH_ONE_BY_ONE);
             f.dispatcher->removeEventListenersForType(EventListener::Type::TOUCH_ALL_AT_ONCE);
         },
         "front.began"},
        {"switching the dispatcher off stops the event",
         [](EventFixture& f, EventListenerTouchOneByOne*, Node*) {
             // Acts at once: "back" is not called for the current event, the claim of "front"
             // brings no further phase, and the second touch is lost entirely.
             f.dispatcher->setEnabled(false);
         },
         "front.began"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        Node* backNode = addNode(scene, 1);
        auto* back = singleOn(backNode, "back");
        // Kept in the fixture, not in a local, so that a hook can reach it through its argument.
        // It claims, so that the moved and ended calls show whether it is still registered.
        frontListener = singleOn(addNode(scene, 2), "front", {true, false});
        // Lets the hook run once. A second run would add another listener or repeat a removal, and
        // the second touch is there to show the lasting effect of the first.
        bool hooked = false;
        // A copy of the handler that writes the log. The member is overwritten next, so the new
        // handler must hold the old one by value.
        auto began_ = frontListener->onTouchBegan;
        frontListener->onTouchBegan = [&, began_](Touch* t, Event* e) {
            // Called before the hook, so "front.began" is logged ahead of whatever the hook
            // causes. The claim is returned even if the hook has just removed the listener, and
            // the dispatcher has to cope with that.
            const bool claim = began_(t, e);
            if (!hooked) {
                hooked = true;
                c.hook(*this, back, backNode);
            }
            return claim;
        };
        for (int id = 1; id <= 2; ++id) {
            began(id);
            moved(id);
            ended(id);
        }
        EXPECT_EQ(joined(), c.expected);
        // One row leaves the dispatcher off; the next must start with it on.
        dispatcher->setEnabled(true);
    }
}

TEST_F(DispatcherTest, SwitchedOffDeliversNothingAndForgetsEndedClaims) {
    auto* listener = singleFixed(1, "n", {true, false});
    int custom = 0;
    dispatcher->addCustomEventListener("ping", [&custom](EventCustom*) { ++custom; });

    began(1);
    EXPECT_TRUE(listener->hasClaimed(1));
    dispatcher->setEnabled(false);
    // The end is not delivered, yet it still clears the claim. If it did not, the listener would
    // go on holding touch 1 after the dispatcher is switched on again.
    ended(1);
    tap(2);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_FALSE(listener->hasClaimed(1));
    EXPECT_EQ(custom, 0);

    dispatcher->setEnabled(true);
    dispatcher->dispatchCustomEvent("ping");
    tap(3);
    EXPECT_EQ(custom, 1);
    // The first n.began is touch 1 and the other two calls are touch 3. The end of touch 1 and the
    // whole of touch 2 fell into the time it was off and are not made up for later.
    EXPECT_EQ(take(), "n.began n.began n.ended");
}

struct CameraCase {
    const char* name;
    std::function<void(EventFixture&)> build;
    const char* expected;
};

// Adds a camera to the scene and returns it. The depth is read as a signed 8-bit number, so 254
// means 254 - 256 = -2 and 255 means -1; the table below relies on this.
Camera* addCamera(Scene* scene, CameraFlag flag, int depth) {
    Camera* camera = Camera::createPerspective(60, 16.0f / 9.0f, 1, 10000);
    camera->setCameraFlag(flag);
    camera->setDepth(depth);
    scene->addChild(camera);
    return camera;
}

TEST_F(DispatcherTest, ServesCameraPassesFromTheDeepestDown) {
    // Touches run against the drawing order: the camera with the highest depth draws last, lies on
    // top and is served first. Depth outranks z, so a node at z 9 under a camera of depth -2 is
    // served after one at z 5 under the default camera.
    const CameraCase cases[] = {
        {"depth 254 is -2: the default camera's nodes before that camera's",
         [](EventFixture& f) {
             addCamera(f.scene, CameraFlag::USER1, 254);
             Node* flat = f.addNode(f.scene, 9);
             flat->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
             f.singleOn(flat, "flat");
             f.singleOn(f.addNode(f.scene, 5), "ui");
         },
         "ui.began flat.began"},
        {"a camera of positive depth before the default camera's nodes",
         [](EventFixture& f) {
             addCamera(f.scene, CameraFlag::USER1, 10);
             Node* over = f.addNode(f.scene, 0);
             over->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
             f.singleOn(over, "over");
             f.singleOn(f.addNode(f.scene, 5), "ui");
         },
         "over.began ui.began"},
        {"the deeper camera first, whatever the tree order",
         [](EventFixture& f) {
             // 255 is -1 and 254 is -2, so "field" at z 2 is served before "flat" at z 9.
             addCamera(f.scene, CameraFlag::USER2, 255);
             addCamera(f.scene, CameraFlag::USER1, 254);
             Node* flat = f.addNode(f.scene, 9);
             flat->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
             f.singleOn(flat, "flat");
             Node* field = f.addNode(f.scene, 2);
             field->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
             f.singleOn(field, "field");
         },
         "field.began flat.began"},
        {"a node drawn by two cameras is served once, in the deeper pass",
         [](EventFixture& f) {
             addCamera(f.scene, CameraFlag::USER1, 10);
             f.singleOn(f.addNode(f.scene, 9), "ui");
             Node* both = f.addNode(f.scene, 0);
             // Two bits in the mask put the node into two passes. It takes its place in the pass
             // served first, and the default camera's pass must not call it a second time.
             both->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1) |
                                 static_cast<unsigned short>(CameraFlag::DEFAULT));
             f.singleOn(both, "both");
         },
         "both.began ui.began"},
        {"a node no camera draws is not served",
         [](EventFixture& f) {
             Node* unseen = f.addNode(f.scene);
             // No camera in the scene carries this flag, so the node is in no pass and its
             // listener is skipped.
             unseen->setCameraMask(static_cast<unsigned short>(CameraFlag::USER3));
             f.singleOn(unseen, "unseen");
         },
         ""},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.build(*this);
        began(1);
        EXPECT_EQ(joined(), c.expected);
    }
}

TEST_F(DispatcherTest, CustomEventsReachTheirNameOnly) {
    std::vector<std::string> got;
    auto record = [&got](const char* who) {
        return [&got, who](EventCustom* event) {
            // Builds "who:event:payload", with "-" for an event sent without data. The user data
            // is an untyped pointer, so sender and listener must agree that it points to a
            // std::string.
            got.push_back(std::string(who) + ":" + event->getEventName() + ":" +
                          (event->getUserData() ? *static_cast<std::string*>(event->getUserData())
                                                : std::string("-")));
        };
    };
    dispatcher->addCustomEventListener(EVENT_RENDERER_RECREATED, record("a"));
    dispatcher->addCustomEventListener(EVENT_COME_TO_BACKGROUND, record("b"));
    auto* early = EventListenerCustom::create(EVENT_RENDERER_RECREATED, record("early"));
    dispatcher->addEventListenerWithFixedPriority(early, -1);
    singleFixed(1, "touch");

    std::string payload = "data";
    // The payload is a local passed by address. That is enough because the listeners run inside
    // this call. "early" comes first through its priority of -1, although it was registered last
    // of the custom ones.
    dispatcher->dispatchCustomEvent(EVENT_RENDERER_RECREATED, &payload);
    EXPECT_EQ(got, (std::vector<std::string>{"early:event_renderer_recreated:data",
                                             "a:event_renderer_recreated:data"}));

    // Removing the touch listeners keeps the custom ones.
    got.clear();
    dispatcher->removeEventListenersForType(EventListener::Type::TOUCH_ONE_BY_ONE);
    dispatcher->dispatchCustomEvent(EVENT_COME_TO_BACKGROUND);
    // Nobody listens for this name, so it passes without effect and the list below holds one
    // entry.
    dispatcher->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
    EXPECT_EQ(got, (std::vector<std::string>{"b:event_come_to_background:-"}));

    got.clear();
    // Works by name and takes both listeners of the event, the one with priority -1 included.
    dispatcher->removeCustomEventListeners(EVENT_RENDERER_RECREATED);
    dispatcher->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
    EXPECT_TRUE(got.empty());
    tap();
    // The log has been empty since the start of the test: the touch listener was not called for
    // custom events, and it was already removed when the tap came.
    EXPECT_EQ(joined(), "");
}

// The asset updater's listener is tied to the loading scene so: it hears its events only
// while that scene runs.
TEST_F(DispatcherTest, CustomListenersTiedToANodeHearOnlyWhileItRuns) {
    // Ties a custom listener to a node. It writes its name to the log, so send() returns the names
    // in the order they were called.
    auto customOn = [this](Node* node, const std::string& name) {
        auto* listener = EventListenerCustom::create(
            "updater", [this, name](EventCustom*) { log.push_back(name); });
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    };
    auto send = [this] {
        dispatcher->dispatchCustomEvent("updater");
        return take();
    };
    auto* early =
        EventListenerCustom::create("updater", [this](EventCustom*) { log.push_back("early"); });
    dispatcher->addEventListenerWithFixedPriority(early, -1);
    dispatcher->addCustomEventListener("updater", [this](EventCustom*) { log.push_back("late"); });

    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 5);
    customOn(back, "back");
    customOn(front, "front");
    // A node no camera draws still hears: cameras order only touches.
    Node* unseen = addNode(scene, 9);
    unseen->setCameraMask(static_cast<unsigned short>(CameraFlag::USER3));
    customOn(unseen, "unseen");
    // Custom events use the same three groups as touches: priority -1 first, then the nodes by z,
    // 9, 5, 0, then the listener added by name alone.
    EXPECT_EQ(send(), "early unseen front back late");

    // Holds the node while it is out of the tree. It is removed without clean-up, so its listener
    // falls silent and speaks again once the node is back.
    front->retain();
    front->removeFromParentAndCleanup(false);
    EXPECT_EQ(send(), "early unseen back late");
    scene->addChild(front, 5);
    EXPECT_EQ(send(), "early unseen front back late");
    front->release();

    // A scene on its way in hears nothing until it is the running one; the scene it
    // replaces stops hearing at the swap.
    Scene* next = Scene::create();
    customOn(addNode(next), "next");
    // Only announces the change. The swap takes place in the next frame, so the old scene's
    // listeners still answer the event sent in between.
    director->replaceScene(next);
    EXPECT_EQ(send(), "early unseen front back late");
    director->runFrame();
    EXPECT_EQ(send(), "early next late");

    // Removal with clean-up drops the listener for good.
    Node* gone = next->getChildren().at(0);
    gone->retain();
    gone->removeFromParent();
    next->addChild(gone);
    EXPECT_EQ(send(), "early late");
    gone->release();
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The order is worked out once and kept between events; every kind of change that can
// alter it must be seen by the next event, also within one frame's batch of touches.
TEST_F(DispatcherTest, TheKeptOrderFollowsEveryChangeBetweenEvents) {
    Node* a = addNode(scene, 0);
    Node* b = addNode(scene, 1);
    allOn(a, "a");
    allOn(b, "b");
    // Sends one touch down and up in the same delivery and returns who got the began, in order.
    const auto serve = [this]() {
        view->touchBegan(1, 100, 100);
        view->touchEnded(1, 100, 100);
        deliver();
        const std::string out = take();
        // Finds the second space and cuts there: "b.began[1] a.began[1] b.ended[1] a.ended[1]"
        // becomes "b.began[1] a.began[1]". This fits two listeners; with a third, its began call
        // would be cut off.
        return out.substr(0, out.find(" ", out.find(" ") + 1));  // the two began calls
    };
    EXPECT_EQ(serve(), "b.began[1] a.began[1]");
    // Nothing has changed since the call before, so this one is served from the kept order and
    // must agree with it.
    EXPECT_EQ(serve(), "b.began[1] a.began[1]");
    a->setLocalZOrder(2);
    EXPECT_EQ(serve(), "a.began[1] b.began[1]");
    // Global z 1 against 0 puts "b" in front again, although "a" has the higher local z.
    b->setGlobalZOrder(1.0f);
    EXPECT_EQ(serve(), "b.began[1] a.began[1]");
    b->setGlobalZOrder(0.0f);
    Node* front = addNode(scene, 5);
    allOn(front, "front");
    // The touch is left down while the front node goes away. Its end below must reach the two
    // remaining listeners in the right order and not the removed one.
    view->touchBegan(2, 100, 100);
    deliver();
    EXPECT_EQ(take(), "front.began[2] a.began[2] b.began[2]");
    front->removeFromParent();
    view->touchEnded(2, 100, 100);
    deliver();
    EXPECT_EQ(take(), "a.ended[2] b.ended[2]");
    // A camera of its own, drawn last, serves its nodes first.
    Camera* camera = Camera::createOrthographic(960, 540, -1024, 1024);
    camera->setCameraFlag(CameraFlag::USER1);
    // Depth 1 lies above the default camera, so "b" is served first in spite of its lower local z.
    // Changing the depth to -1 further down alters no node and no listener, yet it must turn the
    // order round too.
    camera->setDepth(1);
    scene->addChild(camera);
    b->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    EXPECT_EQ(serve(), "b.began[1] a.began[1]");
    camera->setDepth(-1);
    EXPECT_EQ(serve(), "a.began[1] b.began[1]");
}

}  // namespace
}  // namespace engine::testing
