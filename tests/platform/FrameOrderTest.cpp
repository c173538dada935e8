/*
 * Fixes the order of the steps in one director frame and how frames move the virtual clock. The
 * main test puts a logger into each step it covers and compares the log with an exact list, so a
 * step that is added, lost or moved fails it. The other tests cover a stopped director and the
 * frame interval.
 */
#include <gtest/gtest.h>

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/base/VirtualClock.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/nodes/Layer.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

class LoggingAction : public ActionInterval {
public:
    static LoggingAction* create(Log* log) {
        auto* action = new LoggingAction();
        // Ten seconds is far more than the few frames of 1/60 second run here, so the action can't
        // finish and drop out of the log.
        action->initWithDuration(10.0f);
        action->_log = log;
        action->autorelease();
        return action;
    }
    void update(float) override { _log->push_back("action"); }

private:
    Log* _log = nullptr;
};

// Logs from its destructor. It is autoreleased with no other owner, so "pool" marks the moment the
// autorelease pool is emptied. The log must outlive it.
class PoolWitness : public Ref {
public:
    explicit PoolWitness(Log* log) : _log(log) {}
    ~PoolWitness() override { _log->push_back("pool"); }

private:
    Log* _log;
};

using FrameOrderTest = EngineTest;

TEST_F(FrameOrderTest, OneFrameRunsItsStepsInOrder) {
    director()->setOpenGLView(new GLView());
    Scene* scene = runScene();

    Layer* touchable = Layer::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("touch");
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, touchable);
    scene->addChild(touchable);

    RecordingNode* node = RecordingNode::create("node", &log);
    scene->addChild(node);
    node->runAction(LoggingAction::create(&log));
    node->scheduleUpdate();
    node->schedule([&](float) { log.push_back("timer"); }, 0.0f, "every frame");
    director()->runFrame();  // the action's elapsed-0 step and the first timer run
    // Drops the entries of the set-up frame, so the comparison covers one frame only.
    log.clear();

    Scene* next = Scene::create();
    RecordingNode* arriving = RecordingNode::create("next", &log);
    arriving->setLogDraws(true);
    next->addChild(arriving);
    // The switch waits for the next frame: the old node still gets its action, update and timer
    // there before it exits, and the new scene is the one drawn.
    director()->replaceScene(next);

    // The touch is only buffered here; its handler runs as the first step of the frame.
    director()->getOpenGLView()->touchBegan(1, 100, 100);
    MainThreadQueue::getInstance().post([&] { log.push_back("queue"); });
    director()->addAfterDrawCallback([&] { log.push_back("capture"); });
    (new PoolWitness(&log))->autorelease();
    double before = VirtualClock::now();

    director()->runFrame();

    EXPECT_EQ(
        log, (Log{"touch", "queue", "action", "node:update", "timer", "node:exitStart", "node:exit",
                  "node:cleanup", "next:enter", "next:enterDone", "next:draw", "capture", "pool"}));
    EXPECT_DOUBLE_EQ(VirtualClock::now() - before, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), static_cast<float>(1.0 / 60.0));
}

TEST_F(FrameOrderTest, StoppedAnimationRunsNothingAndKeepsTime) {
    Scene* scene = runScene();
    RecordingNode* node = RecordingNode::create("node", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    // Entering the scene may already have logged, and the check below needs an empty log.
    log.clear();
    director()->stopAnimation();
    double before = VirtualClock::now();
    uint64_t frames = director()->getTotalFrames();
    director()->runFrames(5);
    EXPECT_TRUE(log.empty());
    // Exact equality is right for these doubles, because a stopped director must not advance the
    // clock at all.
    EXPECT_EQ(VirtualClock::now(), before);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    director()->startAnimation();
    director()->runFrames(2);
    // Two frames give exactly two updates, so the five frames asked for while stopped are not made
    // up later.
    EXPECT_EQ(log, (Log{"node:update", "node:update"}));
}

TEST_F(FrameOrderTest, AnimationIntervalSetsTheFrameTime) {
    director()->setAnimationInterval(1.0 / 240.0);
    director()->runFrames(240);
    // 240 frames of 1/240 second add up to one second; the tolerance absorbs rounding in the
    // repeated sum.
    EXPECT_NEAR(VirtualClock::now(), 1.0, 1e-9);
    director()->setAnimationInterval(0.0);  // ignored
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 240.0);
    EXPECT_EQ(director()->getWinSize(), Size(960, 540));
    EXPECT_EQ(director()->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
}

}  // namespace
}  // namespace engine::testing
