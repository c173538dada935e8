/*
 * Checks when the scheduler calls per-frame updates and timers, and what happens when those calls
 * change the schedule or the scene. Time passes only through the frames that a test runs, 60 to
 * the second, so each expected moment is an exact frame number. Nodes, a plain object and
 * callbacks record their calls in a log or a counter, which is compared afterwards. Targets have
 * to be kept alive for the test, by the scene or by a reference of its own.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Scheduler.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

using SchedulerTest = EngineTest;

// A scheduler target that is not a node (the application object is one).
struct Ticker {
    Log* log;
    void update(float) { log->push_back("ticker"); }
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    Scene* scene = runScene();
    struct Entry {
        const char* name;
        int priority;
    };
    const Entry entries[] = {{"late", 5}, {"firstZero", 0}, {"early", -1}, {"secondZero", 0}};
    for (const Entry& e : entries) {
        RecordingNode* node = RecordingNode::create(e.name, &log);
        scene->addChild(node);
        node->scheduleUpdateWithPriority(e.priority);
    }
    Ticker ticker{&log};
    director()->getScheduler()->scheduleUpdate(&ticker, 0, false);
    // Drops whatever the set-up recorded, so that the log holds this frame alone.
    log.clear();
    director()->runFrame();
    // Lower priorities run first. The three zeros keep the order in which they were scheduled, and
    // the ticker came last of them.
    EXPECT_EQ(log, (Log{"early:update", "firstZero:update", "secondZero:update", "ticker",
                        "late:update"}));
    // The ticker lives on the stack, so it must leave the scheduler before the test returns; a
    // later update would call an object that is gone.
    director()->getScheduler()->unscheduleUpdate(&ticker);
}

TEST_F(SchedulerTest, ChangesInsideAnUpdateAreSafe) {
    Scene* scene = runScene();
    RecordingNode* a = RecordingNode::create("a", &log);
    RecordingNode* b = RecordingNode::create("b", &log);
    RecordingNode* c = RecordingNode::create("c", &log);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    Scheduler* scheduler = director()->getScheduler();
    scheduler->scheduleUpdate(a, 0, false, [&](float) {
        log.push_back("a:update");
        scheduler->unscheduleUpdate(b);  // later in this pass: not called
        scheduler->unscheduleUpdate(a);  // itself: safe
        c->scheduleUpdate();             // joins from the next frame
    });
    // Scheduled after a with the same priority, so its turn is still to come when a's callback
    // takes it off.
    b->scheduleUpdate();
    log.clear();
    director()->runFrame();
    EXPECT_EQ(log, (Log{"a:update"}));
    log.clear();
    director()->runFrame();
    EXPECT_EQ(log, (Log{"c:update"}));
}

TEST_F(SchedulerTest, TimersFireOnTheFrameTheirTimeIsReached) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    struct Case {
        const char* key;
        float interval;
        unsigned int repeat;
        float delay;
        std::vector<uint64_t> frames;  // frames counted from the one after scheduling
    };
    // The repeat count leaves out the first call, so 2 means three calls: after 0.25 s at frame
    // 15, then every 30 frames at 45 and 75. Without a delay the first call waits one whole
    // interval, which is frame 60 for 1 s and the very next frame for 0.
    const Case cases[] = {
        {"once after 1 s", 0.0f, 0, 1.0f, {60}},
        {"every second", 1.0f, Scheduler::REPEAT_FOREVER, 0.0f, {60, 120, 180}},
        {"three with a delay", 0.5f, 2, 0.25f, {15, 45, 75}},
        {"every frame", 0.0f, 3, 0.0f, {1, 2, 3, 4}},
    };
    std::vector<std::vector<uint64_t>> fired(std::size(cases));
    uint64_t start = director()->getTotalFrames();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The index is captured by value because the loop changes it; the rest is captured by
        // reference and outlives the frames run below.
        node->schedule([&, i](float) { fired[i].push_back(director()->getTotalFrames() - start); },
                       c.interval, c.repeat, c.delay, c.key);
    }
    director()->runFrames(200);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(fired[i], cases[i].frames) << cases[i].key;
    // A timer that has used up its calls is no longer known under its key.
    EXPECT_FALSE(node->isScheduled("once after 1 s"));
    EXPECT_TRUE(node->isScheduled("every second"));
}

TEST_F(SchedulerTest, TimersPauseWhileTheNodeIsNotRunning) {
    Scene* scene = runScene();
    Node* node = Node::create();
    // The node has no parent during the first 60 frames, so without this reference the pool would
    // delete it.
    node->retain();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "result");
    director()->runFrames(60);  // not running: no time counted
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    // 29 frames are 0.483 s; the next one reaches 0.5 s.
    director()->runFrames(29);
    EXPECT_EQ(fired, 0);
    director()->runFrame();
    EXPECT_EQ(fired, 1);
    node->release();
}

TEST_F(SchedulerTest, UnschedulingATimerFromItsOwnCallback) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule(
        [&](float) {
            ++fired;
            node->unschedule("caption");
        },
        0.0f, "caption");
    // With interval 0 the timer would fire on each of the five frames, so a count of 1 shows that
    // unschedule() took effect.
    director()->runFrames(5);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Removes itself (with clean-up) from inside its own update.
class SelfRemover : public Node {
public:
    static SelfRemover* create(int* updates) {
        auto* node = new SelfRemover();
        node->_updates = updates;
        node->autorelease();
        return node;
    }
    void update(float) override {
        ++*_updates;
        // The scene held the last lasting reference, so the line after this relies on the node
        // being kept until update() is over.
        removeFromParent();
        setPosition(1, 1);  // still alive until the call returns
    }

private:
    int* _updates = nullptr;
};

TEST_F(SchedulerTest, ANodeMayRemoveItselfFromItsOwnCalls) {
    Scene* scene = runScene();
    int updates = 0, timers = 0;
    SelfRemover* updating = SelfRemover::create(&updates);
    scene->addChild(updating);
    Node* timed = Node::create();
    scene->addChild(timed);
    director()->runFrame();  // the pool lets go: the scene holds the only references
    updating->scheduleUpdate();
    timed->scheduleOnce(
        [&](float) {
            ++timers;
            timed->removeFromParent();
            // Touches the node after its removal, as the update above does, this time from a
            // timer's callback.
            timed->setVisible(false);
        },
        0.0f, "bye");
    director()->runFrames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Removal also took the update off the scheduler, so nothing there still refers to the node.
    EXPECT_EQ(director()->getScheduler()->getUpdateCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
