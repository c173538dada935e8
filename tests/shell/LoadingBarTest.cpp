/*
 * Checks the loading gauge and the band that carries it, moving time on with frames() and
 * seconds(). LoadingBar keeps a target and a shown value: reports and a slow creep raise the
 * target, and the shown value eases after it frame by frame, updating the percentage text and the
 * clip width. LoadingLayer holds a touch guard from its opening until its close animation ends or
 * it leaves the scene. Its tests read the guard count and tap on a node underneath to see whether
 * touches get through.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "library/CustomLabel.h"
#include "library/TouchUtil.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Sprite.h"
#include "shell/LoadingBar.h"
#include "shell/LoadingLayer.h"
#include "tests/library/WidgetFixture.h"

namespace {

using murex::LoadingBar;
using murex::LoadingLayer;

class LoadingBarTest : public libtest::WidgetTest {
protected:
    LoadingBar* bar() {
        LoadingBar* made = LoadingBar::create();
        scene->addChild(made);
        return made;
    }
    static std::string percentText(LoadingBar* b) { return b->getPercentage()->getString(); }
    // The gauge is revealed by widening a clipping rectangle, so the width of that rectangle is
    // the visible length.
    static float revealed(LoadingBar* b) { return b->getClip()->getClippingRegion().size.width; }
};

TEST_F(LoadingBarTest, TheTargetNeverMovesBackExceptByReset) {
    LoadingBar* b = bar();
    b->setPercent(0.7f);
    b->setPercent(0.5f);
    EXPECT_FLOAT_EQ(b->getTarget(), 0.7f);
    // Ten frames lift the drawn value off zero, so the text checked after the reset has something
    // other than 0% to keep.
    frames(10);
    b->reset();
    EXPECT_EQ(b->getTarget(), 0.0f);
    EXPECT_EQ(b->getShown(), 0.0f);
    EXPECT_EQ(b->getElapsed(), 0.0f);
    EXPECT_NE(percentText(b), "0%") << "the drawn gauge stays until the next change";
}

TEST_F(LoadingBarTest, WithoutReportsItCreepsToEightyPercentAndStays) {
    LoadingBar* b = bar();
    // The creep adds a hundredth per second: 40 s give 0.4, 80 s reach the cap of 0.8, and 20 s
    // more change nothing.
    seconds(40);
    EXPECT_NEAR(b->getTarget(), 0.4f, 0.002f);
    seconds(40);
    EXPECT_FLOAT_EQ(b->getTarget(), 0.8f);
    seconds(20);
    EXPECT_FLOAT_EQ(b->getTarget(), 0.8f);
    EXPECT_FLOAT_EQ(b->getShown(), 0.8f);
    EXPECT_EQ(percentText(b), "80%");
    // A report may go past the cap that stops the creep, and three seconds are enough for the
    // easing to arrive at 1.
    b->setPercent(1.0f);
    seconds(3);
    EXPECT_FLOAT_EQ(b->getShown(), 1.0f);
    EXPECT_EQ(percentText(b), "100%");
    EXPECT_FLOAT_EQ(revealed(b), 590.0f * 1.23f);
}

TEST_F(LoadingBarTest, TheDrawnValueEasesByATenthOfTheGapPerFrameAndSnaps) {
    director->setAnimationInterval(1.0 / 60.0);
    LoadingBar* b = bar();
    // With the target at 1 from the start, the creep has no part in the result. The gap shrinks by
    // a tenth per frame, 1, 0.9, 0.81, 0.729, which gives shown values of 0.1, 0.19 and 0.271.
    b->setPercent(1.0f);
    std::vector<float> shown;
    // The limit of 60 frames ends the loop even if the value never snaps to exactly 1.
    for (int i = 0; i < 60 && b->getShown() != 1.0f; ++i) {
        frames(1);
        shown.push_back(b->getShown());
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_NEAR(shown[0], 0.1f, 1e-6f);
    EXPECT_NEAR(shown[1], 0.19f, 1e-6f);
    EXPECT_NEAR(shown[2], 0.271f, 1e-6f);
    // After 43 frames the gap is about 0.0108, still above 0.01; the 44th brings it to about
    // 0.0097, and the value jumps to exactly 1.
    EXPECT_EQ(shown.back(), 1.0f);
    // The step before the snap was still more than 0.01 away.
    EXPECT_GT(1.0f - shown[shown.size() - 2], 0.0f);
    EXPECT_EQ(shown.size(), 44u);  // 0.9^43 < 0.01 <= 0.9^42
}

TEST_F(LoadingBarTest, TheCaptionCyclesItsDotsOncePerSecond) {
    LoadingBar* b = bar();
    EXPECT_EQ(b->getCaption()->getString(), "NOW LOADING...");
    std::vector<std::string> captions;
    // The caption starts with three dots, so the first second wraps it to none. The cycle has four
    // states, and the fifth reading equals the first.
    for (int i = 0; i < 5; ++i) {
        seconds(1);
        captions.push_back(b->getCaption()->getString());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"NOW LOADING", "NOW LOADING.", "NOW LOADING..",
                                                  "NOW LOADING...", "NOW LOADING"}));
}

TEST_F(LoadingBarTest, LayoutGaugeAndSpinner) {
    LoadingBar* b = bar();
    // The clip starts half the full width, 362.85, to the left of the bar's centre and widens from
    // there, so the gauge fills from left to right.
    EXPECT_EQ(b->getClip()->getClippingRegion().origin.x, -590.0f * 1.23f / 2);
    EXPECT_EQ(revealed(b), 0.0f);
    b->setGauge(0.5f);
    EXPECT_EQ(percentText(b), "50%");
    EXPECT_FLOAT_EQ(revealed(b), 590.0f * 1.23f * 0.5f);
    // The percentage is cut off, not rounded: 99.9 shows as 99%, so 100% does not appear before
    // the gauge is full.
    b->setGauge(0.999f);
    EXPECT_EQ(percentText(b), "99%");
    EXPECT_EQ(b->getSpinner()->getPosition(), engine::Vec2(0, 90));
    EXPECT_FLOAT_EQ(b->getSpinner()->getScale(), 0.4f);
    // The turn takes its first step one frame after it was started.
    seconds(0.75 + libtest::FRAME);
    // Half a turn in 0.75 s means 1.5 s for a full one; fmod drops whole turns in case the
    // rotation keeps adding up.
    EXPECT_NEAR(std::fmod(b->getSpinner()->getRotation(), 360.0f), 180.0f, 0.5f);
    EXPECT_EQ(b->getCaption()->getPosition(), engine::Vec2(-125, 35));
    EXPECT_EQ(b->getCaption()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(b->getPercentage()->getPosition(), engine::Vec2(0, -27));

    b->hideGauge();
    EXPECT_FALSE(b->getPercentage()->isVisible());
    EXPECT_FALSE(b->getClip()->isVisible());
    EXPECT_TRUE(b->getSpinner()->isVisible());
    EXPECT_TRUE(b->getCaption()->isVisible());
}

class LoadingLayerTest : public LoadingBarTest {
protected:
    // A node below the band that records the touches it gets.
    void addTarget() {
        // Covers 960 by 540, so a tap at (100, 100) lands on it whenever nothing holds touches
        // back.
        engine::Node* target = box(scene, 0, 0, 960, 540);
        vexelLib::TouchUtil::addEventListenerTouchOneByOne(
            target, vexelLib::TouchUtil::PlainCallback([this] { log.push_back("touched"); }),
            vexelLib::TouchUtil::PlainCallback(), vexelLib::TouchUtil::PlainCallback(),
            vexelLib::TouchUtil::PlainCallback(), true, false, 0);
    }
    static int guard() { return vexelLib::TouchUtil::getTouchGuardCount(); }
};

TEST_F(LoadingLayerTest, WhileOpenNoTouchReachesBelowAndTheGuardGoesAfterTheClose) {
    addTarget();
    LoadingLayer* layer = LoadingLayer::createAndOpen(100);
    ASSERT_NE(layer, nullptr);
    // Closing takes the layer off its parent, which could destroy it. This reference keeps the
    // pointer valid for the later checks and is given back by release() at the end.
    layer->retain();
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getLocalZOrder(), 100);
    EXPECT_EQ(layer->getContentSize(), engine::Size(960, 150));
    // A band 150 high at y = 195 sits in the middle of 540: (540 - 150) / 2.
    EXPECT_EQ(layer->getPosition(), engine::Vec2(0, 195));
    EXPECT_EQ(layer->getDisplayedOpacity(), 200);
    EXPECT_EQ(layer->getLoadingBar()->getPosition(), engine::Vec2(480, 5));
    EXPECT_FALSE(layer->getLoadingBar()->getPercentage()->isVisible());
    EXPECT_EQ(guard(), 1);
    frames(1);
    EXPECT_EQ(layer->getScaleY(), 0.0f) << "unfolds from its middle";
    seconds(0.3);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);

    // The band spans y from 195 to 345, so this tap misses it. The log stays empty because an open
    // layer blocks touches everywhere, not just on itself.
    tap(100, 100);
    EXPECT_TRUE(log.empty());
    layer->close();
    // 0.15 s falls inside the close animation, while the 0.35 s reached after the second wait lies
    // past its end.
    seconds(0.15);
    EXPECT_EQ(guard(), 1) << "held until the close animation ends";
    tap(100, 100);
    EXPECT_TRUE(log.empty());
    seconds(0.2);
    EXPECT_EQ(guard(), 0);
    EXPECT_EQ(layer->getParent(), nullptr);
    tap(100, 100);
    EXPECT_EQ(take(), "touched");
    layer->release();
}

TEST_F(LoadingLayerTest, TheGuardIsBalancedOnEveryPath) {
    struct Case {
        const char* name;
        std::function<void(LoadingLayer*)> path;
    };
    const std::vector<Case> cases = {
        {"open twice, close twice",
         [this](LoadingLayer* l) {
             // The layer is already open here, so this call must not take a second guard, and the
             // second close() must not give one back twice.
             l->open();
             l->close();
             l->close();
             seconds(0.5);
         }},
        {"closed before the open animation ended",
         [this](LoadingLayer* l) {
             seconds(0.1);
             l->close();
             seconds(0.5);
         }},
        {"removed mid-close",
         [this](LoadingLayer* l) {
             // The removal cuts the close animation short, so the guard has to be returned by
             // leaving the scene and not by the animation's end.
             l->close();
             seconds(0.1);
             l->removeFromParent();
         }},
        {"the scene replaced while open",
         [this](LoadingLayer*) {
             // close() is not called on this path; the guard must come back because the layer goes
             // away with its scene.
             director->replaceScene(engine::Scene::create());
             frames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        LoadingLayer* layer = LoadingLayer::createAndOpen(10);
        ASSERT_NE(layer, nullptr);
        layer->retain();
        EXPECT_EQ(guard(), 1);
        c.path(layer);
        EXPECT_EQ(guard(), 0);
        EXPECT_FALSE(layer->isHoldingTouchGuard());
        layer->release();
    }
}

}  // namespace
