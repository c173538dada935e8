/*
 * Runs actions on a node in a live scene, one director frame at a time, and checks what they did
 * to the node and on which frame. The fixture supplies the scene, the node and ProbeAction
 * objects, which go inside composites and write down the progress values and starts that reach
 * them. The frame counts rest on one rule: an action first steps on the frame after it is added,
 * at elapsed zero, so a length of d seconds ends on frame 1 + d / DT. Probes are retained by the
 * fixture because their recordings are read after the action has ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/Animation.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

// Length of one director frame in seconds. The literal frame counts below follow from it: 0.1 s is
// 6 frames, 0.5 s is 30 and 1.5 s is 90.
constexpr double DT = 1.0 / 60.0;

// Records the progress of every update and counts its starts.
class ProbeAction : public ActionInterval {
public:
    // The result is autoreleased, so a caller that reads it after a frame has run must retain it,
    // as ActionTest::probe() does.
    static ProbeAction* create(float duration) {
        auto* action = new ProbeAction();
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    // The base call stays first so that the interval's own start is done. A parent that repeats
    // calls this once for each pass, which is what starts counts.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    // Keeps t exactly as the parent hands it over, so inside an ease it is the eased value. The
    // list is not emptied on a restart and grows across passes.
    void update(float t) override { progress.push_back(t); }

    int starts = 0;
    std::vector<float> progress;
};

class ActionTest : public EngineTest {
protected:
    // Gives back the reference that probe() took on each action while the engine is still up, then
    // lets the base tear it down.
    void TearDown() override {
        for (ProbeAction* p : _probes) p->release();
        EngineTest::TearDown();
    }
    // The node is added to the running scene, so actions given to it run from the next frame
    // instead of waiting paused. The scene owns the node, and the fixture keeps bare pointers.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    ActionManager* manager() { return director()->getActionManager(); }
    // Frames until the node has no running action (bounded).
    int framesUntilIdle(int limit = 10000) {
        // The check comes before the frame, so an idle node gives 0. An action that never ends
        // gives limit instead of hanging the test, and an exact expected count then fails.
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < limit) {
            director()->runFrame();
            ++frames;
        }
        return frames;
    }

    // Kept alive for inspection after it ends.
    ProbeAction* probe(float duration) {
        // The retain must happen before any frame runs, because the pool's reference goes with the
        // frame. TearDown releases what is listed in _probes, so callers must not release a probe
        // themselves.
        ProbeAction* p = ProbeAction::create(duration);
        p->retain();
        _probes.push_back(p);
        return p;
    }

    Scene* scene = nullptr;
    Node* node = nullptr;

private:
    std::vector<ProbeAction*> _probes;
};

TEST_F(ActionTest, FirstStepIsTheNextFrameAtElapsedZero) {
    // The local variable hides the method of the same name from its own initializer onwards, hence
    // this->.
    ProbeAction* probe = this->probe(3 * DT);
    node->runAction(probe);
    EXPECT_TRUE(probe->progress.empty());
    director()->runFrames(4);
    // Three frame lengths need four steps, at elapsed 0, 1, 2 and 3 DT, which gives progress 0,
    // 1/3, 2/3 and 1.
    ASSERT_EQ(probe->progress.size(), 4u);
    EXPECT_FLOAT_EQ(probe->progress[0], 0.0f);
    EXPECT_NEAR(probe->progress[1], 1.0f / 3, 1e-5f);
    EXPECT_NEAR(probe->progress[2], 2.0f / 3, 1e-5f);
    EXPECT_FLOAT_EQ(probe->progress[3], 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Added by a running action or from an update: the same, from the following frame.
    ProbeAction* later = this->probe(DT);
    // The inner action is added while the manager is stepping its actions. It must not be stepped
    // in that same frame, or its zero step would come a frame early.
    node->runAction(CallFunc::create([&] { node->runAction(later); }));
    director()->runFrame();  // the call runs
    EXPECT_TRUE(later->progress.empty());
    director()->runFrame();
    EXPECT_EQ(later->progress, (std::vector<float>{0.0f}));
}

TEST_F(ActionTest, DurationsOfComposites) {
    struct Case {
        const char* what;
        FiniteTimeAction* action;
        float duration;
    };
    const Case cases[] = {
        {"sequence sums", Sequence::create({DelayTime::create(0.5f), DelayTime::create(0.25f)}),
         0.75f},
        {"one-element sequence", Sequence::create({DelayTime::create(0.3f)}), 0.3f},
        {"spawn takes the longest",
         Spawn::create({DelayTime::create(0.2f), DelayTime::create(0.5f)}), 0.5f},
        {"repeat multiplies", Repeat::create(DelayTime::create(0.1f), 5), 0.5f},
        {"instants take no time", Sequence::create({Show::create(), CallFunc::create(nullptr)}),
         0.0f},
        {"easing keeps the duration", EaseBackOut::create(ScaleTo::create(0.2f, 1.2f)), 0.2f},
    };
    for (const Case& c : cases) c.action->retain();  // frames drain the pool
    for (const Case& c : cases) {
        // Durations are floats that composites add or multiply, so they are compared within a
        // tolerance.
        EXPECT_NEAR(c.action->getDuration(), c.duration, 1e-6f) << c.what;
        // Leaves only this case's action on the node, since framesUntilIdle() counts until nothing
        // at all is running.
        node->stopAllActions();
        node->runAction(c.action);
        // The first frame steps at elapsed 0, so it ends duration / dt frames after that.
        int expectedFrames = 1 + static_cast<int>(std::lround(c.duration / DT));
        // For 0.75 s the count is 1 + 45 = 46, and for the instants it is 1 + 0 = 1. Rounding
        // matters because a quotient a hair below a whole number would lose a frame if it were
        // truncated.
        EXPECT_EQ(framesUntilIdle(), expectedFrames) << c.what;
        c.action->release();
    }
}

// The callback has no length of its own, so it falls due when the whole delay has passed. That is
// the 19th frame, at 18 / 60 = 0.3 s, and also the frame that ends the sequence.
TEST_F(ActionTest, SequenceCallbackRunsOnTheFrameItsTimeIsReached) {
    int called = 0;
    node->runAction(
        Sequence::create({DelayTime::create(0.3f), CallFunc::create([&] { ++called; })}));
    director()->runFrames(18);  // first step + 17 frames = 0.283 s
    EXPECT_EQ(called, 0);
    director()->runFrame();  // 0.3 s
    EXPECT_EQ(called, 1);
}

TEST_F(ActionTest, SkippedChildrenGetTheirFinalUpdateInOrder) {
    ProbeAction* a = probe(0.001f);
    ProbeAction* b = probe(0.001f);
    node->runAction(Sequence::create({CallFunc::create([&] { log.push_back("first"); }),
                                      DelayTime::create(0.0f), a, b,
                                      CallFunc::create([&] { log.push_back("last"); })}));
    director()->runFrames(2);  // elapsed 0, then one frame that passes over a and b
    // Each callback appears once, so the second step neither repeats the first one nor drops the
    // last.
    EXPECT_EQ(log, (Log{"first", "last"}));
    // The children before the final callback last 0.002 s together, while a frame lasts about
    // 0.0167 s. Neither probe gets a step in its middle, so the sequence itself has to send the
    // final 1, or a skipped action would never reach its end state.
    EXPECT_EQ(a->progress.back(), 1.0f);
    EXPECT_EQ(b->progress.back(), 1.0f);
}

TEST_F(ActionTest, EasingCurves) {
    struct Case {
        const char* what;
        ActionEase* ease;
        double t;
        double expected;
    };
    // The overshoot factor of the back curves. The expected values are compared to 1e-12, so all
    // its digits have to agree with the engine's.
    const double s = 1.70158;
    const double pi = 3.14159265358979323846;
    // The two back rows mirror each other. At 0.25 back in gives 0.0625 * (0.675395 - 1.70158),
    // about -0.064, and at 0.75 back out gives about 1.064.
    const Case cases[] = {
        {"sine in", EaseSineIn::create(DelayTime::create(1)), 0.5, 1 - std::cos(pi / 4)},
        {"sine out", EaseSineOut::create(DelayTime::create(1)), 0.25, std::sin(pi / 8)},
        {"sine in-out", EaseSineInOut::create(DelayTime::create(1)), 0.25,
         -(std::cos(pi / 4) - 1) / 2},
        {"back in dips below 0", EaseBackIn::create(DelayTime::create(1)), 0.25,
         0.0625 * ((s + 1) * 0.25 - s)},
        {"back out overshoots", EaseBackOut::create(DelayTime::create(1)), 0.75,
         0.0625 * ((s + 1) * -0.25 + s) + 1},
    };
    // The curves are called directly, without running the actions. No frame has passed since the
    // table was built, so these autoreleased objects need no retain.
    for (const Case& c : cases) {
        EXPECT_NEAR(c.ease->ease(c.t), c.expected, 1e-12) << c.what;
    }
    // Indexes 3 and 4 are the back rows, so the order of the table matters here.
    EXPECT_LT(cases[3].ease->ease(0.25), 0.0);
    EXPECT_GT(cases[4].ease->ease(0.75), 1.0);

    // Through a running action: the inner progress is eased and ends at exactly 1.
    ProbeAction* probe = this->probe(0.5f);
    node->runAction(EaseSineOut::create(probe));
    framesUntilIdle();
    // 0.5 s is 30 frames plus the step at zero, which makes 31 updates. Index 15 is therefore the
    // exact middle, where the sine-out curve gives sin(pi / 4), about 0.707.
    ASSERT_EQ(probe->progress.size(), 31u);
    EXPECT_EQ(probe->progress.front(), 0.0f);
    EXPECT_NEAR(probe->progress[15], std::sin(0.5 * pi / 2), 1e-5);
    EXPECT_EQ(probe->progress.back(), 1.0f);
}

TEST_F(ActionTest, EveryRepeatPassRestartsTheInnerAction) {
    ProbeAction* probe = this->probe(0.1f);
    // Three passes: wait 0.4 s, then turn by 90 degrees from wherever the last pass ended.
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.4f),
                                         Spawn::create({RotateBy::create(0.1f, 90), probe})}),
                       3));
    int frames = framesUntilIdle();
    // One pass takes 0.4 + 0.1 = 0.5 s, or 30 frames, and three passes take 90 after the step at
    // zero.
    EXPECT_EQ(frames, 1 + 90);  // 1.5 s
    // RotateBy turns from the angle found when it starts. If a pass did not start it anew, each
    // turn would begin at the first angle and the node would end at 90 instead of 270.
    EXPECT_NEAR(node->getRotation(), 270.0f, 1e-3f);
    EXPECT_EQ(probe->starts, 3);
}

TEST_F(ActionTest, RepeatForeverRestartsEveryPassAndNeverEnds) {
    ProbeAction* probe = this->probe(0.1f);
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.4f), Spawn::create({RotateBy::create(0.1f, 90), probe})})));
    director()->runFrames(1 + 90);  // 1.5 s: three whole passes, the fourth just begun
    EXPECT_NEAR(node->getRotation(), 270.0f, 1e-2f);
    // The fourth pass is still in its delay, so the spawn holding the probe has not been started a
    // fourth time.
    EXPECT_EQ(probe->starts, 3);
    director()->runFrames(30 * 6);  // 3 s more
    EXPECT_NEAR(node->getRotation(), 270.0f + 6 * 90.0f, 1e-1f);
    // 180 more frames are 3 s, or six more passes, which brings 3 starts to 9 and 270 degrees to
    // 810.
    EXPECT_EQ(probe->starts, 9);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // A body that takes no time runs once a frame.
    node->stopAllActions();
    int calls = 0;
    // A pass of zero length uses up no time, so the action cannot loop until the frame's time is
    // spent. It has to leave after one pass, and five frames give five calls.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    director()->runFrames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, HugeRepeatOfAnInstantBodyCompletesAtOnce) {
    int calls = 0;
    bool ended = false;
    node->runAction(
        Sequence::create({Repeat::create(CallFunc::create([&] { ++calls; }), 999999999u),
                          CallFunc::create([&] { ended = true; })}));
    director()->runFrame();
    EXPECT_TRUE(ended);
    // The requested count is far above what one step may run, so the passes stop at
    // REPEAT_PASSES_PER_STEP. The repeat still counts as done, otherwise the callback after it
    // would not run in the same frame.
    EXPECT_EQ(calls, static_cast<int>(Repeat::REPEAT_PASSES_PER_STEP));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Small counts run exactly.
    calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5));
    director()->runFrame();
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, EndlessRepeatOfATimedBodyKeepsExactPasses) {
    // The total length is about 1.5e9 s, where neighbouring floats lie 128 apart. Single passes of
    // 1.5 s can be kept exact only by counting them, not by taking a fraction of the total.
    node->runAction(Repeat::create(RotateBy::create(1.5f, 360), 999999999u));
    director()->runFrames(1 + 90 * 20);  // 30 s
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 0.0f, 1e-2f);
    // The angle adds up and is not wrapped at 360, so 20 passes leave 7200.
    EXPECT_NEAR(node->getRotation(), 20 * 360.0f, 1e-1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, MovesRunningTogetherCombine) {
    node->setPosition(10, 10);
    node->runAction(
        Spawn::create({MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 50))}));
    node->runAction(MoveBy::create(0.25f, Vec2(-20, -20)));
    framesUntilIdle();
    // The three moves add up: 10 + 100 - 20 = 90 across and 10 + 50 - 20 = 40 up. This needs each
    // move to add its own change to the current position; writing start plus change would erase
    // the others.
    EXPECT_NEAR(node->getPositionX(), 90.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 40.0f, 1e-3f);

    // A move-to still lands where it was told, together with a move-by.
    node->runAction(MoveTo::create(0.5f, Vec2(300, 40)));
    // The move-to begins at y 40 and ends at y 40, so its own vertical change is zero and the 60
    // of this move stays on top, giving 100.
    node->runAction(MoveBy::create(0.5f, Vec2(0, 60)));
    framesUntilIdle();
    EXPECT_NEAR(node->getPositionX(), 300.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3f);
}

TEST_F(ActionTest, LeafActionsReachTheirTargets) {
    node->setScale(2);
    node->setOpacity(0);
    node->setColor(Color3B(255, 0, 0));
    node->runAction(
        Spawn::create({ScaleBy::create(1, 1.5f, 1), FadeTo::create(1, 255),
                       TintTo::create(1, Color3B(0, 0, 255)), RotateTo::create(1, -45)}));
    director()->runFrames(31);           // half way
    // The 31st step is at 30 / 60 = 0.5 s, where 255 * 0.5 = 127.5 is cut to 127. The colour
    // channels are cut the same way.
    EXPECT_EQ(node->getOpacity(), 127);  // truncated
    EXPECT_EQ(node->getColor(), Color3B(127, 0, 127));
    framesUntilIdle();
    // ScaleBy multiplies the scale found at its start: 2 * 1.5 = 3 across and 2 * 1 = 2 up.
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), Color3B(0, 0, 255));
    EXPECT_FLOAT_EQ(node->getRotation(), -45.0f);

    node->runAction(Sequence::create(
        {Hide::create(), FadeOut::create(0.1f), TintBy::create(0.1f, 10, 10, -300)}));
    framesUntilIdle();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 0);
    // Blue goes from 255 to 255 - 300 = -45 and must stop at 0. Wrapping into a byte would show
    // 211.
    EXPECT_EQ(node->getColor(), Color3B(10, 10, 0));
}

TEST_F(ActionTest, NotPausedActionsRunBeforeTheNodeEnters) {
    Node* offstage = Node::create();
    // The test holds its own reference, because the node has no parent while frames drain the
    // pool.
    offstage->retain();
    offstage->runAction(FadeTo::create(0.1f, 0));  // paused: not running
    manager()->addAction(MoveBy::create(0.1f, Vec2(10, 0)), offstage, false);  // runs anyway
    director()->runFrames(10);
    EXPECT_EQ(offstage->getOpacity(), 255);
    EXPECT_NEAR(offstage->getPositionX(), 10.0f, 1e-4f);
    // The finished move is gone and the paused fade still counts, although it has not stepped.
    EXPECT_EQ(offstage->getNumberOfRunningActions(), 1u);
    // Entering the running scene resumes the fade. It needs 1 + 6 = 7 frames, so ten are enough.
    scene->addChild(offstage);
    director()->runFrames(10);
    EXPECT_EQ(offstage->getOpacity(), 0);
    offstage->release();
}

TEST_F(ActionTest, StoppingByTagAndStoppingAll) {
    bool tagged = false, other = false, ends = false;
    Action* preview = node->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { tagged = true; })}));
    // runAction() hands back the action it was given, so the tag can be set after it has been
    // added.
    preview->setTag(1234);
    Action* kept = node->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { other = true; })}));
    kept->setTag(7);
    EXPECT_EQ(node->getActionByTag(1234), preview);
    node->stopActionByTag(1234);
    EXPECT_EQ(node->getActionByTag(1234), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    framesUntilIdle();
    EXPECT_FALSE(tagged);
    EXPECT_TRUE(other);

    node->runAction(Sequence::create(
        {DelayTime::create(0.2f), Hide::create(), CallFunc::create([&] { ends = true; })}));
    director()->runFrames(5);
    // Five frames reach 4 / 60 s, well inside the delay of 0.2 s. Stopping must drop the rest of
    // the sequence without sending final updates, or the node would end up hidden.
    node->stopAllActions();
    director()->runFrames(30);
    EXPECT_FALSE(ends);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, RemoveSelfFinishesItsStepThenStops) {
    bool sameStep = false, later = false;
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { sameStep = true; }),
         DelayTime::create(0.5f), CallFunc::create([&] { later = true; })}));
    director()->runFrames(60);
    EXPECT_TRUE(sameStep);
    // Removing the node stops its actions, but the step under way still finishes the zero-length
    // child behind it. The next delay needs another frame, which never comes for this action.
    EXPECT_FALSE(later);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node` is left; the removed one was freed
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

// A stand-in for a sprite: shows one frame at a time.
class FrameHolder : public Node, public FrameAnimatable {
public:
    static FrameHolder* create() { return createObject<FrameHolder>(); }
    Ref* getAnimationFrame() const override { return frame; }
    // Keeps bare pointers without taking a reference, so the test or the animation must keep the
    // frames alive. shown also records the frame that is put back at the end.
    void setAnimationFrame(Ref* f) override {
        frame = f;
        shown.push_back(f);
    }
    Ref* frame = nullptr;
    std::vector<Ref*> shown;
};

// Carries nothing, as the test compares frames by address only.
class Frame : public Ref {};

TEST_F(ActionTest, FrameAnimationShowsEachFrameOnTimeAndRestoresTheFirst) {
    FrameHolder* holder = FrameHolder::create();
    scene->addChild(holder);
    Frame* original = new Frame();
    holder->frame = original;
    std::vector<Ref*> frames = {new Frame(), new Frame(), new Frame()};
    Animation* animation = Animation::create(frames, 0.1f);
    for (Ref* f : frames) f->release();  // the animation keeps them
    holder->runAction(Animate::create(animation));
    director()->runFrame();
    EXPECT_EQ(holder->frame, frames[0]);
    director()->runFrames(6);  // 0.1 s
    EXPECT_EQ(holder->frame, frames[1]);
    director()->runFrames(6);
    EXPECT_EQ(holder->frame, frames[2]);
    director()->runFrames(6);  // 0.3 s: ends
    EXPECT_EQ(holder->frame, original);
    // Nineteen engine frames ran, yet each picture was set once: a frame is written when it
    // changes, not on every step.
    EXPECT_EQ(holder->shown, (std::vector<Ref*>{frames[0], frames[1], frames[2], original}));
    original->release();
}

}  // namespace
}  // namespace engine::testing
