/*
 * Gives touch tests a running scene, a view and one shared log, with helpers that build logging
 * listeners and inject touches. A touch goes into the view's buffer and is delivered by the same
 * helper call, so a test can compare the log right after it. The handlers capture the fixture's
 * this pointer and write to its log, so no listener may fire once the fixture is gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchAllAtOnce.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/EventTouch.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/Scene.h"

namespace engine::testing {

// How a test one-by-one listener answers began.
struct Single {
    // The value onTouchBegan returns. It is the first field, so Single{true} claims without
    // swallowing.
    bool claims = false;
    bool swallows = false;
};

// A running scene, the director's view and dispatcher, and a log of handler calls
// ("name.phase", all-at-once ones as "name.phase[ids]").
class EventFixture : public ::testing::Test {
public:
    void SetUp() override { fresh(); }
    void TearDown() override {
        Director::getInstance()->setOpenGLView(nullptr);
        Director::resetForTests();
    }

    // Back to an empty running scene (for tables that run several cases in one test).
    void fresh() {
        // The view is detached while the old director is still current. After the reset the
        // director, view, dispatcher and scene pointers are all set again, so pointers a test kept
        // from an earlier case must not be used.
        Director::getInstance()->setOpenGLView(nullptr);
        Director::resetForTests();
        director = Director::getInstance();
        view = new GLView();
        director->setOpenGLView(view);
        dispatcher = director->getEventDispatcher();
        scene = Scene::create();
        director->runWithScene(scene);
        // Runs before the log is cleared, so nothing the scene's start triggers counts in a test.
        director->runFrame();
        log.clear();
    }

    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Only builds the listener; singleOn and singleFixed also register it. The claims flag is
    // copied into the handler, so a later change to the Single has no effect.
    EventListenerTouchOneByOne* single(const std::string& name, Single how = {}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(how.swallows);
        const bool claims = how.claims;
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ".began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            log.push_back(name + ".cancelled");
        };
        return listener;
    }
    EventListenerTouchOneByOne* singleOn(Node* node, const std::string& name, Single how = {}) {
        auto* listener = single(name, how);
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    EventListenerTouchOneByOne* singleFixed(int priority, const std::string& name,
                                            Single how = {}) {
        auto* listener = single(name, how);
        // A refused registration fails the test, but the listener is still returned.
        EXPECT_TRUE(dispatcher->addEventListenerWithFixedPriority(listener, priority));
        return listener;
    }
    EventListenerTouchAllAtOnce* allOn(Node* node, const std::string& name) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // Makes one handler per phase. The phase is kept as a bare pointer, which holds because
        // the callers pass string literals. Touches 1 and 2 beginning together on "all" give the
        // single entry "all.began[1,2]".
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string ids;
                for (Touch* touch : touches)
                    ids += (ids.empty() ? "" : ",") + std::to_string(touch->getId());
                log.push_back(name + "." + phase + "[" + ids + "]");
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Injects and delivers at once, as a frame's first step would.
    void began(int id, float x = 100, float y = 100) {
        view->touchBegan(id, x, y);
        deliver();
    }
    void moved(int id, float x = 110, float y = 100) {
        view->touchMoved(id, x, y);
        deliver();
    }
    void ended(int id, float x = 110, float y = 100) {
        view->touchEnded(id, x, y);
        deliver();
    }
    void cancelled(int id, float x = 110, float y = 100) {
        view->touchCancelled(id, x, y);
        deliver();
    }
    // With the default positions a tap begins at x 100 and ends at x 110, with no move injected
    // between.
    void tap(int id = 1) {
        began(id);
        ended(id);
    }
    void deliver() { view->deliverBufferedTouches(); }

    std::string joined() const {
        // The space goes only before the second and later entries: "a.began" and "a.ended" become
        // "a.began a.ended", and an empty log gives empty text.
        std::string out;
        for (const std::string& entry : log) out += (out.empty() ? "" : " ") + entry;
        return out;
    }
    // The log so far, then cleared.
    std::string take() {
        // Lets a test check its steps in turn, as each call returns only what was logged since the
        // last one.
        std::string out = joined();
        log.clear();
        return out;
    }

    Director* director = nullptr;
    GLView* view = nullptr;
    EventDispatcher* dispatcher = nullptr;
    Scene* scene = nullptr;
    std::vector<std::string> log;
    // For tables whose hooks act on the listener under test.
    EventListenerTouchOneByOne* frontListener = nullptr;
};

}  // namespace engine::testing
