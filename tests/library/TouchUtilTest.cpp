/*
 * Drives TouchUtil's listeners, hit tests, touch guard and dispatcher calls with simulated
 * touches, and compares what the callbacks wrote. The touch tests build boxes under the fixture's
 * scene, register listeners that push words such as "n.began" into the shared log, send phases by
 * touch id, and read the log back with take() as one string joined by spaces. Since take() also
 * empties the log, its place among the touches decides which phases an expectation covers. Table
 * tests call fresh() before each case, so that listeners or guard requests of one case cannot show
 * up in the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/TouchUtil.h"
#include "platform/engine/events/EventCustom.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Layer.h"
#include "tests/library/LibraryTestSupport.h"

using vexelLib::TouchUtil;

namespace {

// The casts cut off any fraction, so expected logs can be written with whole numbers: 150.0 prints
// as 150, not as 150.000000.
std::string at(const engine::Vec2& p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y)) + ")";
}

// The two add helpers register the same four phases in the two callback forms, so one touch script
// can be checked against both. The callbacks reach log through this and so depend on the fixture
// being alive.
class TouchUtilTest : public libtest::LibraryTest {
protected:
    // The location form, logging "<name>.<phase>(x,y)".
    void addLocationForm(engine::Node* node, const std::string& name, bool swallow = false,
                         bool fixed = false, int priority = 0) {
        // The name is copied into each callback because the listener runs long after this helper
        // has returned. The phase is kept as a bare pointer, which holds because the callers pass
        // string literals.
        auto rec = [this, name](const char* phase) {
            return [this, name, phase](const engine::Vec2& p) {
                log.push_back(name + "." + phase + at(p));
            };
        };
        TouchUtil::addEventListenerTouchOneByOne(node, rec("began"), rec("moved"), rec("ended"),
                                                 rec("cancelled"), swallow, fixed, priority);
    }
    // The no-argument form, logging "<name>.<phase>".
    void addPlainForm(engine::Node* node, const std::string& name, bool swallow = false,
                      bool fixed = false, int priority = 0) {
        auto rec = [this, name](const char* phase) {
            // Wrapping the lambda in PlainCallback gives the four arguments below the exact type
            // of the no-argument form, so the call resolves to that overload.
            return TouchUtil::PlainCallback(
                [this, name, phase] { log.push_back(name + "." + phase); });
        };
        TouchUtil::addEventListenerTouchOneByOne(node, rec("began"), rec("moved"), rec("ended"),
                                                 rec("cancelled"), swallow, fixed, priority);
    }

    // Looks among the direct children of the scene. The scene must not be null here, which is why
    // GuardCounting skips this check while no scene runs.
    bool hasGuardLayer() const {
        return scene->getChildByName(TouchUtil::TOUCH_GUARD_LAYER_NAME) != nullptr;
    }
};

// One touch script on a node at (100, 100) of size 100 x 100.
struct PhaseCase {
    const char* name;
    // Gets the fixture, to send touches, and the node under test, through which it can also reach
    // the parent and the scene.
    std::function<void(libtest::LibraryTest&, engine::Node*)> script;
    const char* location;  // expected log of the location form
    const char* plain;     // expected log of the no-argument form
};

// Each script runs once per callback form. Both forms must go through the same phases and differ
// only in whether the location is logged.
TEST_F(TouchUtilTest, HitTestedFormsPhaseByPhase) {
    using T = libtest::LibraryTest;
    const std::vector<PhaseCase> cases = {
        {"tap inside",
         [](T& t, engine::Node*) {
             t.began(1, 150, 150);
             t.ended(1, 150, 150);
         },
         "n.began(150,150) n.ended(150,150)", "n.began n.ended"},
        {"the edge is inside",
         [](T& t, engine::Node*) {
             // The node covers 100 to 200 on both axes, so these two points are opposite corners
             // of it. They pin the comparison as inclusive at the low and at the high end.
             t.began(1, 100, 200);
             t.ended(1, 200, 100);
         },
         "n.began(100,200) n.ended(200,100)", "n.began n.ended"},
        {"ended outside cancels",
         [](T& t, engine::Node*) {
             // The touch itself ends normally, but at 300 it is beyond the node's edge at 200. The
             // listener therefore reports cancelled instead of ended, still with the release
             // location.
             t.began(1, 150, 150);
             t.ended(1, 300, 300);
         },
         "n.began(150,150) n.cancelled(300,300)", "n.began n.cancelled"},
        {"moves outside call nothing, back inside again",
         [](T& t, engine::Node*) {
             t.began(1, 150, 150);
             t.moved(1, 160, 150);
             // At x 250 the touch has left the node, so this move is not logged. The claim made at
             // began stays, and the move to 170 is reported again without a new began.
             t.moved(1, 250, 150);
             t.moved(1, 170, 150);
             t.ended(1, 170, 150);
         },
         "n.began(150,150) n.moved(160,150) n.moved(170,150) n.ended(170,150)",
         "n.began n.moved n.moved n.ended"},
        {"a system cancel",
         [](T& t, engine::Node*) {
             t.began(1, 150, 150);
             t.cancelled(1, 150, 150);
         },
         "n.began(150,150) n.cancelled(150,150)", "n.began n.cancelled"},
        {"began outside: no phase at all",
         [](T& t, engine::Node*) {
             // One unit left of the edge is enough to refuse the touch. A refused began gives up
             // the whole touch, so the later phases log nothing although they lie inside.
             t.began(1, 99, 150);
             t.moved(1, 150, 150);
             t.ended(1, 150, 150);
         },
         "", ""},
        {"hidden node",
         [](T& t, engine::Node* n) {
             // Visibility is part of the hit test at began. This case and the next two hide the
             // node, its parent and the scene in turn, so each level of the chain is shown to
             // block by itself.
             n->setVisible(false);
             t.began(1, 150, 150);
         },
         "", ""},
        {"hidden parent",
         [](T& t, engine::Node* n) {
             n->getParent()->setVisible(false);
             t.began(1, 150, 150);
         },
         "", ""},
        {"hidden scene",
         [](T& t, engine::Node* n) {
             n->getScene()->setVisible(false);
             t.began(1, 150, 150);
         },
         "", ""},
        {"hiding an ancestor after began keeps the phases",
         [](T& t, engine::Node* n) {
             // Unlike the position, visibility is looked at only when the touch begins. A claimed
             // touch runs on to ended even if the node disappears from view meanwhile.
             t.began(1, 150, 150), n->getParent()->setVisible(false);
             t.moved(1, 160, 160);
             t.ended(1, 160, 160);
         },
         "n.began(150,150) n.moved(160,160) n.ended(160,160)", "n.began n.moved n.ended"},
    };
    for (bool plain : {false, true}) {
        for (const PhaseCase& c : cases) {
            fresh();
            // The parent exists so that a script can hide an ancestor other than the scene. Its
            // size of zero does not limit the child's touch area, which stays at 100 to 200.
            engine::Node* parent = box(scene, 0, 0, 0, 0);
            engine::Node* node = box(parent, 100, 100, 100, 100);
            if (plain) {
                addPlainForm(node, "n");
            } else {
                addLocationForm(node, "n");
            }
            c.script(*this, node);
            EXPECT_EQ(take(), plain ? c.plain : c.location)
                << c.name << (plain ? " (no-argument)" : "");
        }
    }
}

// Touch 1 lies in both boxes and is taken by the front one, whose callbacks are all empty, so the
// back one hears nothing. Touch 2 at (300,300) misses the front box, which ends at 200, and
// reaches the back.
TEST_F(TouchUtilTest, AHitClaimsEvenWithoutCallbacksAndSwallows) {
    engine::Node* back = box(scene, 0, 0, 960, 540);
    addPlainForm(back, "back");
    engine::Node* front = box(scene, 100, 100, 100, 100);
    // The first argument is spelled out as PlainCallback to choose the overload, since a bare {}
    // would not tell the two forms apart. The last argument turns swallowing on.
    TouchUtil::addEventListenerTouchOneByOne(front, TouchUtil::PlainCallback(), {}, {}, {}, true);
    began(1, 150, 150);
    ended(1, 150, 150);
    EXPECT_EQ(take(), "");
    began(2, 300, 300);
    ended(2, 300, 300);
    EXPECT_EQ(take(), "back.began back.ended");
}

// The global rectangle is the node's own bounding box, with its own scale and anchor, moved by the
// offsets of its ancestors. An ancestor's scale has no part in it.
TEST_F(TouchUtilTest, GlobalRectTakesOnlyTheAncestorsTranslations) {
    struct Case {
        const char* name;
        // Takes the scene as an argument because the table is filled before fresh() runs. Returns
        // the node to measure, which may be null.
        std::function<engine::Node*(engine::Scene*)> build;
        engine::Rect expected;
    };
    const std::vector<Case> cases = {
        {"no node", [](engine::Scene*) { return static_cast<engine::Node*>(nullptr); },
         engine::Rect()},
        {"scaled parent changes neither size nor offset",
         [](engine::Scene* s) {
             // The offset is 100 + 10 = 110 and the size stays 50. If the parent's scale counted,
             // the result would be 120 and 100.
             engine::Node* parent = engine::Node::create();
             parent->setPosition(100, 100);
             parent->setScale(2);
             s->addChild(parent);
             engine::Node* child = engine::Node::create();
             child->setContentSize({50, 50});
             child->setPosition(10, 10);
             parent->addChild(child);
             return child;
         },
         engine::Rect(110, 110, 50, 50)},
        {"a parent's anchor offset is taken off",
         [](engine::Scene* s) {
             // The parent's lower left corner is at 480 - 0.5 * 200 = 380 and 270 - 0.5 * 100 =
             // 220. The child sits there at position zero, and half its own size of 20 comes off
             // as well, giving 370 and 210.
             engine::Node* parent = engine::Node::create();
             parent->setContentSize({200, 100});
             parent->setAnchorPoint({0.5f, 0.5f});
             parent->setPosition(480, 270);
             s->addChild(parent);
             engine::Node* child = engine::Node::create();
             child->setContentSize({20, 20});
             child->setAnchorPoint({0.5f, 0.5f});
             parent->addChild(child);
             return child;
         },
         engine::Rect(370, 210, 20, 20)},
        {"a layer parent ignores its anchor",
         [](engine::Scene* s) {
             // The offsets simply add up, 30 + 5 = 35 and 40 + 5 = 45. No share of the layer's
             // size is taken off, in contrast to the plain node parent above.
             engine::Layer* layer = engine::Layer::create();
             layer->setPosition(30, 40);
             s->addChild(layer);
             engine::Node* child = engine::Node::create();
             child->setContentSize({10, 10});
             child->setPosition(5, 5);
             layer->addChild(child);
             return child;
         },
         engine::Rect(35, 45, 10, 10)},
        {"the node's own scale counts",
         [](engine::Scene* s) {
             // The size becomes 10 * 2 = 20. The centre stays on the position, so the corner is at
             // 100 - 20 / 2 = 90.
             engine::Node* child = engine::Node::create();
             child->setContentSize({10, 10});
             child->setAnchorPoint({0.5f, 0.5f});
             child->setPosition(100, 100);
             child->setScale(2);
             s->addChild(child);
             return child;
         },
         engine::Rect(90, 90, 20, 20)},
    };
    for (const Case& c : cases) {
        fresh();
        const engine::Rect rect = TouchUtil::getGlobalBoundingRect(c.build(scene));
        EXPECT_EQ(rect, c.expected) << c.name << ": " << rect.origin.x << "," << rect.origin.y
                                    << " " << rect.size.width << "x" << rect.size.height;
    }
}

// The child is drawn from 100 + 2 * 10 = 120 to 220, but tested from 100 + 10 = 110 to 160. The
// point 170 lies only in the drawn area and 155 in both, so the two touches tell the rectangles
// apart.
TEST_F(TouchUtilTest, AScaledParentHitTestsAtTheUnscaledOffset) {
    engine::Node* parent = box(scene, 100, 100, 0, 0);
    parent->setScale(2);
    engine::Node* child = box(parent, 10, 10, 50, 50);
    addPlainForm(child, "c");
    began(1, 170, 170);
    ended(1, 170, 170);  // on the drawn child, outside the tested rectangle
    EXPECT_EQ(take(), "");
    began(2, 155, 155);
    ended(2, 155, 155);
    EXPECT_EQ(take(), "c.began c.ended");
}

// The scene graph listeners come front to back, child before parent, and the fixed ones follow by
// rising priority. "second" is registered before "first" to show that the number decides and not
// the order of registration.
TEST_F(TouchUtilTest, FixedOrderListenersComeAfterTheSceneGraphAndOutliveRemovalByNode) {
    engine::Node* node = box(scene, 100, 100, 100, 100);
    engine::Node* child = box(node, 0, 0, 100, 100);
    addPlainForm(node, "second", false, true, 2);
    addPlainForm(node, "first", false, true, 1);
    addPlainForm(node, "graph");
    addPlainForm(child, "child");
    began(1, 150, 150);
    ended(1, 150, 150);
    EXPECT_EQ(take(),
              "child.began graph.began first.began second.began child.ended graph.ended "
              "first.ended second.ended");
    // Takes away only the scene graph listener of this very node. The child's listener stays, and
    // so do the two fixed ones, although they were registered with the same node.
    TouchUtil::removeEventListener(node);
    began(2, 150, 150);
    ended(2, 150, 150);
    EXPECT_EQ(take(), "child.began first.began second.began child.ended first.ended second.ended");
    // Hit tests still use the node.
    began(3, 300, 300);
    ended(3, 300, 300);
    EXPECT_EQ(take(), "");
    // This call does reach the fixed listeners too, so a touch inside both boxes is now silent.
    TouchUtil::removeAllEventListener();
    began(4, 150, 150);
    ended(4, 150, 150);
    EXPECT_EQ(take(), "");
}

// The holder is created after the back box and so is asked first. Whether the back box logs
// anything then shows if the touch was claimed and swallowed.
TEST_F(TouchUtilTest, AllAreaForm) {
    struct Case {
        const char* name;
        bool withBegan;
        // What the began callback returns. It has no effect when withBegan is false, because then
        // there is no callback to return it.
        bool claims;
        bool swallow;
        const char* expected;
    };
    // Swallowing needs a claim: in the last case swallow is true, but began returns false, so the
    // back box gets the whole touch. In the first case the missing callback counts as a claim, and
    // the back box gets nothing.
    const std::vector<Case> cases = {
        {"no began callback claims and swallows everything", false, false, true,
         "all.ended(900,10)"},
        {"a began that claims, not swallowing", true, true, false,
         "all.began(900,10) back.began all.ended(900,10) back.ended"},
        {"a began that refuses gets no further phase", true, false, true,
         "all.began(900,10) back.began back.ended"},
    };
    for (const Case& c : cases) {
        fresh();
        engine::Node* back = box(scene, 0, 0, 960, 540);
        addPlainForm(back, "back");
        engine::Node* holder = box(scene, 0, 0, 1, 1);  // tiny: nothing is hit-tested
        TouchUtil::ClaimCallback began;
        if (c.withBegan) {
            // The flag is copied out of the case, so the stored callback does not refer to the
            // loop variable.
            began = [this, claims = c.claims](const engine::Vec2& p) {
                log.push_back("all.began" + at(p));
                return claims;
            };
        }
        TouchUtil::addEventListenerTouchOneByOneAllArea(
            holder, began, {},
            [this](const engine::Vec2& p) { log.push_back("all.ended" + at(p)); }, {}, c.swallow);
        // The local callback named began hides the fixture's method of that name, so the call has
        // to go through this.
        this->began(1, 900, 10);
        ended(1, 900, 10);
        EXPECT_EQ(take(), c.expected) << c.name;
    }
}

// With a fixed priority the all-area form needs no node, hence the null. Although registered for
// the whole window, it is served after the scene graph listener, which claims without swallowing
// and so lets the touch through.
TEST_F(TouchUtilTest, AllAreaFormInFixedOrderIsServedByPriority) {
    engine::Node* node = box(scene, 0, 0, 960, 540);
    addPlainForm(node, "graph");
    TouchUtil::addEventListenerTouchOneByOneAllArea(
        nullptr,
        [this](const engine::Vec2&) {
            log.push_back("fixed.began");
            return true;
        },
        {}, {}, {}, false, true, 1);
    began(1, 10, 10);
    EXPECT_EQ(take(), "graph.began fixed.began");
}

// The node is a single unit in size and the touches are far away from it, so this form does no hit
// test.
TEST_F(TouchUtilTest, MultiTouchFormGetsTheEventsTouches) {
    engine::Node* node = box(scene, 0, 0, 1, 1);
    auto rec = [this](const char* phase) {
        return [this, phase](const std::vector<engine::Touch*>& touches) {
            std::string ids;
            // Ids are written side by side, so an event with both touches would read "began[12]".
            // The expected log shows that the two touches arrive in separate events even though
            // they were buffered together.
            for (engine::Touch* t : touches) ids += std::to_string(t->getId());
            log.push_back(std::string(phase) + "[" + ids + "]");
        };
    };
    TouchUtil::addEventListenerTouchAllAtOneceAllArea(node, rec("began"), rec("moved"),
                                                      rec("ended"), rec("cancelled"));
    view->touchBegan(1, 500, 500);
    view->touchBegan(2, 10, 10);
    // The two touches above went to the view directly and are only buffered. This call has to come
    // before the later phases, which need touches that have begun.
    view->deliverBufferedTouches();
    moved(1, 400, 400);
    ended(2, 10, 10);
    cancelled(1, 400, 400);
    EXPECT_EQ(take(), "began[1] began[2] moved[1] ended[2] cancelled[1]");
}

// The request count and the guard layer are separate things. The count outlives a change of scene,
// while the layer belongs to the scene in which a push created it.
TEST_F(TouchUtilTest, GuardCounting) {
    enum Op { PUSH, POP, RESET, RUN_NEW_SCENE, STOP_SCENE };
    struct Step {
        Op op;
        int count;
        // Whether the scene should hold a guard layer after the step. It is not looked at while
        // there is no scene.
        bool layer;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the case without a scene, the first push raises the count to 1 but has nowhere to put a
    // layer. Running a scene does not make up for that, and only the next push, at count 2, adds
    // the layer.
    const std::vector<Case> cases = {
        {"two pushes, two pops",
         {{PUSH, 1, true}, {PUSH, 2, true}, {POP, 1, true}, {POP, 0, false}}},
        {"a pop at zero stays at zero", {{POP, 0, false}, {PUSH, 1, true}, {POP, 0, false}}},
        {"reset drops every request", {{PUSH, 1, true}, {PUSH, 2, true}, {RESET, 0, false}}},
        {"without a scene only the count moves",
         {{STOP_SCENE, 0, false}, {PUSH, 1, false}, {RUN_NEW_SCENE, 1, false}, {PUSH, 2, true}}},
        {"a new scene has no guard until the next push",
         {{PUSH, 1, true}, {RUN_NEW_SCENE, 1, false}, {POP, 0, false}, {PUSH, 1, true}}},
    };
    for (const Case& c : cases) {
        fresh();
        int index = 0;
        for (const Step& step : c.steps) {
            switch (step.op) {
                case PUSH:
                    TouchUtil::pushTouchGuard();
                    break;
                case POP:
                    TouchUtil::popTouchGuard();
                    break;
                case RESET:
                    TouchUtil::resetTouchGuard();
                    break;
                case RUN_NEW_SCENE:
                    scene = engine::Scene::create();
                    director->replaceScene(scene);
                    // The frame lets the replacement take effect before the checks below look at
                    // the count and the new scene.
                    frames(1);
                    break;
                case STOP_SCENE:
                    // After the reset the frame interval is set again for the steps that run
                    // frames later. The scene pointer is cleared because its scene no longer runs,
                    // and that also switches off the layer check.
                    engine::Director::resetForTests();
                    director->setAnimationInterval(libtest::FRAME);
                    scene = nullptr;
                    break;
            }
            EXPECT_EQ(TouchUtil::getTouchGuardCount(), step.count) << c.name << " step " << index;
            if (scene) {
                EXPECT_EQ(hasGuardLayer(), step.layer) << c.name << " step " << index;
            }
            ++index;
        }
    }
}

// The other child has a high local order of 1000, so the guard is last in the list only if its own
// order is higher still. Its order is the largest value a 32-bit int can hold.
TEST_F(TouchUtilTest, GuardLayerIsOneWindowSizedFrontChild) {
    box(scene, 0, 0, 10, 10)->setLocalZOrder(1000);
    TouchUtil::pushTouchGuard();
    TouchUtil::pushTouchGuard();
    int guards = 0;
    // The comparison adds 1 for each match, so two pushes that made two layers would give 2.
    for (engine::Node* child : scene->getChildren())
        guards += child->getName() == TouchUtil::TOUCH_GUARD_LAYER_NAME;
    EXPECT_EQ(guards, 1);
    engine::Node* guard = scene->getChildren().back();
    EXPECT_EQ(guard->getName(), "TouchGuard");
    EXPECT_EQ(guard->getLocalZOrder(), 2147483647);
    EXPECT_EQ(TouchUtil::getGlobalBoundingRect(guard), engine::Rect(0, 0, 960, 540));
}

// Touch 1 was claimed before the push and keeps its moved and ended phases. Touch 2 begins under
// the guard, so neither its began nor its ended arrives. The fixed listener is blocked too,
// because the guard in the scene graph gets the touch before it.
TEST_F(TouchUtilTest, GuardBlocksNewTouchesButNotOnesAlreadyClaimed) {
    engine::Node* node = box(scene, 0, 0, 960, 540);
    addPlainForm(node, "node");
    addPlainForm(node, "fixed", false, true, 1);
    began(1, 100, 100);
    EXPECT_EQ(take(), "node.began fixed.began");
    TouchUtil::pushTouchGuard();
    began(2, 200, 200);
    moved(1, 110, 110);
    ended(2, 200, 200);
    ended(1, 120, 120);
    EXPECT_EQ(take(), "node.moved fixed.moved node.ended fixed.ended");
    TouchUtil::popTouchGuard();
    began(3, 100, 100);
    EXPECT_EQ(take(), "node.began fixed.began");
}

// Removing all listeners takes the guard's listener as well but leaves its layer and the count in
// place. The second push finds the layer, adds nothing to it and only raises the count to 2, so
// touches keep passing.
TEST_F(TouchUtilTest, RemovingAllListenersDisarmsTheGuardForGood) {
    TouchUtil::pushTouchGuard();
    TouchUtil::removeAllEventListener();
    engine::Node* node = box(scene, 0, 0, 960, 540);
    addPlainForm(node, "node");
    began(1, 100, 100);
    ended(1, 100, 100);
    EXPECT_EQ(take(), "node.began node.ended");
    EXPECT_TRUE(hasGuardLayer());
    TouchUtil::pushTouchGuard();
    began(2, 100, 100);
    ended(2, 100, 100);
    EXPECT_EQ(take(), "node.began node.ended");
    EXPECT_EQ(TouchUtil::getTouchGuardCount(), 2);
}

// A touch sent while the dispatcher is off is lost and not delivered later: after switching it on,
// only touch 2 is in the log.
TEST_F(TouchUtilTest, DispatcherSwitch) {
    engine::Node* node = box(scene, 0, 0, 960, 540);
    addPlainForm(node, "node");
    TouchUtil::disableEventDispatcher();
    began(1, 100, 100);
    ended(1, 100, 100);
    EXPECT_EQ(take(), "");
    TouchUtil::enableEventDispatcher();
    began(2, 100, 100);
    ended(2, 100, 100);
    EXPECT_EQ(take(), "node.began node.ended");
}

// The tree has a root, two children and one grandchild, so the single "ping" listener is called 1
// + 2 + 1 = 4 times. A null root dispatches nothing and leaves the count at 4.
TEST_F(TouchUtilTest, DispatchEventRecursiveDispatchesOncePerNode) {
    engine::Node* root = box(scene, 0, 0, 1, 1);
    box(root, 0, 0, 1, 1);
    box(box(root, 0, 0, 1, 1), 0, 0, 1, 1);
    int heard = 0;
    director->getEventDispatcher()->addCustomEventListener(
        "ping", [&heard](engine::EventCustom*) { ++heard; });
    engine::EventCustom event("ping");
    TouchUtil::dispatchEventRecursive(root, &event);
    EXPECT_EQ(heard, 4);
    TouchUtil::dispatchEventRecursive(nullptr, &event);
    EXPECT_EQ(heard, 4);
}

// The answer comes from the node and its ancestors up to the scene. The child's own flag stays
// true throughout, and hiding the parent does not affect the scene above it.
TEST_F(TouchUtilTest, VisibilityChain) {
    engine::Node* parent = box(scene, 0, 0, 1, 1);
    engine::Node* child = box(parent, 0, 0, 1, 1);
    EXPECT_TRUE(TouchUtil::isVisibleRecursive(child));
    scene->setVisible(false);
    EXPECT_FALSE(TouchUtil::isVisibleRecursive(child));
    scene->setVisible(true);
    parent->setVisible(false);
    EXPECT_FALSE(TouchUtil::isVisibleRecursive(child));
    EXPECT_TRUE(TouchUtil::isVisibleRecursive(scene));
}

}  // namespace
