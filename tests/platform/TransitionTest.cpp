/*
 * Runs scene transitions frame by frame on the director's virtual clock and checks lifecycle
 * order, draw order, updates and touch delivery. Two recording scenes, A running and B waiting,
 * write their lifecycle calls to one shared log, while the director's draw list shows what is
 * visible. The first frame after replaceScene only swaps the transition in, so a transition of 0.5
 * s ends 30 frames after that one, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/transitions/TransitionCrossFade.h"
#include "platform/engine/transitions/TransitionFade.h"

using namespace engine;

namespace {

// Records its lifecycle and counts what runs on it: updates, a repeating timer, an action.
class RecordingScene : public Scene {
public:
    // Returns an autoreleased scene, so a caller that needs it beyond the pool's next clearing
    // must retain it. The log is borrowed and must outlive the scene.
    static RecordingScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = new RecordingScene();
        scene->init();
        scene->autorelease();
        scene->setName(name);
        scene->_log = log;
        // A child that draws, so the draw list shows the scene.
        LayerColor* layer = LayerColor::create(Color4B(255, 255, 255, 255));
        layer->setName(name);
        scene->addChild(layer);
        scene->scheduleUpdate();
        scene->schedule([scene](float) { ++scene->timerRuns; }, 0.0f, "tick");
        // Moves one unit a second for 100 s, far longer than any test here runs, so a position
        // that stands still means the action was stopped, not finished.
        scene->runAction(MoveBy::create(100.0f, Vec2(100.0f, 0.0f)));
        return scene;
    }
    // Each hook calls the base class first, so the node's own state has changed by the time the
    // entry is logged.
    void onEnter() override {
        Scene::onEnter();
        _log->push_back(getName() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        _log->push_back(getName() + " enterFinished");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        _log->push_back(getName() + " exitStarted");
    }
    void onExit() override {
        Scene::onExit();
        _log->push_back(getName() + " exit");
    }
    void update(float) override { ++updates; }

    int updates = 0;
    int timerRuns = 0;

private:
    // Null until create sets it, and the hooks use it unchecked, so make these scenes through
    // create.
    std::vector<std::string>* _log = nullptr;
};

// Starts each test with A running and an empty log. It holds its own references to A and B,
// because the tests still read their counters and state after the director has let go of them.
class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is a singleton; resetting it before fetching it keeps scenes, listeners and
        // clock of an earlier test out of this one.
        Director::resetForTests();
        director = Director::getInstance();
        director->setOpenGLView(new GLView());
        a = RecordingScene::create("A", &log);
        b = RecordingScene::create("B", &log);
        a->retain();
        b->retain();
        director->runWithScene(a);
        // Lets A finish entering, so that clearing the log below leaves only what the test itself
        // causes.
        director->runFrame();
        log.clear();
    }
    void TearDown() override {
        // The director goes first, while A, B and the log they write to are still alive; releasing
        // the scenes earlier would leave their survival to the director.
        Director::resetForTests();
        a->release();
        b->release();
    }
    // Names in drawing order, the lowest first, so the last one lies on top.
    std::vector<std::string> drawn() const {
        std::vector<std::string> names;
        for (const DrawCommand& c : director->getDrawList()) names.push_back(c.name);
        return names;
    }
    // The result points into the director's draw list, so use it before the next frame. It is null
    // when nothing of that name was drawn.
    const DrawCommand* drawnNamed(const std::string& name) const {
        for (const DrawCommand& c : director->getDrawList())
            if (c.name == name) return &c;
        return nullptr;
    }

    Director* director = nullptr;
    std::vector<std::string> log;
    RecordingScene* a = nullptr;
    RecordingScene* b = nullptr;
};

TEST_F(TransitionTest, FadeTakesItsDurationOnTheVirtualClockAndExitsTheOutgoingSceneAtTheEnd) {
    TransitionFade* fade = TransitionFade::create(0.5f, b, Color3B(10, 20, 30));
    ASSERT_NE(fade, nullptr);
    // The name lets the draw list checks find the colour layer among the scenes' own layers.
    fade->getFadeLayer()->setName("fade");
    director->replaceScene(fade);
    director->runFrame();  // frame 1: the swap; the transition's updates start next frame
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(log, (std::vector<std::string>{"A exitStarted", "B enter"}));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "fade"}));  // B hidden until the half

    director->runFrames(8);  // 8/60 s: a quarter of the way, half covered
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "fade"}));
    EXPECT_EQ(drawnNamed("fade")->opacity, 136);  // 255 * 8 / 15
    EXPECT_EQ(drawnNamed("fade")->color, Color3B(10, 20, 30));

    director->runFrames(7);  // 15/60 s: the half, fully covered, scenes swapped
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B", "fade"}));
    EXPECT_EQ(drawnNamed("fade")->opacity, 255);

    // One frame short of the end: A has been hidden since the half but is still running, and no
    // further hook has been called.
    director->runFrames(14);  // 29/60 s
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(log.size(), 2u);

    director->runFrame();  // 30/60 s: the end
    EXPECT_EQ(director->getRunningScene(), b);
    // A leaves completely before B hears that its entry is finished, so B's hook can count on
    // being alone.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A exitStarted", "B enter", "A exit", "B enterFinished"}));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
}

TEST_F(TransitionTest, TheOutgoingSceneIsSilentAfterTheEnd) {
    director->replaceScene(TransitionFade::create(0.5f, b));
    // One frame for the swap and 30 for the 0.5 s.
    director->runFrames(31);
    ASSERT_EQ(director->getRunningScene(), b);
    const int updates = a->updates, timers = a->timerRuns;
    const float x = a->getPositionX();
    EXPECT_GT(updates, 20);  // it kept running during the transition
    director->runFrames(30);
    EXPECT_EQ(a->updates, updates);
    EXPECT_EQ(a->timerRuns, timers);
    // Compared exactly, since even one more step of the move would change x.
    EXPECT_EQ(a->getPositionX(), x);
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(a));
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    // B was updated during the transition too: about 30 frames there and 30 after it. The 30 later
    // ones alone would not pass 50.
    EXPECT_GT(b->updates, 50);
}

TEST_F(TransitionTest, NoTouchIsDispatchedWhileATransitionRuns) {
    std::vector<std::string> touches;
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [&](Touch* t, Event*) {
        touches.push_back("fixed " + std::to_string(t->getId()));
        return true;
    };
    // This listener belongs to no scene, so its silence during the transition shows that
    // dispatching as a whole is off, not merely that of the scenes.
    director->getEventDispatcher()->addEventListenerWithFixedPriority(fixed, -1);
    auto* onB = EventListenerTouchOneByOne::create();
    onB->onTouchBegan = [&](Touch* t, Event*) {
        touches.push_back("B " + std::to_string(t->getId()));
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(onB, b);
    GLView* view = director->getOpenGLView();

    director->replaceScene(TransitionCrossFade::create(0.5f, b));
    director->runFrame();
    view->touchBegan(1, 100, 100);
    view->touchEnded(1, 100, 100);
    view->touchBegan(2, 100, 100);  // still down when the transition ends
    director->runFrames(30);
    EXPECT_TRUE(touches.empty());
    EXPECT_EQ(view->getBufferedTouchCount(), 0u);  // consumed, not kept for later
    ASSERT_EQ(director->getRunningScene(), b);

    // The end of touch 2 reaches nobody, because its beginning was consumed during the transition.
    view->touchEnded(2, 100, 100);
    view->touchBegan(3, 100, 100);
    director->runFrame();
    // The fixed listener runs first and returns true, yet B still hears touch 3: claiming a touch
    // does not by itself keep it from later listeners.
    EXPECT_EQ(touches, (std::vector<std::string>{"fixed 3", "B 3"}));
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
}

TEST_F(TransitionTest, CrossFadeDrawsTheIncomingSceneUnderTheFadingOutgoingOne) {
    TransitionCrossFade* cross = TransitionCrossFade::create(0.5f, b);
    director->replaceScene(cross);
    director->runFrame();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(drawnNamed("A")->opacity, 255);
    director->runFrames(15);
    // Half of the 30 frames leave 255 / 2 = 127.5, and the tolerance of 1 allows for rounding
    // either way.
    EXPECT_NEAR(drawnNamed("A")->opacity, 128, 1);
    EXPECT_EQ(drawnNamed("B")->opacity, 255);
    // The fade is applied to the draw commands, so A can be shown again later without restoring
    // its opacity.
    EXPECT_EQ(a->getOpacity(), 255);  // the scene itself is untouched
    director->runFrames(15);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(log,
              (std::vector<std::string>{"A exitStarted", "B enter", "A exit", "B enterFinished"}));
}

TEST_F(TransitionTest, InitFailsForBadArguments) {
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(TransitionFade::create(-1.0f, b), nullptr);
    EXPECT_EQ(TransitionCrossFade::create(0.5f, a), nullptr);  // already running
    TransitionFade* first = TransitionFade::create(0.5f, b);
    EXPECT_EQ(TransitionFade::create(0.5f, first), nullptr);  // a transition as incoming scene
    director->replaceScene(first);
    director->runFrame();
    Scene* c = Scene::create();
    // Scene c would be acceptable by itself; it is refused because the running scene is already a
    // transition.
    EXPECT_EQ(TransitionFade::create(0.5f, c), nullptr);  // one change at a time
}

TEST_F(TransitionTest, ZeroDurationFinishesOnTheFirstUpdate) {
    director->replaceScene(TransitionFade::create(0.0f, b));
    // One frame swaps the transition in and the next gives it its first update, which must end it
    // without dividing by the zero duration.
    director->runFrames(2);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(log,
              (std::vector<std::string>{"A exitStarted", "B enter", "A exit", "B enterFinished"}));
}

TEST_F(TransitionTest, ReplacingAnUnfinishedTransitionExitsBothItsScenes) {
    director->replaceScene(TransitionFade::create(0.5f, b));
    director->runFrames(5);
    RecordingScene* c = RecordingScene::create("C", &log);
    director->replaceScene(c);
    director->runFrame();
    EXPECT_EQ(director->getRunningScene(), c);
    // A was already told that its exit had started, so it gets only the exit. B entered but never
    // heard that it had finished, and still gets both exit calls. C enters last, and finishes in
    // the same frame as no transition is involved.
    EXPECT_EQ(log, (std::vector<std::string>{"A exitStarted", "B enter", "A exit", "B exitStarted",
                                             "B exit", "C enter", "C enterFinished"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

TEST_F(TransitionTest, AChangeStartedAsTheLastOneEndsGoesOutFromItsIncomingScene) {
    Scene* c = Scene::create();
    // The pool would otherwise be free to drop c before the last checks.
    c->retain();
    TransitionScene* next = nullptr;
    TransitionScene* first = TransitionScene::create(0.0f, b);
    director->replaceScene(first);
    director->runFrame();
    // Called by hand to reach the moment when the first transition has ended but the director has
    // not yet run another frame.
    first->finish();
    next = TransitionFade::create(0.5f, c);  // as B's enter-finished hook would
    ASSERT_NE(next, nullptr);
    // The outgoing scene is B, the one about to run, and not the finished transition that brought
    // it in.
    EXPECT_EQ(next->getOutScene(), b);
    director->replaceScene(next);
    director->runFrame();
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"A exitStarted", "B enter", "A exit",
                                             "B enterFinished", "B exitStarted"}));
    director->runFrames(30);
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_FALSE(b->isRunning());
    // Scene c is a plain Scene and logs nothing, so B's exit is the last entry.
    EXPECT_EQ(log.back(), "B exit");
    c->release();
}

}  // namespace
