/*
 * Drives the popups made by the CommonPopup factories through simulated taps on a running scene,
 * and checks what they show, which callbacks they run and whether they close. A test usually
 * inspects the unopened popup first and then hands it to show(), which keeps it alive and hooks
 * its close to the fixture's log. tap() starts an action, settle() waits until the slide is over,
 * and only then does take() tell whether the popup closed. The content is centred on (480, 270),
 * so a button at (-120, -50) is tapped at (360, 220).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/Button.h"
#include "library/CommonButton.h"
#include "library/CommonPopup.h"
#include "library/CustomLabel.h"
#include "library/TouchUtil.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "tests/library/WidgetFixture.h"

using murex::CommonPopup;

namespace {

class CommonPopupTest : public libtest::WidgetTest {
protected:
    void TearDown() override {
        // Gives back the one reference that show() took for each entry, before the base class
        // tears down the rest.
        for (CommonPopup* popup : held) popup->release();
        WidgetTest::TearDown();
    }
    // Holds one entry per retain() in show(). A popup pushed here without a retain would be
    // released once too often.
    std::vector<CommonPopup*> held;

    // Opens the popup on the running scene and lets it come to rest; it then records its
    // close.
    void show(CommonPopup* popup) {
        // A fatal assertion leaves only this helper, not the calling test, so tests that read the
        // popup before showing it check the pointer themselves.
        ASSERT_NE(popup, nullptr);
        popup->retain();  // to look at it after its removal
        held.push_back(popup);
        // The log is read back through take(), so an empty string from take() means that no close
        // was reported.
        popup->setOnClosed([this] { log.push_back("closed"); });
        popup->open(true);
        seconds(0.6);
    }
    // Waits out a close slide.
    void settle() { seconds(0.6); }

    // Looks at the direct children of the content node only, in child order. A caption inside a
    // CommonButton is not found, which is why the two-button popup still counts one label.
    static std::vector<vexelLib::CustomLabel*> labels(CommonPopup* popup) {
        std::vector<vexelLib::CustomLabel*> out;
        for (engine::Node* child : popup->getContentNode()->getChildren())
            if (auto* label = dynamic_cast<vexelLib::CustomLabel*>(child)) out.push_back(label);
        return out;
    }
    // The cast to T is the filter: the yes/no popup is searched for Button, the captioned ones for
    // CommonButton. In both two-button layouts index 0 is the left button.
    template <class T>
    static std::vector<T*> buttons(CommonPopup* popup) {
        std::vector<T*> out;
        for (engine::Node* child : popup->getContentNode()->getChildren())
            if (auto* button = dynamic_cast<T*>(child)) out.push_back(button);
        return out;
    }
    // Relies on the frame being child 0 of the content node. If another kind of node stands there
    // the result is an empty Size, and the caller's comparison fails instead of reading through
    // null.
    static engine::Size frameSize(CommonPopup* popup) {
        auto* frame =
            dynamic_cast<engine::Scale9Sprite*>(popup->getContentNode()->getChildren()[0]);
        return frame ? frame->getContentSize() : engine::Size();
    }
    static std::string frameOf(vexelLib::Button* button) {
        return button->getSprite()->getSpriteFrame()->getName();
    }
    // The position is relative to the content node, where x = 0 is the middle, so y is all that
    // differs between the layouts.
    static void expectMessage(vexelLib::CustomLabel* label, const std::string& text, float y) {
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getPosition(), engine::Vec2(0, y));
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
        EXPECT_EQ(label->getLocalZOrder(), 0);
        // Searches for the name inside the path, so a directory in front of it does not matter.
        EXPECT_NE(label->getFontFilePath().find("Font/System_Font3-export.fnt"), std::string::npos);
    }
    // A completed close takes the popup off its parent, so the first half already fails for a
    // closed popup.
    bool stillShown(CommonPopup* popup) {
        return popup->getParent() == scene && popup->isVisible();
    }
};

TEST_F(CommonPopupTest, AOneLineMessageClosesOnAnyTapAndOnlyOnce) {
    CommonPopup* popup = CommonPopup::createMessagePopup("Saved.");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);  // create neither opens nor adds
    EXPECT_EQ(frameSize(popup), engine::Size(600, 200));
    ASSERT_EQ(labels(popup).size(), 1u);
    expectMessage(labels(popup)[0], "Saved.", 0);
    show(popup);
    tap(480, 270);  // on the frame
    // This tap comes before settle(), while the popup is still sliding out. A second close would
    // show up below as something other than a single "closed".
    tap(100, 100);  // during the close slide: the guard takes it
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 1);
    settle();
    EXPECT_EQ(take(), "closed");
    // The guard has to be given back when the slide ends; a count left at 1 would go on taking
    // touches.
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);
}

TEST_F(CommonPopupTest, AThreeLineMessageShowsTwoPlainLinesUnderTheFirst) {
    CommonPopup* popup = CommonPopup::create3LineMessagePopup("Failed.", "Code:3", "User Id:ab");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(frameSize(popup), engine::Size(600, 200));
    std::vector<vexelLib::CustomLabel*> all = labels(popup);
    ASSERT_EQ(all.size(), 3u);
    expectMessage(all[0], "Failed.", 50);
    // The message moves up to 50 to make room, and the two lines below it sit at -20 and -50 in a
    // frame no larger than that of the one-line popup.
    const float y[] = {-20, -50};
    const char* text[] = {"Code:3", "User Id:ab"};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the message itself, so the plain lines start at 1.
        vexelLib::CustomLabel* line = all[i + 1];
        EXPECT_EQ(line->getString(), text[i]);
        EXPECT_EQ(line->getPosition(), engine::Vec2(0, y[i]));
        EXPECT_EQ(line->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(line->getScale(), 1);
        EXPECT_EQ(line->getLabelType(), engine::Label::LabelType::TTF);
    }
    show(popup);
    tap(100, 500);
    settle();
    EXPECT_EQ(take(), "closed");
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(CommonPopupTest, YesCallsOnceThenClosesNoOnlyClosesTheBackgroundDoesNothing) {
    int yes = 0;
    // Both popups of this test share the counter: No on the first must leave it at 0, Yes on the
    // second must bring it to 1.
    auto makeYesNo = [&] {
        return CommonPopup::create1LineMessageYesNoPopup("Clear the cache?", [&] { ++yes; });
    };
    CommonPopup* popup = makeYesNo();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(frameSize(popup), engine::Size(700, 250));
    ASSERT_EQ(labels(popup).size(), 1u);
    expectMessage(labels(popup)[0], "Clear the cache?", 50);
    auto all = buttons<vexelLib::Button>(popup);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(frameOf(all[0]), "common_yes_button.png");
    EXPECT_EQ(all[0]->getPosition(), engine::Vec2(-120, -50));
    EXPECT_EQ(frameOf(all[1]), "common_no_button.png");
    EXPECT_EQ(all[1]->getPosition(), engine::Vec2(120, -50));

    show(popup);
    tap(100, 100);
    // The frame is 250 high and spans y from 145 to 395, so this lands inside it, while the tap
    // before lands outside.
    tap(480, 330);  // the frame
    settle();
    EXPECT_TRUE(stillShown(popup));
    EXPECT_EQ(take(), "");

    tap(600, 220);  // no
    // A count of 1 after three taps shows that the two background taps did not register as clicks.
    EXPECT_EQ(clicks(), 1);
    settle();
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(take(), "closed");

    popup = makeYesNo();
    show(popup);
    tap(360, 220);  // yes
    settle();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(take(), "closed");
}

TEST_F(CommonPopupTest, EachOfTwoButtonsCallsOnlyItsOwnCallbackThenCloses) {
    for (int which = 0; which < 2; ++which) {
        // Starts empty for each popup, so the list compared below holds just the calls of one
        // round.
        std::vector<std::string> calls;
        CommonPopup* popup = CommonPopup::create1LineMessage2ButtonPopup(
            "Language?\nLanguage?", "Japanese", "English", [&] { calls.push_back("first"); },
            [&] { calls.push_back("second"); });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(frameSize(popup), engine::Size(700, 300));
        ASSERT_EQ(labels(popup).size(), 1u);
        expectMessage(labels(popup)[0], "Language?\nLanguage?", 75);
        auto captioned = buttons<vexelLib::CommonButton>(popup);
        ASSERT_EQ(captioned.size(), 2u);
        EXPECT_EQ(captioned[0]->getPosition(), engine::Vec2(-120, -75));
        EXPECT_EQ(captioned[1]->getPosition(), engine::Vec2(120, -75));
        EXPECT_EQ(captioned[0]->getLabel()->getString(), "Japanese");
        EXPECT_EQ(captioned[1]->getLabel()->getString(), "English");
        EXPECT_FLOAT_EQ(captioned[0]->getContentSize().width, 200);  // kind 2

        show(popup);
        tap(480, 500);  // the background does nothing
        EXPECT_TRUE(calls.empty());
        // The buttons sit at y = -75 in this taller frame, hence 270 - 75 = 195, with x = 480 -
        // 120 or 480 + 120.
        tap(which == 0 ? 360 : 600, 195);
        settle();
        // Comparing the whole list proves two things at once: the tapped button called once, and
        // the other did not call.
        EXPECT_EQ(calls, std::vector<std::string>{which == 0 ? "first" : "second"});
        EXPECT_EQ(take(), "closed");
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

TEST_F(CommonPopupTest, TheOneButtonNoticeNeverClosesItself) {
    int taps = 0;
    CommonPopup* popup =
        CommonPopup::create1LineMessage1ButtonPopup("Update required.", "Update", [&] { ++taps; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(frameSize(popup), engine::Size(700, 250));
    expectMessage(labels(popup)[0], "Update required.", 60);
    auto captioned = buttons<vexelLib::CommonButton>(popup);
    ASSERT_EQ(captioned.size(), 1u);
    EXPECT_EQ(captioned[0]->getPosition(), engine::Vec2(0, -50));
    show(popup);
    tap(480, 220);
    // The button is still there for a second tap, and its callback runs again, so taps reaches 2.
    tap(480, 220);
    tap(100, 100);
    settle();
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(stillShown(popup));
    EXPECT_EQ(take(), "");
}

TEST_F(CommonPopupTest, ALineBreakMakesOneLabelOfTwoLinesCentredOnItsPosition) {
    // Neither popup is opened; the labels are measured as the factory leaves them.
    CommonPopup* one = CommonPopup::createMessagePopup("Language?");
    CommonPopup* two = CommonPopup::createMessagePopup("Language?\nLanguage?");
    ASSERT_TRUE(one && two);
    vexelLib::CustomLabel* single = labels(one)[0];
    vexelLib::CustomLabel* both = labels(two)[0];
    // The factor 1.5 leaves room for line spacing while still telling two lines from one. The
    // widths must be equal because both lines hold the same text.
    EXPECT_GT(both->getContentSize().height, single->getContentSize().height * 1.5f);
    EXPECT_FLOAT_EQ(both->getContentSize().width, single->getContentSize().width);
    EXPECT_EQ(both->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(CommonPopupTest, EmptyCallbacksAreSkippedAndTheButtonsStillClose) {
    // With no callback to run, Yes must still go through the normal close and report it.
    CommonPopup* popup = CommonPopup::create1LineMessageYesNoPopup("Sure?", nullptr);
    show(popup);
    tap(360, 220);
    settle();
    EXPECT_EQ(take(), "closed");
}

}  // namespace
