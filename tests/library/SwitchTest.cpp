/*
 * Checks a two-state switch whose knob sits at x +30 when off and -30 when on, relative to the
 * switch. setOn and setOff take a flag: false makes the knob jump, true slides it over time, and a
 * tap on the knob slides it to the other side. While a slide runs, calls and taps leave the state
 * alone, so the tests let simulated time pass before the next change. clicks() counts from its
 * previous reading.
 */
#include <gtest/gtest.h>

#include "library/Button.h"
#include "library/Switch.h"
#include "platform/engine/nodes/Sprite.h"
#include "tests/library/WidgetFixture.h"

using vexelLib::Switch;

namespace {

// The options screen's switch (back 120 wide, knob 60, travel 30) at the screen's centre:
// the knob rests at x 510 off and 450 on.
class SwitchTest : public libtest::WidgetTest {
protected:
    Switch* make() {
        Switch* control = Switch::create(
            engine::Sprite::createWithSpriteFrameName("music_select_option_switch_back.png"),
            engine::Sprite::createWithSpriteFrameName("music_select_option_switch_button.png"), 30);
        if (control) {
            control->setPosition(480, 270);
            scene->addChild(control);
        }
        return control;
    }
};

TEST_F(SwitchTest, ANewSwitchIsOffWithTheKnobAtTheOffPosition) {
    Switch* control = make();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->getIsOn());
    EXPECT_FLOAT_EQ(control->getOnX(), -30);
    EXPECT_FLOAT_EQ(control->getOffX(), 30);
    EXPECT_FLOAT_EQ(control->getKnob()->getPositionX(), 30);
    // The knob is drawn over the back.
    ASSERT_EQ(control->getChildrenCount(), 2u);
    EXPECT_EQ(control->getChildren()[0], control->getBack());
    EXPECT_EQ(control->getChildren()[1], control->getKnob());
    // The switch is off already, so this must neither move the knob nor start a slide.
    control->setOff(false);
    EXPECT_FALSE(control->getIsMoving());
    EXPECT_FLOAT_EQ(control->getKnob()->getPositionX(), 30);
}

TEST_F(SwitchTest, WithoutAnimationTheKnobJumps) {
    Switch* control = make();
    ASSERT_NE(control, nullptr);
    control->setOn(false);
    EXPECT_TRUE(control->getIsOn());
    EXPECT_FALSE(control->getIsMoving());
    EXPECT_FLOAT_EQ(control->getKnob()->getPositionX(), -30);
    control->setOff(false);
    EXPECT_FALSE(control->getIsOn());
    EXPECT_FLOAT_EQ(control->getKnob()->getPositionX(), 30);
}

TEST_F(SwitchTest, ASlideIgnoresEveryCallUntilItEnds) {
    Switch* control = make();
    ASSERT_NE(control, nullptr);
    control->setOn(true);
    EXPECT_TRUE(control->getIsOn());  // the state changes as the slide starts
    EXPECT_TRUE(control->getIsMoving());
    // Even a change without animation is dropped during a slide: the state stays on and the knob
    // keeps moving.
    control->setOff(false);
    EXPECT_TRUE(control->getIsOn());
    // At 0.15 s the knob is strictly between its ends; 0.25 s later, 0.4 s in all, the slide must
    // be over.
    seconds(0.15);
    const float midway = control->getKnob()->getPositionX();
    EXPECT_LT(midway, 30);
    EXPECT_GT(midway, -30);
    seconds(0.25);
    EXPECT_FALSE(control->getIsMoving());
    EXPECT_TRUE(control->getIsOn());
    EXPECT_FLOAT_EQ(control->getKnob()->getPositionX(), -30);
    EXPECT_FLOAT_EQ(control->getKnob()->getPositionY(), 0);
}

TEST_F(SwitchTest, ATapOnTheKnobClicksAndSlidesItOver) {
    Switch* control = make();
    ASSERT_NE(control, nullptr);
    // The switch stands at 480 and the knob is off, so it is centred at 480 + 30 = 510.
    tap(510, 270);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(control->getIsOn());
    // A tap during the slide clicks and changes nothing (the knob is still near 510).
    tap(508, 270);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(control->getIsOn());
    // Without this wait the next tap would fall into the slide, and the knob would not yet be at
    // 450.
    seconds(0.4);
    EXPECT_FLOAT_EQ(control->getKnob()->getPositionX(), -30);
    tap(450, 270);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(control->getIsOn());
    seconds(0.4);
    EXPECT_FLOAT_EQ(control->getKnob()->getPositionX(), 30);
}

TEST_F(SwitchTest, ATapOnTheBackDoesNothing) {
    Switch* control = make();
    ASSERT_NE(control, nullptr);
    // The back spans 420 to 540 and the knob, when off, 480 to 540, so x 430 touches the back
    // alone.
    tap(430, 270);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(control->getIsOn());
}

TEST_F(SwitchTest, AMissingPictureMakesNoSwitch) {
    // Either picture alone is not enough: a null back and a null knob are each tried with the
    // other one present.
    EXPECT_EQ(Switch::create(nullptr, engine::Sprite::create(), 30), nullptr);
    EXPECT_EQ(Switch::create(engine::Sprite::create(), nullptr, 30), nullptr);
}

}  // namespace
