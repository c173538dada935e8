/*
 * Checks the ready-made buttons built on the plain one: captioned buttons of several kinds, a
 * two-state toggle and a button that steps through a list of overlay pictures. Pictures are
 * identified by the name of their sprite frame, and taps are judged by the words their callbacks
 * add to the fixture's log. The toggles are also changed directly from code, because the two
 * differ there: the two-state one stays silent, while the stepping one reports a change of index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/CommonButton.h"
#include "library/CustomLabel.h"
#include "library/SequentialToggleButton.h"
#include "library/ToggleButton.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "tests/library/WidgetFixture.h"

using vexelLib::CommonButton;
using vexelLib::CommonButtonType;
using vexelLib::SequentialToggleButton;
using vexelLib::ToggleButton;

namespace {

class CommonButtonTest : public libtest::WidgetTest {
protected:
    // A null sprite or one without a frame gives an empty name, so a missing picture fails a
    // comparison instead of crashing the test.
    static std::string frameOf(engine::Sprite* sprite) {
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
    }
};

TEST_F(CommonButtonTest, EachKindHasItsPictureWidthAndCaption) {
    struct Case {
        // Held as a number and cast when the button is created, which ties each row to a value of
        // the enum and not to its name.
        int type;
        const char* frame;
        engine::Rect insets;
        float fixedWidth;  // 0: the caption's scaled width plus 40
        float scale;
        float kerning;
    } cases[] = {
        {0, "common_button_2.png", engine::Rect(44, 0, 1, 86), 0, 0.5f, -3},
        {1, "common_button_1.png", engine::Rect(24, 0, 1, 86), 0, 0.7f, 0},
        {2, "common_button_1.png", engine::Rect(24, 0, 1, 86), 200, 0.7f, 0},
        {3, "common_button_1.png", engine::Rect(24, 0, 1, 86), 180, 0.7f, 0},
    };
    for (const Case& c : cases) {
        CommonButton* button = CommonButton::create(static_cast<CommonButtonType>(c.type), "OK!");
        ASSERT_NE(button, nullptr) << c.type;
        // The cast fails on an ordinary sprite. The picture has to be one that can be stretched to
        // the width while its caps keep their shape.
        auto* picture = dynamic_cast<engine::Scale9Sprite*>(button->getSprite());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(frameOf(picture), c.frame);
        EXPECT_EQ(picture->getCapInsets(), c.insets);
        vexelLib::CustomLabel* label = button->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "OK!");
        const char* font =
            c.type == 0 ? "Font/System_Font1-export.fnt" : "Font/System_Font2-export.fnt";
        // The path is searched and not compared whole, so a folder in front of the font's name
        // does not matter.
        EXPECT_NE(label->getFontFilePath().find(font), std::string::npos)
            << label->getFontFilePath();
        EXPECT_FLOAT_EQ(label->getScale(), c.scale);
        EXPECT_FLOAT_EQ(label->getAdditionalKerning(), c.kerning);
        EXPECT_EQ(label->getPosition(), engine::Vec2(0, 5));
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::CENTER);
        EXPECT_EQ(label->getParent(), button);
        // One step above the picture, so that the caption is drawn over it.
        EXPECT_EQ(label->getLocalZOrder(), picture->getLocalZOrder() + 1);
        // For a fitted kind the caption's width counts after scaling: 100 units of text at 0.7
        // make 70 + 40 = 110.
        const float width = c.fixedWidth > 0
                                ? c.fixedWidth
                                : label->getContentSize().width * label->getScaleX() + 40;
        EXPECT_FLOAT_EQ(picture->getContentSize().width, width) << c.type;
        EXPECT_FLOAT_EQ(picture->getContentSize().height, 86);
        EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // The button takes its size from the stretched picture, so the width has to be settled
        // before that size is read.
        EXPECT_EQ(button->getContentSize(), picture->getContentSize());
    }
}

TEST_F(CommonButtonTest, AFittedCaptionGrowsThePictureAndAFixedOneDoesNot) {
    CommonButton* shortFit = CommonButton::create(CommonButtonType::Fit, "OK");
    CommonButton* longFit = CommonButton::create(CommonButtonType::Fit, "OK OK OK OK");
    CommonButton* longFixed = CommonButton::create(CommonButtonType::Medium, "OK OK OK OK");
    ASSERT_TRUE(shortFit && longFit && longFixed);
    const float shortText = shortFit->getLabel()->getContentSize().width;
    const float longText = longFit->getLabel()->getContentSize().width;
    EXPECT_GT(longText, shortText);
    // The 40 units of padding are in both widths and drop out of the difference, leaving the extra
    // text at its scale of 0.7. Text that is 100 units longer makes the button 70 wider.
    EXPECT_FLOAT_EQ(longFit->getContentSize().width - shortFit->getContentSize().width,
                    (longText - shortText) * 0.7f);
    EXPECT_FLOAT_EQ(longFixed->getContentSize().width, 180);
}

TEST_F(CommonButtonTest, ATapClicksAndCallsTheEndCallback) {
    CommonButton* button = CommonButton::create(CommonButtonType::Wide, "Go");
    ASSERT_NE(button, nullptr);
    button->setPosition(480, 270);
    scene->addChild(button);
    button->setOnTouchEnd([this] { log.push_back("end"); });
    // 95 units to the right of the centre, so the touch area has to reach at least that far and
    // not just cover the caption.
    tap(480 + 95, 270);
    EXPECT_EQ(take(), "end");
    EXPECT_EQ(clicks(), 1);
}

TEST_F(CommonButtonTest, AToggleFlipsOnATapAndReportsOnlyTaps) {
    // The picture for "on" comes first, then the one for "off"; the last argument is the starting
    // state.
    ToggleButton* toggle = ToggleButton::create("music_select_favorite_on.png",
                                                "music_select_favorite_off.png", false);
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(480, 270);
    scene->addChild(toggle);
    toggle->setOnChanged([this](bool on) { log.push_back(on ? "on" : "off"); });
    EXPECT_EQ(toggle->getContentSize(), engine::Size(50, 50));
    EXPECT_TRUE(toggle->isCascadeOpacityEnabled());
    // The toggle wraps an inner button, and it is that button's picture which changes with the
    // state.
    EXPECT_EQ(frameOf(toggle->getButton()->getSprite()), "music_select_favorite_off.png");

    toggle->setActive(false);
    EXPECT_FALSE(toggle->isActive());
    toggle->setActive(true);
    EXPECT_TRUE(toggle->isActive());
    EXPECT_EQ(frameOf(toggle->getButton()->getSprite()), "music_select_favorite_on.png");
    // Repeating the current state must not flip it, which the toggle() that follows would reveal
    // by ending up on.
    toggle->setActive(true);
    toggle->toggle();
    EXPECT_FALSE(toggle->isActive());
    EXPECT_EQ(frameOf(toggle->getButton()->getSprite()), "music_select_favorite_off.png");
    // This covers the direct changes above in one go: neither setActive nor toggle() reports, so
    // code can set the state without triggering its own handler.
    EXPECT_EQ(take(), "");

    tap(480, 270);
    EXPECT_TRUE(toggle->isActive());
    EXPECT_EQ(frameOf(toggle->getButton()->getSprite()), "music_select_favorite_on.png");
    // The callback receives the state after the flip.
    EXPECT_EQ(take(), "on");
    EXPECT_EQ(clicks(), 1);
    tap(480, 270);
    EXPECT_EQ(take(), "off");
}

// Inherits from the other fixture to reuse frameOf().
class SequentialToggleTest : public CommonButtonTest {
protected:
    SequentialToggleButton* make(const std::vector<std::string>& names, int index) {
        SequentialToggleButton* button = SequentialToggleButton::create(
            "music_select_filter_button.png", "", names, engine::Vec2(10, 20), index);
        // A failed creation is passed on as null, so the calling test can stop at its own
        // assertion.
        if (button) {
            button->setPosition(480, 270);
            scene->addChild(button);
            // Both callbacks write to the same log, which makes their order visible.
            button->setOnTouchEnd([this] { log.push_back("end"); });
            button->setOnChanged([this](int i) { log.push_back("changed " + std::to_string(i)); });
        }
        return button;
    }
    const std::vector<std::string> names = {"music_select_lock.png", "music_select_pickup.png",
                                            "music_select_favorite_on.png"};
};

TEST_F(SequentialToggleTest, ATapRunsTheEndCallbackThenStepsToTheNextNameWrapping) {
    SequentialToggleButton* button = make(names, 2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getOverlay()->getParent(), button);
    EXPECT_EQ(button->getOverlay()->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(frameOf(button->getOverlay()), names[2]);
    EXPECT_EQ(take(), "");  // nothing reported at creation

    tap(480 + 60, 270 + 30);
    // The index was 2, the last of three, so the next step wraps round to 0.
    EXPECT_EQ(button->getIndex(), 0);
    EXPECT_EQ(frameOf(button->getOverlay()), names[0]);
    // The end callback comes before the report of the change, so a handler for the end runs ahead
    // of the one for the new index.
    EXPECT_EQ(take(), "end changed 0");
    EXPECT_EQ(clicks(), 1);
    tap(480 + 60, 270 + 30);
    EXPECT_EQ(take(), "end changed 1");
}

TEST_F(SequentialToggleTest, ASingleNameStaysAtZeroWithoutReporting) {
    SequentialToggleButton* button = make({names[0]}, 0);
    ASSERT_NE(button, nullptr);
    // With one name the step after 0 is 0 again. Nothing has changed, so nothing is reported, but
    // the tap still runs its end callback.
    tap(480 + 60, 270 + 30);
    EXPECT_EQ(button->getIndex(), 0);
    EXPECT_EQ(take(), "end");
}

TEST_F(SequentialToggleTest, UpdatingToTheCurrentIndexOnlyRefreshesTheOverlay) {
    SequentialToggleButton* button = make(names, 1);
    ASSERT_NE(button, nullptr);
    // The overlay is changed without the button's knowledge. Updating to the same index then has
    // to put the right picture back, so it cannot simply return early.
    button->getOverlay()->setSpriteFrame(names[2]);
    button->_updateIndex(1);
    EXPECT_EQ(frameOf(button->getOverlay()), names[1]);
    EXPECT_EQ(take(), "");
    // Unlike the two-state toggle, a real change made from code is reported here.
    button->_updateIndex(2);
    EXPECT_EQ(take(), "changed 2");
    // The list has indices 0 to 2, so 3 is ignored: the index stays and no report is made.
    button->_updateIndex(3);  // outside the list
    EXPECT_EQ(button->getIndex(), 2);
    EXPECT_EQ(take(), "");
}

}  // namespace
