/*
 * Drives a vertical scroll bar with direct calls and simulated touches, then checks the knob's
 * position, the stored value and the callbacks. make() routes the callbacks into two records:
 * reported numbers go to values, touch begin and end to the fixture's log. The knob falls linearly
 * as the value grows, so for a maximum other than 0 the expected place is y = 135 - 270 * value /
 * maximum. Touches use scene coordinates, in which the bar's own y 0 lies at 270.
 */
#include <gtest/gtest.h>

#include <vector>

#include "library/Button.h"
#include "library/ScrollBar.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "tests/library/WidgetFixture.h"

using vexelLib::ScrollBar;

namespace {

// A bar 300 high at (480, 270); its knob (40 high) runs between y 135 and -135.
class ScrollBarTest : public libtest::WidgetTest {
protected:
    // Returns null when creation fails, because a fatal gtest assertion cannot stand in a function
    // that returns a value; the tests assert the pointer themselves.
    ScrollBar* make() {
        ScrollBar* bar = ScrollBar::create(300);
        if (bar) {
            bar->setPosition(480, 270);
            scene->addChild(bar);
            bar->setOnValueChanged([this](float v) { values.push_back(v); });
            bar->setOnTouchBegin([this] { log.push_back("begin"); });
            bar->setOnTouchEnd([this] { log.push_back("end"); });
        }
        return bar;
    }
    static float knobY(ScrollBar* bar) { return bar->getKnob()->getPositionY(); }

    std::vector<float> values;
};

TEST_F(ScrollBarTest, TheTrackIsCentredAndTheKnobRunsFivePointsBeyondItsEnds) {
    ScrollBar* bar = make();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getMaxValue(), 1);
    ASSERT_EQ(bar->getChildrenCount(), 2u);
    auto* track = dynamic_cast<engine::Scale9Sprite*>(bar->getChildren()[0]);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getSpriteFrame()->getName(), "music_select_scroll_bg.png");
    EXPECT_EQ(track->getCapInsets(), engine::Rect(0, 48, 18, 1));
    EXPECT_EQ(track->getContentSize(), engine::Size(18, 300));
    EXPECT_EQ(track->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(track->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(bar->getChildren()[1], bar->getKnob());
    EXPECT_EQ(bar->getKnob()->getTouchArea()->getContentSize(), engine::Size(54, 60));
    // Half the height, less half the knob, plus the 5 extra points: 150 - 20 + 5 = 135.
    EXPECT_FLOAT_EQ(bar->getKnobTopY(), 135);
    EXPECT_FLOAT_EQ(bar->getKnobBottomY(), -135);
    EXPECT_EQ(bar->getKnob()->getPosition(), engine::Vec2(0, 0));  // until the first setValue
    EXPECT_FLOAT_EQ(bar->getValue(), 0);
    EXPECT_FALSE(bar->isOperating());
}

TEST_F(ScrollBarTest, SetValueClampsIntoTheRangeOfTheMaximum) {
    ScrollBar* bar = make();
    ASSERT_NE(bar, nullptr);
    struct Case {
        float maximum;
        float value;
        float stored;
        float y;
    } cases[] = {
        {1, 1.5f, 1, -135}, {1, -0.2f, 0, 135}, {1, 0.5f, 0.5f, 0}, {1, 0.25f, 0.25f, 67.5f},
        {-2, -3, -2, -135}, {-2, 1, 0, 135},    {-2, -1, -1, 0},    {0.5f, 0.5f, 0.5f, -135},
        {0, 5, 0, 135},  // no range: the knob stays at the top
    };
    for (const Case& c : cases) {
        // The maximum goes first because setValue clamps against the one in force. With -2 the
        // range runs from -2 to 0, so -3 is stored as -2 and puts the knob at the bottom.
        bar->setMaxValue(c.maximum);
        bar->setValue(c.value, false);
        EXPECT_FLOAT_EQ(bar->getValue(), c.stored) << c.maximum << " " << c.value;
        EXPECT_FLOAT_EQ(knobY(bar), c.y) << c.maximum << " " << c.value;
    }
    EXPECT_TRUE(values.empty());
    bar->setMaxValue(1);
    // The second argument turns the report on; the callback gets the clamped 1, not the 2 passed
    // in.
    bar->setValue(2, true);
    EXPECT_EQ(values, std::vector<float>{1});
}

TEST_F(ScrollBarTest, ADragSetsTheValueFromTheFingerAndReportsEveryMove) {
    ScrollBar* bar = make();
    ASSERT_NE(bar, nullptr);
    bar->setValue(0, false);
    began(1, 480, 405);  // on the knob at the top
    EXPECT_TRUE(bar->isOperating());
    EXPECT_EQ(take(), "begin");
    // The knob takes the touch wherever the finger goes.
    EXPECT_EQ(bar->getKnob()->getTouchArea()->getContentSize(), engine::Size(2034, 2040));

    // The finger's y less 270 is the knob's y, held between 135 and -135: 337.5 gives 67.5, a
    // quarter of the way down, while 600 stays at the top.
    struct Step {
        float y;
        float value;
        float knob;
    } steps[] = {{600, 0, 135}, {270, 0.5f, 0}, {337.5f, 0.25f, 67.5f}, {-100, 1, -135}};
    for (const Step& s : steps) {
        moved(1, 700, s.y);
        EXPECT_FLOAT_EQ(bar->getValue(), s.value) << s.y;
        EXPECT_FLOAT_EQ(knobY(bar), s.knob) << s.y;
    }
    // The leading 0 is reported although the value was 0 already: a move reports even without a
    // change.
    EXPECT_EQ(values, (std::vector<float>{0, 0.5f, 0.25f, 1}));
    ended(1, 700, -100);
    EXPECT_FALSE(bar->isOperating());
    EXPECT_EQ(take(), "end");
    EXPECT_EQ(bar->getKnob()->getTouchArea()->getContentSize(), engine::Size(54, 60));
}

TEST_F(ScrollBarTest, ADragFollowsTheMaximum) {
    ScrollBar* bar = make();
    ASSERT_NE(bar, nullptr);
    bar->setMaxValue(0.8f);
    bar->setValue(0, false);
    began(1, 480, 405);
    // y 270 is the middle of the run, so the value is half the maximum: 0.8 / 2 = 0.4.
    moved(1, 480, 270);
    EXPECT_FLOAT_EQ(bar->getValue(), 0.4f);
    cancelled(1, 480, 270);
    EXPECT_FALSE(bar->isOperating());
}

}  // namespace
