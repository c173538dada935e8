/*
 * Opens, closes and interrupts a modal dialog frame by frame, checking that its content's
 * position, the count of touch guards and its callbacks stay in step. The dialog writes its
 * callbacks to the fixture's log, and a window-sized node beneath it writes the touches that get
 * past, so one string from take() shows both what happened and what did not. A slide lasts 0.5 s
 * and holds the guard raised until its end. Slides cut short are tested too, since they have to
 * give the guard back as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/Button.h"
#include "library/PopupBase.h"
#include "library/SceneBase.h"
#include "library/TouchUtil.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "tests/library/WidgetFixture.h"

using vexelLib::PopupBase;
using vexelLib::TouchUtil;

namespace {

// A dialog as the game's dialogs make themselves, recording its callbacks.
class TestPopup : public PopupBase {
public:
    // The popup is handed to the autorelease pool only once init has succeeded, so a failed one is
    // deleted directly. The log is kept as a plain pointer and has to outlive the popup.
    static TestPopup* create(std::vector<std::string>* log) {
        auto* popup = new TestPopup();
        if (!popup->init(engine::Size(600, 200))) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        popup->setOnOpened([log] { log->push_back("opened"); });
        // The text depends on whether the popup still has a parent, which lets the tests tell that
        // this callback runs before the removal.
        popup->setOnClosed([log, popup] {
            log->push_back(popup->getParent() ? "closed in graph" : "closed off graph");
        });
        popup->onBackgroundTouched = [log] { log->push_back("background"); };
        return popup;
    }
    void clearBackground() { onBackgroundTouched = nullptr; }
};

class PopupBaseTest : public libtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Something under the popups that records the touches it gets.
        engine::Node* under = box(scene, 0, 0, 960, 540);
        // The node spans the whole window, so "under" in the log means that no popup or guard took
        // the touch.
        TouchUtil::addEventListenerTouchOneByOne(
            under, TouchUtil::PlainCallback([this] { log.push_back("under"); }),
            TouchUtil::PlainCallback(), TouchUtil::PlainCallback(), TouchUtil::PlainCallback(),
            true);
    }

    TestPopup* make() { return TestPopup::create(&log); }
    static float contentY(PopupBase* popup) { return popup->getContentNode()->getPositionY(); }
    static int guard() { return TouchUtil::getTouchGuardCount(); }
};

TEST_F(PopupBaseTest, TheLayerDimsTheWindowAndCentresItsFramedContent) {
    TestPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getContentSize(), engine::Size(960, 540));
    EXPECT_EQ(popup->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(popup->getOpacity(), 100);
    engine::Node* content = popup->getContentNode();
    EXPECT_EQ(content->getParent(), popup);
    EXPECT_EQ(content->getPosition(), engine::Vec2(480, 270));
    EXPECT_EQ(content->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_EQ(content->getChildrenCount(), 1u);
    auto* frame = dynamic_cast<engine::Scale9Sprite*>(content->getChildren()[0]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getSpriteFrame()->getName(), "common_window.png");
    EXPECT_EQ(frame->getCapInsets(), engine::Rect(37, 35, 1, 1));
    EXPECT_EQ(frame->getContentSize(), engine::Size(600, 200));
    EXPECT_EQ(frame->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(frame->getPosition(), engine::Vec2(0, 0));
}

TEST_F(PopupBaseTest, OpenSlidesInFromAboveUnderTheGuard) {
    TestPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    popup->open(true);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
    EXPECT_EQ(guard(), 1);
    EXPECT_TRUE(popup->isVisible());
    // The slide's first frame is its zero step and leaves the content at the start height. Ten
    // more frames of 50 ms then make up the 0.5 s, eleven in all.
    frames(1);
    EXPECT_FLOAT_EQ(contentY(popup), 1080);
    EXPECT_FLOAT_EQ(popup->getContentNode()->getPositionX(), 480);
    // Touches are blocked while it slides: neither the popup nor what lies under it hears.
    tap(100, 100);
    // The lowest point is gathered over nine frames, since the overshoot is already over when the
    // slide ends.
    float lowest = 1080;
    for (int i = 0; i < 9; ++i) {
        frames(1);
        lowest = std::min(lowest, contentY(popup));
    }
    EXPECT_LT(lowest, 270);  // the back-out overshoot
    EXPECT_EQ(guard(), 1);
    EXPECT_EQ(take(), "");
    frames(1);  // 0.5 s
    EXPECT_FLOAT_EQ(contentY(popup), 270);
    EXPECT_EQ(guard(), 0);
    EXPECT_EQ(take(), "opened");
    // Open: the background takes every touch and nothing under it hears one.
    tap(100, 100);
    tap(480, 270);  // the frame counts as background
    EXPECT_EQ(take(), "background background");
}

TEST_F(PopupBaseTest, CloseSlidesOutThenHidesCallsBackAndRemoves) {
    TestPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    popup->open(true);
    // Twelve frames, one more than the slide needs, so the popup is fully open.
    seconds(0.6);
    take();
    // Closing with true takes the popup out of the scene, which could free it; the extra reference
    // keeps it readable afterwards.
    popup->retain();
    popup->close(true);
    EXPECT_EQ(guard(), 1);
    seconds(0.25);
    EXPECT_TRUE(popup->isVisible());  // still dimmed and blocking
    EXPECT_GT(contentY(popup), 0);
    tap(100, 100);
    EXPECT_EQ(take(), "");
    seconds(0.3);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(guard(), 0);
    EXPECT_EQ(take(), "closed in graph");
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FLOAT_EQ(contentY(popup), 1080);
    tap(100, 100);
    EXPECT_EQ(take(), "under");
    popup->release();
}

TEST_F(PopupBaseTest, AClosedPopupKeptInTheGraphOpensAgainFromAbove) {
    TestPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup, 100);
    // With false the popup stays where its owner put it, at order 100 and not 1000, and the
    // matching close hides it without removing it.
    popup->open(false);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    seconds(0.6);
    popup->close(false);
    seconds(0.6);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_FALSE(popup->isVisible());
    tap(100, 100);  // a hidden popup claims nothing
    EXPECT_EQ(take(), "opened closed in graph under");
    popup->open(false);
    frames(1);
    EXPECT_FLOAT_EQ(contentY(popup), 1080);
    seconds(0.55);
    EXPECT_FLOAT_EQ(contentY(popup), 270);
    EXPECT_EQ(take(), "opened");
}

TEST_F(PopupBaseTest, AnEmptyBackgroundCallbackStillSwallowsAndButtonsTakeTheirOwnTaps) {
    TestPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    vexelLib::Button* button = vexelLib::Button::create("common_yes_button.png", "", true);
    // Positions in the content node count from the window's centre, so the button lies at 480, 270
    // - 50 = 220, the point tapped below.
    button->setPosition(0, -50);
    popup->getContentNode()->addChild(button);
    button->setOnTouchEnd([this] { log.push_back("button"); });
    popup->open(true);
    seconds(0.6);
    take();
    tap(480, 220);
    EXPECT_EQ(take(), "button");
    // Without a callback the touch must still be swallowed: the log has to stay empty, with no
    // "under" in it.
    popup->clearBackground();
    tap(100, 100);
    EXPECT_EQ(take(), "");
}

// A slide that replaces a running one keeps the one raise of the guard and lowers it at its
// own end; the replaced slide's callback does not run.
TEST_F(PopupBaseTest, ASlideReplacedMidRunLowersTheGuardExactlyOnce) {
    TestPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    popup->retain();
    popup->open(true);
    seconds(0.2);
    popup->close(true);
    EXPECT_EQ(guard(), 1);
    // 0.4 s after the opening began, the guard is held for the closing slide, which has run for
    // only 0.2 s.
    seconds(0.2);
    EXPECT_EQ(guard(), 1);
    seconds(0.4);
    EXPECT_EQ(guard(), 0);
    // "opened" is missing because the closing slide replaced the opening one before its end.
    EXPECT_EQ(take(), "closed in graph");
    EXPECT_EQ(scene->getChildByName(TouchUtil::TOUCH_GUARD_LAYER_NAME), nullptr);
    tap(100, 100);
    EXPECT_EQ(take(), "under");

    // Open twice in a row, then close at once: still one raise, lowered once.
    popup->open(true);
    popup->open(false);
    popup->close(false);
    EXPECT_EQ(guard(), 1);
    seconds(0.6);
    EXPECT_EQ(guard(), 0);
    EXPECT_EQ(take(), "closed in graph");
    popup->release();
}

TEST_F(PopupBaseTest, APopupTakenAwayMidSlideLowersItsGuard) {
    TestPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    popup->open(true);
    // The foreign raise tells lowering by one from clearing: removal has to take the count from 2
    // to 1, not to 0.
    TouchUtil::pushTouchGuard();  // someone else's
    EXPECT_EQ(guard(), 2);
    seconds(0.2);
    popup->removeFromParent();
    EXPECT_EQ(guard(), 1);
    // Waiting beyond the slide's normal end shows that it neither lowers the guard a second time
    // nor calls back after the removal.
    seconds(1);
    EXPECT_EQ(guard(), 1);
    EXPECT_EQ(take(), "");
}

TEST_F(PopupBaseTest, ASceneBaseStartsWithNoGuardHeld) {
    // Two raises show that making the scene layer clears the whole count, not just one step, and
    // takes the guard layer out of the running scene.
    TouchUtil::pushTouchGuard();
    TouchUtil::pushTouchGuard();
    ASSERT_NE(scene->getChildByName(TouchUtil::TOUCH_GUARD_LAYER_NAME), nullptr);
    auto* layer = engine::createObject<vexelLib::SceneBase>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(guard(), 0);
    EXPECT_EQ(scene->getChildByName(TouchUtil::TOUCH_GUARD_LAYER_NAME), nullptr);
    EXPECT_EQ(layer->getContentSize(), engine::Size(0, 0));
}

}  // namespace
