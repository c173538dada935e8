/*
 * Builds Tween chains, plays them on a node and checks the node's state at chosen times, or looks
 * directly into the action tree that getAction() returns. A chain collects start values, waits,
 * main steps and end steps; play() turns them into one action, and the tests then move the clock
 * with frames() and seconds(). The first frame after play() applies start values without advancing
 * the main steps, which is why many tests call frames(1) before measuring time. Callbacks write to
 * the fixture's log, which take() returns and empties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "library/Tween.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/TextureCache.h"
#include "tests/library/LibraryTestSupport.h"

using vexelLib::Color;
using vexelLib::ColorTransition;
using vexelLib::Tween;

namespace {

class TweenTest : public libtest::LibraryTest {
protected:
    // The base SetUp has to run first because it provides the scene that box() adds to. The node
    // starts at the origin, so a relative move by 10 also ends at position 10.
    void SetUp() override {
        LibraryTest::SetUp();
        node = box(scene, 0, 0, 10, 10);
    }

    // A step that writes its name to the log when it runs.
    engine::CallFunc* mark(const std::string& name) {
        return engine::CallFunc::create([this, name] { log.push_back(name); });
    }

    // Borrowed from the scene and not retained here.
    engine::Node* node = nullptr;
};

// The tree has four parts in fixed places: start values, play delay, repeated body and end steps.
// Other tests rely on the body being at index 2.
TEST_F(TweenTest, SerialExampleBuildsTheDescribedTree) {
    auto first = Tween::single(0.2f);
    first->scale(0.9f)->easeBackOut();
    auto second = Tween::single(0.1f);
    second->alpha(0);
    // The container is given plain pointers, so the two child tweens are held in local variables
    // until the tree has been built.
    auto container = Tween::serial({first.get(), second.get()});
    container->_alpha(1)->_visible(true)->_scale(0.63f)->hideAtLast();

    auto* tree = dynamic_cast<engine::Sequence*>(container->getAction(node, 0));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->getActions().size(), 4u);
    EXPECT_NE(dynamic_cast<engine::Spawn*>(tree->getActions()[0]), nullptr);
    // This is the wait for the play delay. It stands in the tree even when the delay passed to
    // getAction() is 0.
    EXPECT_FLOAT_EQ(tree->getActions()[1]->getDuration(), 0.0f);
    auto* repeat = dynamic_cast<engine::Repeat*>(tree->getActions()[2]);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->getTimes(), 1u);
    auto* body = dynamic_cast<engine::Sequence*>(repeat->getInnerAction());
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getActions().size(), 2u);  // the two children's own trees
    auto* firstTree = dynamic_cast<engine::Sequence*>(body->getActions()[0]);
    ASSERT_NE(firstTree, nullptr);
    // A child builds a tree of the same four parts, so its body is at index 2 as well.
    auto* firstRepeat = dynamic_cast<engine::Repeat*>(firstTree->getActions()[2]);
    ASSERT_NE(firstRepeat, nullptr);
    EXPECT_FLOAT_EQ(firstRepeat->getDuration(), 0.2f);
    auto* endSequence = dynamic_cast<engine::Sequence*>(tree->getActions()[3]);
    ASSERT_NE(endSequence, nullptr);
    ASSERT_EQ(endSequence->getActions().size(), 1u);  // only the hide step
    EXPECT_NE(dynamic_cast<engine::Hide*>(endSequence->getActions()[0]), nullptr);
    // The children run one after the other, 0.2 + 0.1. Start values and the hide step take no
    // time.
    EXPECT_FLOAT_EQ(tree->getDuration(), 0.3f);
}

TEST_F(TweenTest, SerialExamplePlaysStartValuesThenChildrenThenHides) {
    // Opacity and visibility begin different from the start values, so the checks after the first
    // frame prove that these were written.
    node->setOpacity(10);
    node->setVisible(false);
    auto first = Tween::single(0.2f);
    first->scale(0.9f)->easeBackOut();
    auto second = Tween::single(0.1f);
    second->alpha(0);
    Tween::serial({first.get(), second.get()})
        ->_alpha(1)
        ->_visible(true)
        ->_scale(0.63f)
        ->hideAtLast()
        ->play(node, 0);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.63f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.63f);
    float largest = 0;
    // Four frames of 0.05 s cover the first child's 0.2 s. The largest scale is kept because the
    // overshoot is gone again by the last of them.
    for (int i = 0; i < 4; ++i) {
        frames(1);
        largest = std::max(largest, node->getScaleX());
    }
    EXPECT_GT(largest, 0.9f);  // back-out overshoots
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.9f);
    EXPECT_EQ(node->getOpacity(), 255);
    frames(1);
    // Half of the 0.1 s fade has passed, and 255 * 0.5 = 127.5 is cut to 127.
    EXPECT_EQ(node->getOpacity(), 127);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The start opacity is there from the first frame, although the fade itself waits 0.5 s. At 0.45 s
// nothing has moved, at 0.65 s the fade is half done, and at 0.8 s it is complete.
TEST_F(TweenTest, StartValuesApplyBeforeThePlayDelay) {
    Tween::single(0.3f)->_alpha(0)->alpha(1)->play(node, 0.5f);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    seconds(0.45);
    EXPECT_EQ(node->getOpacity(), 0);
    seconds(0.2);  // 0.15 s into the fade
    EXPECT_EQ(node->getOpacity(), 127);
    seconds(0.15);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One pass is a wait of 0.4 s and a turn of 0.1 s, so the three passes end at 0.5, 1.0 and 1.5 s.
// The checks at 0.9 and 1.4 show that the wait is repeated and not spent only once.
TEST_F(TweenTest, WaitsRunInEveryPassAndEndStepsOnce) {
    Tween::single(0.1f)
        ->delay(0.4f)
        ->$rotation(90)
        ->repeat(3)
        ->onComplete([this] { log.push_back("done"); })
        ->hideAtLast()
        ->play(node, 0);
    frames(1);
    struct Check {
        // Seconds since the first frame. The loop advances the clock by the difference from the
        // previous check, so the entries must be in rising order.
        double at;
        float rotation;
    };
    double now = 0;
    for (Check check : {Check{0.4, 0}, Check{0.5, 90}, Check{0.9, 90}, Check{1.0, 180},
                        Check{1.4, 180}, Check{1.5, 270}}) {
        seconds(check.at - now);
        now = check.at;
        EXPECT_NEAR(node->getRotation(), check.rotation, 1e-3f) << check.at;
        // The completion entry must be missing at every check before 1.5 s and present at that
        // one.
        EXPECT_EQ(log.empty(), check.at < 1.5) << check.at;
    }
    EXPECT_FALSE(node->isVisible());
    seconds(1);
    EXPECT_NEAR(node->getRotation(), 270, 1e-3f);
    EXPECT_EQ(take(), "done");
}

// An easing call changes the steps added before it and leaves later ones linear. Halfway through,
// the first callback gets sin(pi / 4), about 0.707, while the second gets 0.5.
TEST_F(TweenTest, EasingWrapsOnlyEarlierSteps) {
    std::vector<float> eased, linear;
    Tween::single(0.5f)
        ->onUpdate([&](float t) { eased.push_back(t); })
        ->easeSineOut()
        ->onUpdate([&](float t) { linear.push_back(t); })
        ->play(node, 0);
    frames(1);
    seconds(0.25);
    ASSERT_FALSE(eased.empty());
    EXPECT_NEAR(eased.back(), std::sin(0.5 * M_PI / 2), 1e-4);
    EXPECT_NEAR(linear.back(), 0.5f, 1e-4);
    seconds(0.25);
    EXPECT_FLOAT_EQ(eased.back(), 1.0f);
    EXPECT_FLOAT_EQ(linear.back(), 1.0f);
}

TEST_F(TweenTest, BackOutScaleOvershootsWhileTheFadeStaysLinear) {
    Tween::single(0.2f)->scale(1.2f)->easeBackOut()->alpha(0)->play(node, 0);
    frames(1);
    seconds(0.1);
    EXPECT_GT(node->getScaleX(), 1.2f);  // back-out passes its target early
    EXPECT_EQ(node->getOpacity(), 127);
    seconds(0.1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.2f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(TweenTest, TwoEasingCallsNestTheLaterOutermost) {
    Tween* tween = nullptr;
    // The chained calls return a plain pointer to the same tween, so the owner has to stay in
    // scope for as long as that pointer is used.
    auto owner = Tween::single(1.0f);
    tween = owner->scale(2)->easeSineIn()->easeBackOut();
    auto* tree = dynamic_cast<engine::Sequence*>(tween->getAction(node, 0));
    ASSERT_NE(tree, nullptr);
    auto* body = dynamic_cast<engine::Sequence*>(
        dynamic_cast<engine::Repeat*>(tree->getActions()[2])->getInnerAction());
    ASSERT_NE(body, nullptr);
    // A parallel body: the main steps run together inside it.
    ASSERT_EQ(body->getActions().size(), 1u);
    EXPECT_NE(dynamic_cast<engine::Spawn*>(body->getActions()[0]), nullptr);
    // A fresh node with scale 1 is used for playing, so that the scale read below is 1 plus the
    // curve value.
    engine::Node* other = box(scene, 0, 0, 1, 1);
    Tween::single(1.0f)->scale(2)->easeSineIn()->easeBackOut()->play(other, 0);
    frames(1);
    seconds(0.5);
    // The outer back-out curve feeds the inner sine-in one.
    const double s = 1.70158, u = 0.5 - 1;
    // At half time this gives about 1.088 and the inner curve turns it into about 1.137, so the
    // scale is near 2.137. Nested the other way round it would be near 1.896, so the check does
    // depend on the order.
    const double outer = u * u * ((s + 1) * u + s) + 1;
    const double inner = 1 - std::cos(outer * M_PI / 2);
    EXPECT_NEAR(other->getScaleX(), 1 + inner, 1e-4);
}

// The first tween is cut off at half of its way, at x 50. The second has no move, so x stays
// there. The wait of 2 s goes past the first tween's planned end, where its end steps would
// otherwise show up.
TEST_F(TweenTest, PlayStopsTheRunningTweenWithoutItsEndSteps) {
    Tween::single(1.0f)
        ->$x(100)
        ->onComplete([this] { log.push_back("first done"); })
        ->hideAtLast()
        ->play(node, 0);
    frames(1);
    seconds(0.5);
    Tween::single(0.1f)->onComplete([this] { log.push_back("second done"); })->play(node, 0);
    seconds(2);
    EXPECT_EQ(take(), "second done");
    EXPECT_TRUE(node->isVisible());
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
}

// The duration of 5 s belongs to main steps, and there are none here. The body is empty, so the
// action is over within the first frame.
TEST_F(TweenTest, OnlyStartValuesApplyAndEndAtOnce) {
    Tween::single(5.0f)->_xy(30, 40)->_rotation(15)->_color(Color(0, 0, 255, 255))->play(node, 0);
    frames(1);
    EXPECT_EQ(node->getPosition(), engine::Vec2(30, 40));
    EXPECT_FLOAT_EQ(node->getRotation(), 15);
    EXPECT_EQ(node->getColor(), engine::Color3B(0, 0, 255));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TweenTest, OpacitiesAreClampedAndTruncated) {
    struct Case {
        const char* name;
        std::function<void(Tween*)> build;
        uint8_t expected;
    };
    // Values are limited to 0 to 1 before they are scaled to 255. The fraction is dropped and not
    // rounded, so 0.5 gives 127 and not 128.
    const std::vector<Case> cases = {
        {"_alpha above 1", [](Tween* t) { t->_alpha(1.5f); }, 255},
        {"_alpha below 0", [](Tween* t) { t->_alpha(-0.2f); }, 0},
        {"alpha(0.5) fades to 127", [](Tween* t) { t->_alpha(1)->alpha(0.5f); }, 127},
        {"alpha above 1", [](Tween* t) { t->_alpha(0)->alpha(3); }, 255},
    };
    for (const Case& c : cases) {
        // 99 is none of the expected results, so a tween that wrote nothing would fail. It also
        // clears what the previous case left on the shared node.
        node->setOpacity(99);
        auto tween = Tween::single(0.1f);
        c.build(tween.get());
        tween->play(node, 0);
        seconds(0.2);
        EXPECT_EQ(node->getOpacity(), c.expected) << c.name;
    }
}

TEST_F(TweenTest, RelativeAndStartScales) {
    struct Case {
        const char* name;
        std::function<void(Tween*)> build;
        float scaleX, scaleY;
    };
    // The $ forms multiply the scale the node has, which is 1 here, so the factor equals the
    // result. The last case starts from 0 and still arrives at 4 and 5, since scaleXY gives
    // absolute targets.
    const std::vector<Case> cases = {
        {"$scaleX doubles the width only", [](Tween* t) { t->$scaleX(2); }, 2, 1},
        {"$scaleY doubles the height only", [](Tween* t) { t->$scaleY(2); }, 1, 2},
        {"$scale both", [](Tween* t) { t->$scale(3); }, 3, 3},
        {"$scaleXY", [](Tween* t) { t->$scaleXY(2, 0.5f); }, 2, 0.5f},
        {"_scaleXY sets the two start scales", [](Tween* t) { t->_scaleXY(0.5f, 2); }, 0.5f, 2},
        {"scaleXY targets", [](Tween* t) { t->_scale(0)->scaleXY(4, 5); }, 4, 5},
    };
    for (const Case& c : cases) {
        node->setScale(1);
        // An arbitrary position that must be unchanged afterwards. With the opacity check it shows
        // that the scale steps touch nothing else.
        node->setPosition(7, 8);
        auto tween = Tween::single(0.1f);
        c.build(tween.get());
        tween->play(node, 0);
        seconds(0.2);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX) << c.name;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY) << c.name;
        EXPECT_EQ(node->getPosition(), engine::Vec2(7, 8)) << c.name;
        EXPECT_EQ(node->getOpacity(), 255) << c.name;
    }
}

// The child a ends at 0.2 s and runs its own completion step there, before b starts to move. At
// 0.4 s both b and the container complete, and the child's entry comes first.
TEST_F(TweenTest, SerialRunsChildrenInTurnThenItsOwnSteps) {
    auto a = Tween::single(0.2f);
    a->$x(10)->onComplete([this] { log.push_back("a"); });
    auto b = Tween::single(0.2f);
    b->$y(10)->onComplete([this] { log.push_back("b"); });
    auto all = Tween::serial({a.get(), b.get()});
    all->hideAtLast()->onComplete([this] { log.push_back("all"); })->play(node, 0);
    frames(1);
    seconds(0.2);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 0));
    EXPECT_EQ(take(), "a");
    seconds(0.2);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 10));
    EXPECT_EQ(take(), "b all");
    EXPECT_FALSE(node->isVisible());
}

// At 0.2 s the child a has finished its way and b is halfway, so both coordinates are 10. The
// container's end step waits for the longer child, until 0.4 s.
TEST_F(TweenTest, ParallelRunsChildrenAndItsOwnStepsTogether) {
    auto a = Tween::single(0.2f);
    a->$x(10);
    auto b = Tween::single(0.4f);
    b->_y(0)->$y(20);
    auto both = Tween::parallel({a.get(), b.get()});
    both->onComplete([this] { log.push_back("both"); })->play(node, 0);
    frames(1);
    seconds(0.2);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 10));
    EXPECT_EQ(take(), "");
    seconds(0.2);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(take(), "both");
}

TEST_F(TweenTest, WaitStepsOfASerialStandInReverseOrder) {
    struct Case {
        const char* name;
        // The table shares ownership of the tween, because the chained calls in the loop only pass
        // plain pointers on.
        std::shared_ptr<Tween> tween;
        const char* expected;
    };
    std::vector<Case> cases;
    cases.push_back({"parallel keeps the order", Tween::single(0.1f), "w1 w2 end"});
    // A serial tween may have no children. It then runs just its wait and end steps, which leaves
    // the order of the waits as the one difference from the case above.
    cases.push_back({"serial reverses it", Tween::serial({}), "w2 w1 end"});
    for (Case& c : cases) {
        c.tween->addFirst(mark("w1"))->addFirst(mark("w2"))->addLast(mark("end"))->play(node, 0);
        frames(2);
        EXPECT_EQ(take(), c.expected) << c.name;
    }
}

// A body without duration could repeat forever inside a single frame. The passes must stay limited
// to 1000 in all, also over the later frames, and the tween then counts as finished and runs its
// end step.
TEST_F(TweenTest, AnEndlessRepeatOfAnInstantBodyDoesNotSpinTheFrame) {
    int passes = 0;
    auto tween = Tween::single(0.1f);
    tween->add(engine::CallFunc::create([&passes] { ++passes; }))
        ->repeat(999999999)
        ->onComplete([this] { log.push_back("done"); })
        ->play(node, 0);
    frames(1);
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, 1000);
    frames(2);
    EXPECT_LE(passes, 1000);
    EXPECT_EQ(take(), "done");
}

// Each pass turns by 10 degrees in 0.1 s, so 10 s make 100 passes and 1000 degrees. The wide
// tolerance leaves room for rounding that adds up over so many passes. The action must still be
// running.
TEST_F(TweenTest, AnEndlessRepeatOfATimedBodyKeepsGoing) {
    Tween::single(0.1f)->$rotation(10)->repeat(999999999)->play(node, 0);
    frames(1);
    seconds(10);
    EXPECT_NEAR(node->getRotation(), 1000, 0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(TweenTest, RepeatCountsBelowOneRunOnce) {
    // In 0.5 s there is time for several passes of 0.1 s. Ending at 5 therefore rules out both no
    // pass at all and a second relative move.
    for (int count : {0, -3}) {
        node->setPositionX(0);
        Tween::single(0.1f)->$x(5)->repeat(count)->play(node, 0);
        seconds(0.5);
        EXPECT_FLOAT_EQ(node->getPositionX(), 5) << count;
    }
}

TEST_F(TweenTest, PlayRunsOnANodeOutsideTheScene) {
    engine::Node* loose = engine::Node::create();
    // No parent holds this node, so the test keeps it alive by itself across the frames. Removing
    // it at the end must also work without a parent.
    loose->retain();
    Tween::single(0.1f)->xy(20, 30)->removeAtLast()->play(loose, 0);
    seconds(0.2);
    EXPECT_EQ(loose->getPosition(), engine::Vec2(20, 30));
    loose->release();

    engine::Node* child = box(scene, 0, 0, 1, 1);
    // The last step takes the child out of the scene, so it must be retained for its parent to be
    // read afterwards.
    child->retain();
    Tween::single(0.1f)->removeAtLast()->play(child, 0);
    frames(1);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

// The first child only sets red and takes no time, so after 0.1 s the second is half done. It
// reads its starting colour when it begins, red and not the white from before play. In HSV the hue
// goes from 0 to 240, and halfway, at 120, it is green.
TEST_F(TweenTest, ColourStepLeavesFromTheColourAtItsStart) {
    node->setColor({255, 255, 255});
    std::vector<engine::Color3B> seen;
    auto first = Tween::single(0.1f);
    first->_color(Color(255, 0, 0, 255));
    auto second = Tween::single(0.2f);
    second->color(Color(0, 0, 255, 255), ColorTransition::Type::HSV,
                  [&seen](const Color& c) { seen.push_back(c.toColor3B()); });
    Tween::serial({first.get(), second.get()})->play(node, 0);
    frames(1);
    seconds(0.1);
    EXPECT_EQ(node->getColor(), engine::Color3B(0, 255, 0));  // red to blue through green
    seconds(0.1);
    EXPECT_EQ(node->getColor(), engine::Color3B(0, 0, 255));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), engine::Color3B(255, 0, 0));
}

// Frames "anim_0" to "anim_2" and "base" in the cache.
class TweenAnimateTest : public libtest::DemoPackTest {
protected:
    void SetUp() override {
        // The scene used at the end of this method comes from the base SetUp, so it has to run
        // first.
        DemoPackTest::SetUp();
        engine::Texture2D* texture =
            engine::TextureCache::getInstance()->addImage("Common/white.png");
        ASSERT_NE(texture, nullptr);
        // The four frames share one texture and rectangle. Telling them apart in shown() therefore
        // depends on isFrameDisplayed() comparing more than those two.
        for (const char* name : {"anim_0", "anim_1", "anim_2", "base"})
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, {0, 0, 4, 4}), name);
        sprite = engine::Sprite::createWithSpriteFrameName("base");
        scene->addChild(sprite);
    }
    // Gives the name of the first cached frame that the sprite displays, or "?" if it is none of
    // the four.
    std::string shown() const {
        for (const char* name : {"anim_0", "anim_1", "anim_2", "base"})
            if (sprite->isFrameDisplayed(
                    engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)))
                return name;
        return "?";
    }
    engine::Sprite* sprite = nullptr;
};

// Three frames share 0.3 s, so each is shown for 0.1 s. The frame that was displayed before play
// comes back at the same moment as the completion step runs.
TEST_F(TweenAnimateTest, FramesInTurnThenTheEarlierFrameAgain) {
    Tween::single(0.3f)
        ->animate("anim_%d", 3)
        ->onComplete([this] { log.push_back("done"); })
        ->play(sprite, 0);
    frames(1);
    EXPECT_EQ(shown(), "anim_0");
    seconds(0.1);
    EXPECT_EQ(shown(), "anim_1");
    seconds(0.1);
    EXPECT_EQ(shown(), "anim_2");
    seconds(0.1);
    EXPECT_EQ(shown(), "base");
    EXPECT_EQ(take(), "done");
}

TEST_F(TweenAnimateTest, MissingFramesAreLeftOutAtTheSameDelay) {
    ::testing::internal::CaptureStderr();
    // The time per frame follows from the 5 frames asked for and not from the 3 found, so the
    // animation is over after 0.3 s. Stderr is captured around the call to keep messages out of
    // the test output.
    Tween::single(0.5f)->animate("anim_%d", 5)->play(sprite, 0);  // 0.1 s a frame, 3 found
    ::testing::internal::GetCapturedStderr();
    frames(1);
    seconds(0.2);
    EXPECT_EQ(shown(), "anim_2");
    seconds(0.1);
    EXPECT_EQ(shown(), "base");
}

// A count of 0, a pattern with %s and one with two numbers show no frames, but the tween still
// lasts its full 0.3 s.
TEST_F(TweenAnimateTest, NothingToShowOnlyWaits) {
    for (auto build :
         {+[](Tween* t) { t->animate("anim_%d", 0); }, +[](Tween* t) { t->animate("anim_%s", 3); },
          +[](Tween* t) { t->animate("anim_%d_%d", 3); }}) {
        auto tween = Tween::single(0.3f);
        build(tween.get());
        tween->onComplete([this] { log.push_back("done"); })->play(sprite, 0);
        // There is no frames(1) before this, so the first 0.05 s only starts the tween and 0.2 s
        // of it have run here. The next 0.1 s reach its end at 0.3 s.
        seconds(0.25);
        EXPECT_EQ(shown(), "base");
        EXPECT_EQ(take(), "");
        seconds(0.1);
        EXPECT_EQ(take(), "done");
    }
}

}  // namespace
