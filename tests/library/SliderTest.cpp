/*
 * Checks the options slider's pictures and its response to touches. make() places it so that its
 * left end is at x 230 and its right end at 730, and the touch coordinates in the tests rely on
 * that. The click counter starts again at each reading, so every clicks() covers only what
 * happened since the one before.
 */
#include <gtest/gtest.h>

#include "library/Slider.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "tests/library/WidgetFixture.h"

using vexelLib::Slider;

namespace {

// The options slider (500 x 20) centred at (480, 270): x 230 to 730.
class SliderTest : public libtest::WidgetTest {
protected:
    Slider* make() {
        Slider* slider = Slider::create();
        if (slider) {
            slider->setPosition(480, 270);
            scene->addChild(slider);
        }
        return slider;
    }
};

TEST_F(SliderTest, TheOptionPicturesAndNineStepMarks) {
    Slider* slider = make();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getBackgroundSprite()->getSpriteFrame()->getName(),
              "music_select_option_slider_back.png");
    // The progress shows a part of its frame, through a frame of its own.
    EXPECT_NE(slider->getProgressSprite(), nullptr);
    EXPECT_EQ(slider->getThumbSprite()->getSpriteFrame()->getName(),
              "music_select_option_slider_button.png");
    std::vector<engine::Vec2> marks;
    for (engine::Node* child : slider->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // A sprite may have no frame, so that is tested before its name is read.
        if (sprite && sprite->getSpriteFrame() &&
            sprite->getSpriteFrame()->getName() == "music_select_option_slider_step.png")
            marks.push_back(sprite->getPosition());
    }
    ASSERT_EQ(marks.size(), 9u);
    // The marks divide the 500 width into tenths: 50, 100, up to 450, with none at the ends.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(marks[i], engine::Vec2(50.0f * (i + 1), 50)) << i;
}

TEST_F(SliderTest, AnAcceptedTouchClicksAtItsBeginAndItsEnd) {
    Slider* slider = make();
    ASSERT_NE(slider, nullptr);
    slider->setMaximumValue(10);
    began(1, 480, 270);
    EXPECT_EQ(clicks(), 1);
    moved(1, 730, 270);
    ended(1, 730, 270);
    // The move and the release together add one click. The finger ends at x 730, the right end,
    // hence the full 10.
    EXPECT_EQ(clicks(), 1);
    EXPECT_FLOAT_EQ(slider->getValue(), 10);
}

TEST_F(SliderTest, ARejectedTouchPlaysNothing) {
    Slider* slider = make();
    ASSERT_NE(slider, nullptr);
    // 130 above the centre of a slider only 20 high, so the touch misses it.
    tap(480, 400);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
}

}  // namespace
