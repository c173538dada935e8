/*
 * Checks the order in which nodes and scenes are told to enter, finish entering, start to exit,
 * exit and clean up. The tests build small trees of recording nodes that write to one shared log,
 * step the director frame by frame and compare the log with an expected sequence. The log is
 * cleared between phases so that a comparison starts from a known point. The last test puts a
 * transition scene between two ordinary scenes and checks who enters and exits whom.
 */
#include <gtest/gtest.h>

#include "platform/engine/actions/ActionInterval.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

using LifecycleTest = EngineTest;

// The prefix goes in front of both node names, so two scenes can share one log and still be told
// apart: "new " gives "new parent" and "new child".
Scene* sceneWith(Log* log, const std::string& prefix) {
    Scene* scene = Scene::create();
    Node* parent = RecordingNode::create(prefix + "parent", log);
    parent->addChild(RecordingNode::create(prefix + "child", log));
    scene->addChild(parent);
    return scene;
}

TEST_F(LifecycleTest, EnterAndExitPropagateParentFirst) {
    Scene* first = sceneWith(&log, "");
    director()->runWithScene(first);
    EXPECT_TRUE(log.empty());  // scenes change at the next frame
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->runFrame();
    EXPECT_EQ(log, (Log{"parent:enter", "child:enter", "parent:enterDone", "child:enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->getChildByName("parent")->isRunning());

    log.clear();
    // The old tree has to finish its exit and clean-up calls before the new tree gets its first
    // enter, which is why both write to the same log.
    director()->replaceScene(sceneWith(&log, "new "));
    director()->runFrame();
    EXPECT_EQ(log, (Log{"parent:exitStart", "child:exitStart", "parent:exit", "child:exit",
                        "parent:cleanup", "child:cleanup", "new parent:enter", "new child:enter",
                        "new parent:enterDone", "new child:enterDone"}));
}

TEST_F(LifecycleTest, AddingToAndRemovingFromARunningTree) {
    Scene* scene = runScene();
    Node* node = RecordingNode::create("node", &log);
    node->addChild(RecordingNode::create("child", &log));
    EXPECT_FALSE(node->isRunning());
    scene->addChild(node);
    EXPECT_EQ(log, (Log{"node:enter", "child:enter", "node:enterDone", "child:enterDone"}));
    EXPECT_TRUE(node->isRunning());

    log.clear();
    // This reference keeps the node alive while it has no parent, so that it can be added again
    // below.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (Log{"node:exitStart", "child:exitStart", "node:exit", "child:exit"}));
    EXPECT_FALSE(node->isRunning());
    log.clear();
    // A node removed without clean-up enters again with the same calls as the first time. The
    // plain removal that follows cleans up as well, after the exit calls.
    scene->addChild(node);
    node->removeFromParent();
    EXPECT_EQ(log, (Log{"node:enter", "child:enter", "node:enterDone", "child:enterDone",
                        "node:exitStart", "child:exitStart", "node:exit", "child:exit",
                        "node:cleanup", "child:cleanup"}));
    node->release();
}

TEST_F(LifecycleTest, ActionsAndUpdatesWaitUntilTheNodeRuns) {
    Scene* scene = runScene();
    RecordingNode* node = RecordingNode::create("node", &log);
    node->retain();
    // Without a running parent the action and the update are registered but held back, so ten
    // frames neither move the node nor log an update.
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->scheduleUpdate();
    director()->runFrames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_TRUE(log.empty());

    scene->addChild(node);
    // Adding to a running scene logs the enter calls at once; clearing them leaves just the
    // updates to compare.
    log.clear();
    director()->runFrames(2);  // the first step at elapsed 0, then one frame of motion
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
    EXPECT_EQ(log, (Log{"node:update", "node:update"}));

    node->removeFromParentAndCleanup(false);  // paused again, not stopped
    director()->runFrames(5);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->release();
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The seam for scene transitions: it holds the outgoing scene, enters the incoming one
// itself, and hands over to it.
class HandOverScene : public Scene {
public:
    static HandOverScene* create(Scene* incoming, Log* log) {
        auto* scene = new HandOverScene();
        scene->init();
        scene->_incoming = incoming;
        // Balanced by the release in the destructor. It keeps the incoming scene alive until the
        // director is given it.
        incoming->retain();
        scene->_log = log;
        scene->autorelease();
        return scene;
    }
    ~HandOverScene() override { _incoming->release(); }
    bool isTransitionScene() const override { return true; }
    void onEnter() override {
        _log->push_back("transition:enter");
        Scene::onEnter();
        // Entered by hand, and without the enterDone calls, so the log stops at the enter calls.
        _incoming->onEnter();
    }
    void onExit() override {
        _log->push_back("transition:exit");
        // The incoming scene is not told to exit here, so it is still running when the director
        // takes it over.
        Scene::onExit();
    }

private:
    Scene* _incoming = nullptr;
    Log* _log = nullptr;
};

TEST_F(LifecycleTest, TransitionScenesTakeOverBothEnds) {
    Scene* outgoing = sceneWith(&log, "old ");
    director()->runWithScene(outgoing);
    director()->runFrame();
    Scene* incoming = sceneWith(&log, "new ");
    log.clear();
    director()->replaceScene(HandOverScene::create(incoming, &log));
    director()->runFrame();
    // The outgoing scene is left to the transition; the transition enters the incoming one.
    EXPECT_EQ(log, (Log{"transition:enter", "new parent:enter", "new child:enter"}));

    log.clear();
    director()->replaceScene(incoming);
    director()->runFrame();
    EXPECT_EQ(log, (Log{"transition:exit"}));  // the incoming scene is not entered twice
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(incoming->getChildByName("new parent")->isRunning());

    // Replacing with the running scene is no change at all.
    log.clear();
    director()->replaceScene(incoming);
    director()->runFrame();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::testing
