/*
 * Feeds touch phases to the view and checks which listeners hear them, in what order and at which
 * positions. Handlers add short entries to a log that take() returns as one string, and a second
 * take() shows just what came after the first. The last test puts touches into the view's buffer
 * and steps the director's frames itself, to pin down when delivery happens.
 */
#include "platform/engine/base/Scheduler.h"
#include "tests/platform/EventTestSupport.h"

namespace engine::testing {
namespace {

using TouchDeliveryTest = EventFixture;

TEST_F(TouchDeliveryTest, TouchKeepsStartPreviousAndDelta) {
    std::vector<Touch> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch* t, Event*) {
        // Stores a copy, so each element keeps the touch as it was in that phase.
        seen.push_back(*t);
        return true;
    };
    listener->onTouchMoved = [&seen](Touch* t, Event*) { seen.push_back(*t); };
    listener->onTouchEnded = [&seen](Touch* t, Event*) { seen.push_back(*t); };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);

    began(7, 10, 20);
    moved(7, 15, 30);
    ended(7, 40, 30);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].getId(), 7);
    EXPECT_EQ(seen[0].getDelta(), Vec2(0, 0));
    EXPECT_EQ(seen[1].getLocation(), Vec2(15, 30));
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(10, 20));
    // The delta is measured from the previous phase, not the start: (15, 30) - (10, 20) = (5, 10),
    // and for the end (40, 30) - (15, 30) = (25, 0).
    EXPECT_EQ(seen[1].getDelta(), Vec2(5, 10));
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(seen[2].getDelta(), Vec2(25, 0));
    EXPECT_TRUE(view->getActiveTouches().empty());
}

TEST_F(TouchDeliveryTest, ConvertsWindowPixelsShowingTheDesignAreaWhole) {
    // Window y grows downwards and design y upwards, so the bottom left of the window is the
    // design origin.
    EXPECT_EQ(view->convertFromWindowPixels({0, 540}), Vec2(0, 0));
    view->setFrameSize(1920, 1200);  // scale 2, a 60 px band above and below
    EXPECT_EQ(view->getScale(), 2.0f);
    // The bottom band starts at 1200 - 60 = 1140, which is design y 0. The top right corner gives
    // 1920 / 2 = 960 and (1140 - 60) / 2 = 540.
    EXPECT_EQ(view->convertFromWindowPixels({0, 1140}), Vec2(0, 0));
    EXPECT_EQ(view->convertFromWindowPixels({1920, 60}), Vec2(960, 540));
    // A size that isn't positive is ignored and the last good one stays.
    view->setFrameSize(0, -3);
    EXPECT_EQ(view->getFrameSize(), Size(1920, 1200));
}

TEST_F(TouchDeliveryTest, AllAtOnceListenersFollowEveryFinger) {
    allOn(scene, "play");
    began(1);
    began(2);
    moved(1);
    ended(2);
    cancelled(1);
    EXPECT_EQ(take(), "play.began[1] play.began[2] play.moved[1] play.ended[2] play.cancelled[1]");
}

TEST_F(TouchDeliveryTest, MultiTouchSwitchOffDeliversOneTouchAtATime) {
    allOn(scene, "play");
    began(1);
    began(2);
    view->setMultipleTouchEnabled(false);
    began(3);  // dropped with all its phases
    moved(3);
    ended(3);
    moved(1);
    ended(1);
    ended(2);  // fingers already down keep their phases
    EXPECT_EQ(take(), "play.began[1] play.began[2] play.moved[1] play.ended[1] play.ended[2]");

    began(4);
    began(5);
    ended(5);
    ended(4);
    // Touch 5 was refused because 4 was down. With 4 lifted, the next touch is accepted again.
    began(6);
    EXPECT_EQ(take(), "play.began[4] play.ended[4] play.began[6]");
}

TEST_F(TouchDeliveryTest, IgnoresMalformedInput) {
    allOn(scene, "play");
    // Phases of a touch that never began are dropped.
    moved(9);
    ended(9);
    began(1);
    began(1, 300, 300);  // already down
    ended(1);
    EXPECT_EQ(take(), "play.began[1] play.ended[1]");
}

// Records scheduler updates between the touch phases it sees.
class UpdateRecorder : public Node {
public:
    explicit UpdateRecorder(std::vector<std::string>* log) : _log(log) {}
    void update(float) override { _log->push_back("update"); }

private:
    std::vector<std::string>* _log;
};

TEST_F(TouchDeliveryTest, BufferedTouchesArriveInOrderAtTheStartOfTheNextFrame) {
    auto* recorder = new UpdateRecorder(&log);
    recorder->autorelease();
    scene->addChild(recorder);
    recorder->scheduleUpdate();
    singleOn(recorder, "n", {true, false});
    // A touch injected by a handler waits for the next frame.
    auto* spy = singleFixed(-1, "spy");
    // Fixed priority -1 puts the spy ahead of the recorder's listener, and returning false leaves
    // the touch for that one.
    spy->onTouchBegan = [this](Touch* touch, Event*) {
        log.push_back("spy.began" + std::to_string(touch->getId()));
        if (touch->getId() == 1) view->touchBegan(2, 20, 20);
        return false;
    };

    view->touchBegan(1, 10, 10);
    view->touchEnded(1, 10, 10);
    EXPECT_EQ(view->getBufferedTouchCount(), 2u);
    EXPECT_EQ(take(), "");
    director->runFrame();
    // The update entry comes last, so touches are delivered before the scheduler runs. Touch 2,
    // added during delivery, is absent until the next frame.
    EXPECT_EQ(take(), "spy.began1 n.began n.ended update");
    director->runFrame();
    EXPECT_EQ(take(), "spy.began2 n.began update");
}

}  // namespace
}  // namespace engine::testing
