/*
 * Checks the label class in its two forms: bitmap labels, which carry shader uniforms for colour
 * modes and a soft mask, and TrueType labels, which ignore all of that. Most tests set a mode, a
 * sub-text or a scroll on a label and read the result back from its uniforms or from the x
 * positions of its letters. Scrolling starts with a delay of one second, records the letters where
 * they stand and then moves them from that record in steps of 2.25 units. The scroll tests
 * therefore depend on the exact number of frames they let pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/CustomLabel.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramState.h"
#include "tests/library/LibraryTestSupport.h"

using vexelLib::CustomLabel;
using Mode = vexelLib::CustomLabel::Mode;
using ColorType = vexelLib::CustomLabel::ColorType;

namespace {

// The fixed width gives the scroll tests their numbers: ten characters make a text width of 190,
// and texts of equal length have their letters in the same places.
const char* FONT = "Font/Small_Orange-export.fnt";  // 19 units per character

class CustomLabelTest : public libtest::DemoPackTest {
protected:
    // A function that returns a value cannot use the ASSERT macros, which return nothing, so the
    // null check is an EXPECT.
    CustomLabel* bitmapLabel(const std::string& text = "") {
        CustomLabel* label = CustomLabel::createWithBMFont(FONT);
        EXPECT_NE(label, nullptr);
        label->setString(text);
        return label;
    }
    // A label on the scene, its lower left corner at (5, 81).
    CustomLabel* placed(const std::string& text) {
        CustomLabel* label = bitmapLabel(text);
        label->setAnchorPoint({0, 0});
        label->setPosition(5, 81);
        scene->addChild(label);
        return label;
    }
    // Gives -99 for a uniform that was never set, a value none of the tests expects, so "not set"
    // cannot pass for mode 0 or a mask that is off.
    static int intUniform(CustomLabel* label, const char* name) {
        const engine::UniformValue* value = label->getGLProgramState()->getUniformValue(name);
        return value ? value->intValue : -99;
    }
    // A uniform that was never set gives -1 in all four parts, which matches no preset.
    static engine::Vec4 hsv(CustomLabel* label) {
        const engine::UniformValue* value = label->getGLProgramState()->getUniformValue("u_hsv");
        return value ? value->asVec4() : engine::Vec4(-1, -1, -1, -1);
    }
    // Keeps one entry per character, with -1 where there is no letter sprite, so that index i
    // stays character i when two results are compared.
    static std::vector<float> letterXs(CustomLabel* label) {
        std::vector<float> xs;
        for (int i = 0; i < label->getStringLength(); ++i)
            xs.push_back(label->getLetter(i) ? label->getLetter(i)->getPositionX() : -1);
        return xs;
    }
};

TEST_F(CustomLabelTest, BitmapLabelsDrawWithTheirOwnCustomLabelState) {
    CustomLabel* label = bitmapLabel("AB");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
    EXPECT_EQ(label->getMaxLineWidth(), 0);
    EXPECT_EQ(label->getFontFilePath(), FONT);
    ASSERT_NE(label->getGLProgram(), nullptr);
    EXPECT_EQ(label->getGLProgram()->getName(), "custom_label");
    // The state must belong to this label alone; with a shared one, a colour set on one label
    // would tint the others too.
    EXPECT_FALSE(label->getGLProgramState()->isShared());
    EXPECT_EQ(intUniform(label, "u_mode"), 0);
    EXPECT_EQ(hsv(label), engine::Vec4(0, 1, 1, 0));
    EXPECT_EQ(intUniform(label, "u_enableSoftMask"), 0);
    EXPECT_EQ(label->getMode(), Mode::Normal);
    // A font file that cannot be found gives null, not an empty label.
    EXPECT_EQ(CustomLabel::createWithBMFont("Font/none.fnt"), nullptr);
}

TEST_F(CustomLabelTest, ColourPresets) {
    struct Case {
        ColorType type;
        Mode mode;
        engine::Vec4 hsv;
    };
    const std::vector<Case> cases = {
        {ColorType::Normal, Mode::Color, {0, 1, 1, 0}},
        {ColorType::Pickup, Mode::Color, {0.56111109f, 1, 1, 0}},
        {ColorType::GrayScale, Mode::GrayScale, {0, 1, 1, 0}},
        {ColorType::Blue, Mode::Color, {0.54166663f, 1, 1, 0}},
        {ColorType::Unshifted, Mode::Color, {0, 1, 1, 0}},
        {ColorType::Red, Mode::Color, {0.88888890f, 1, 1, 0}},
        {ColorType::Purple, Mode::Color, {0.79722226f, 1, 1, 0}},
        {ColorType::Chaos, Mode::Color, {0.58888888f, 0.15f, 1, 2}},
    };
    for (const Case& c : cases) {
        // A new label for each row, so a uniform left by one preset cannot make the next row pass.
        CustomLabel* label = bitmapLabel("A");
        label->setColorMode(c.type);
        // A scoped enum does not print by itself; the number names the failing row.
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(label->getMode(), c.mode) << type;
        EXPECT_EQ(intUniform(label, "u_mode"), static_cast<int>(c.mode)) << type;
        EXPECT_EQ(hsv(label), c.hsv) << type;
        // Grey is a mode and not a stored colour, so even its own row must leave the colour type
        // at something else.
        EXPECT_NE(label->getColorType(), ColorType::GrayScale) << type;
    }
}

TEST_F(CustomLabelTest, GreyKeepsTheColourTypeAndColourReturnsWithoutResending) {
    CustomLabel* label = bitmapLabel("A");
    label->setColorMode(ColorType::Red);
    label->setColorMode(ColorType::GrayScale);
    EXPECT_EQ(label->getMode(), Mode::GrayScale);
    EXPECT_EQ(label->getColorType(), ColorType::Red);
    EXPECT_EQ(intUniform(label, "u_mode"), 1);
    // Counts uniform writes from here. The label still remembers Red, so going back to it needs
    // the mode but not the HSV value.
    const unsigned int before = label->getGLProgramState()->getSetCount();
    label->setColorMode(ColorType::Red);
    EXPECT_EQ(label->getMode(), Mode::Color);
    EXPECT_EQ(label->getGLProgramState()->getSetCount(), before + 1);  // u_mode only
    EXPECT_EQ(hsv(label), engine::Vec4(0.88888890f, 1, 1, 0));
    // Puts the mode back to Normal first, so that the next call would be noticed if it switched to
    // Color.
    label->setNormalMode();
    EXPECT_EQ(intUniform(label, "u_mode"), 0);
    label->setColorMode(static_cast<ColorType>(12));  // no preset: ignored
    EXPECT_EQ(label->getMode(), Mode::Normal);
}

TEST_F(CustomLabelTest, TrueTypeLabelsIgnoreModesAndSubText) {
    CustomLabel* label = CustomLabel::createWithTTF("abc", "Font/novel.otf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    // With no program state there is nowhere to send a uniform, so each call below has to return
    // without touching one.
    EXPECT_EQ(label->getGLProgramState(), nullptr);
    label->setGrayScaleMode();
    label->setColorMode(ColorType::Red);
    label->applySubTextScale(1, 0.5f);
    label->startAutoScroll();
    label->finishAutoScroll();
    EXPECT_EQ(label->getMode(), Mode::Normal);
    EXPECT_EQ(label->getColorType(), ColorType::Normal);
    EXPECT_EQ(label->getSubLabel(), nullptr);
    EXPECT_EQ(label->getGLProgramState(), nullptr);
    // A font size of 0 is refused with null.
    EXPECT_EQ(CustomLabel::createWithTTF("abc", "Font/novel.otf", 0), nullptr);
}

TEST_F(CustomLabelTest, RepeatWrapsIntoTheBounds) {
    struct Case {
        float v, lower, upper, expected;
    };
    // The range -40..600 is 640 long, so -50 becomes 590 and 650 becomes 10, while -1330 needs
    // three lengths to reach 590. Both bounds count as inside and stay as they are. When the
    // bounds are equal there is no length to wrap by, and the value comes back unchanged.
    for (Case c : {Case{-50, -40, 600, 590}, Case{650, -40, 600, 10}, Case{100, -40, 600, 100},
                   Case{600, -40, 600, 600}, Case{-40, -40, 600, -40}, Case{-1330, -40, 600, 590},
                   Case{5, 10, 10, 5}}) {
        EXPECT_FLOAT_EQ(CustomLabel::repeat(c.v, c.lower, c.upper), c.expected)
            << c.v << " in " << c.lower << ".." << c.upper;
    }
}

TEST_F(CustomLabelTest, MarqueeWaitsOneSecondThenScrollsAndWraps) {
    CustomLabel* label = placed("ABCDEFGHIJ");
    label->setMask(-270, 210, 230);
    const std::vector<float> start = letterXs(label);
    EXPECT_FLOAT_EQ(label->getTextWidth(), 190);
    label->startAutoScroll();
    const engine::UniformValue* params =
        label->getGLProgramState()->getUniformValue("u_softMaskParams");
    ASSERT_NE(params, nullptr);
    // The label's own x of 5 is added to the mask's first value, giving -265; the other two pass
    // through as set.
    EXPECT_EQ(params->asVec3(), engine::Vec3(5 - 270, 210, 230));
    EXPECT_EQ(intUniform(label, "u_enableSoftMask"), 1);

    seconds(1.0);
    EXPECT_EQ(letterXs(label), start);
    frames(1);  // the delay ends: the letters are recorded where they stand
    EXPECT_EQ(letterXs(label), start);
    frames(1);  // the first scrolling step
    // The record drops fractions, so the first step starts from the whole part of the position: 45
    // units per second for 0.05 s is 2.25.
    EXPECT_NEAR(label->getLetter(1)->getPositionX(), static_cast<int>(start[1]) - 2.25f, 1e-3f);

    // Every letter on the same line, wrapping between letter 0 - 50 and the width + 100.
    seconds(2.0);
    const float offset = label->getScrollOffset();
    // One step was taken above and 40 more in these two seconds, so 41 steps give an offset of
    // -92.25.
    EXPECT_NEAR(offset, -45.0f * 0.05f * 41, 1e-2f);
    // The lower bound follows letter 0, so one turn is as long as the text width plus both
    // margins.
    const float lower = static_cast<int>(start[0]) - 50.0f, upper = 190 + 100.0f;
    for (int i = 0; i < label->getStringLength(); ++i) {
        const float expected =
            CustomLabel::repeat(offset + static_cast<int>(start[i]), lower, upper);
        EXPECT_NEAR(label->getLetter(i)->getPositionX(), expected, 1e-3f) << i;
    }
    // One turn is 290 - (s - 50) for a recorded start s, so letter 0 stands at s - 92.25 + 340 - s
    // = 247.75, whatever s is.
    EXPECT_GT(label->getLetter(0)->getPositionX(), 200);  // letter 0 came back from the right

    label->finishAutoScroll();
    EXPECT_EQ(intUniform(label, "u_enableSoftMask"), 0);
    const std::vector<float> stopped = letterXs(label);
    seconds(1.0);
    EXPECT_EQ(letterXs(label), stopped);  // left where they were
    label->setString("KLMNO");
    // New text is laid out afresh. With equal character widths, its five letters stand where the
    // first five stood at the start.
    EXPECT_EQ(letterXs(label), std::vector<float>(start.begin(), start.begin() + 5));
}

TEST_F(CustomLabelTest, RestartingOrFinishingDuringTheDelay) {
    CustomLabel* label = placed("ABCDEFGHIJ");
    const std::vector<float> start = letterXs(label);
    label->startAutoScroll();
    seconds(0.5);
    label->startAutoScroll();  // the delay starts again
    seconds(1.0);
    // It is now 1.5 s since the first start but only 1.0 s since the second, so letters that moved
    // would show that the old delay was still running.
    EXPECT_EQ(letterXs(label), start);
    seconds(0.2);
    EXPECT_NE(letterXs(label), start);

    label->startAutoScroll();  // puts the letters back, as recorded, and waits again
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_FLOAT_EQ(label->getLetter(static_cast<int>(i))->getPositionX(),
                        static_cast<int>(start[i]))
            << i;
    seconds(0.5);
    // Finishing in the middle of the delay must also cancel the pending scroll; the two seconds
    // that follow give it time to show up.
    label->finishAutoScroll();
    seconds(2.0);
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_FLOAT_EQ(label->getLetter(static_cast<int>(i))->getPositionX(),
                        static_cast<int>(start[i]))
            << i;
}

TEST_F(CustomLabelTest, SettingTheTextWhileScrollingShowsItUnscrolled) {
    CustomLabel* label = placed("ABCDEFGHIJ");
    label->startAutoScroll();
    seconds(2.0);
    // The new text is as long as the old one, so a leftover record would still fit its letters.
    // They stay put because setting the text drops the record.
    label->setString("ZYXWVUTSRQ");
    const std::vector<float> fresh = letterXs(label);
    seconds(1.0);  // nothing recorded: the update moves nothing
    EXPECT_EQ(letterXs(label), fresh);
    EXPECT_FLOAT_EQ(label->getTextWidth(), label->getContentSize().width);
}

TEST_F(CustomLabelTest, SubTextTakesTheTailAtItsScale) {
    CustomLabel* label = placed("ABCDEFG");
    // Set before any sub-label exists, so the sub-label can only get its colour when it is made.
    label->setColorMode(ColorType::Pickup);
    label->applySubTextScale(-1, 0.5f);
    // The text has seven characters and valid starts run from 0 to 6; neither -1 nor 7 may create
    // a sub-label.
    label->applySubTextScale(7, 0.5f);
    EXPECT_EQ(label->getSubLabel(), nullptr);

    // Measured first, because the call below hides this letter and puts the sub-label in its
    // place.
    const float letterX = label->getLetter(3)->getPositionX();
    const float letterWidth = label->getLetter(3)->getContentSize().width;
    label->applySubTextScale(3, 0.5f);
    CustomLabel* sub = label->getSubLabel();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getParent(), label);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->getString(), "DEFG");
    EXPECT_EQ(sub->getMode(), Mode::Color);
    EXPECT_EQ(sub->getColorType(), ColorType::Pickup);
    EXPECT_EQ(sub->getAnchorPoint(), engine::Vec2(0, 0));
    // A letter's x is its centre while the sub-label is anchored at its left edge, hence the half
    // width.
    EXPECT_FLOAT_EQ(sub->getPositionX(), letterX - letterWidth / 2);
    EXPECT_FLOAT_EQ(sub->getScale(), 0.5f);
    // The width ends where the scaled tail ends; the hidden full-size letters no longer count.
    EXPECT_FLOAT_EQ(label->getTextWidth(),
                    sub->getPositionX() + sub->getContentSize().width * 0.5f);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(label->getLetter(i)->isVisible(), i < 3) << i;

    // The sub-label scrolls with the label, twice as far in its own half-size space.
    label->startAutoScroll();
    EXPECT_EQ(intUniform(sub, "u_enableSoftMask"), 1);
    const float subStart = sub->getLetter(0)->getPositionX();
    seconds(1.0);
    frames(2);
    // One second and two frames make exactly one scrolling step. The label moves by 2.25, which is
    // 2.25 / 0.5 = 4.5 in the sub-label's own units.
    EXPECT_NEAR(sub->getLetter(0)->getPositionX(), static_cast<int>(subStart) - 2 * 2.25f, 1e-3f);
    label->finishAutoScroll();
    EXPECT_EQ(intUniform(sub, "u_enableSoftMask"), 1);  // only the label's own mask goes off

    label->resetSubText();
    EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ(intUniform(sub, "u_enableSoftMask"), 0);
    // Resetting has to show the hidden tail again, or the text would end after its third letter.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(label->getLetter(i)->isVisible()) << i;
    label->applySubTextScale(5, 0.8f);
    EXPECT_EQ(label->getSubLabel(), sub);  // kept for the next use
    EXPECT_EQ(sub->getString(), "FG");

    label->setGrayScaleMode();
    label->applySubTextScale(1, 0.8f);
    // The same sub-label was coloured before, so applying the sub-text must copy the label's mode
    // each time and not just on creation.
    EXPECT_EQ(sub->getMode(), Mode::GrayScale);
}

TEST_F(CustomLabelTest, SubTextCountsUnicodeCharacters) {
    CustomLabel* label = placed("あいうえお");
    // Each of these characters takes three bytes in UTF-8. Counted in bytes, position 2 would fall
    // inside the first character and cut it apart.
    label->applySubTextScale(2, 0.5f);
    ASSERT_NE(label->getSubLabel(), nullptr);
    EXPECT_EQ(label->getSubLabel()->getString(), "うえお");
}

}  // namespace
