/*
 * Checks conversions between RGB and HSV on plain colour values, then the transitions that move a
 * node's colour from one value to another. The conversions run through a table of built colours.
 * The transitions are first stepped by hand at chosen progress values and then run by the action
 * manager on the fixture's clock, where the order between callback and node and the effect on
 * other actions can be seen. Expected bytes are cut off and not rounded, so half of 255 appears as
 * 127 throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "library/ActionCallback.h"
#include "library/Color.h"
#include "library/ColorTransition.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/actions/ActionManager.h"
#include "tests/library/LibraryTestSupport.h"

using vexelLib::Color;
using vexelLib::ColorTransition;

namespace {

// Stands for a missing hue, both as an expected value and as an input. It does not equal itself,
// so it cannot be compared directly.
const float NaN = std::numeric_limits<float>::quiet_NaN();

struct ColorCase {
    const char* name;
    std::function<Color()> make;
    // Expected channels as whole numbers from 0 to 255, alpha included.
    int r, g, b, a;
    float h, s, v;  // NaN: expected not a number
};

// A missing hue needs its own branch because a near comparison with NaN fails even when both sides
// are NaN.
void expectHsvField(float actual, float expected, const char* field, const char* name) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << name << " " << field << " = " << actual;
    } else {
        EXPECT_NEAR(actual, expected, 1e-5f) << name << " " << field;
    }
}

TEST(ColorTest, ConversionsBothWays) {
    // The literal types pick the overload: four whole numbers are RGBA bytes, four floats are HSV
    // with alpha. For hsv(200, 0.5, 0.8) the largest channel is 0.8 * 255 = 204, the smallest 0.4
    // * 255 = 102, and green lies between at 170. Hue is stored as given, so 360 stays 360 but
    // converts to white. Where bytes come from floats, hue is taken from the cut-off bytes: 0.5
    // becomes 127, which gives 90.11765 and not 90.
    const std::vector<ColorCase> cases = {
        {"default is opaque white", [] { return Color(); }, 255, 255, 255, 255, NaN, 0, 1},
        {"red", [] { return Color(255, 0, 0, 255); }, 255, 0, 0, 255, 0, 1, 1},
        {"green", [] { return Color(0, 255, 0, 255); }, 0, 255, 0, 255, 120, 1, 1},
        {"blue", [] { return Color(0, 0, 255, 255); }, 0, 0, 255, 255, 240, 1, 1},
        {"magenta", [] { return Color(255, 0, 255, 255); }, 255, 0, 255, 255, 300, 1, 1},
        {"grey has no hue", [] { return Color(128, 128, 128, 255); }, 128, 128, 128, 255, NaN, 0,
         128.0f / 255.0f},
        {"grey value set again", [] { return Color(128, 128, 128, 255).v(128.0f / 255.0f); }, 128,
         128, 128, 255, NaN, 0, 128.0f / 255.0f},
        {"black built fresh", [] { return Color(0, 0, 0, 255); }, 0, 0, 0, 255, NaN, 0, 0},
        {"black keeps the earlier hue and saturation",
         [] { return Color(0, 0, 255, 255).rgb(0, 0, 0); }, 0, 0, 0, 255, 240, 1, 0},
        {"hsv(200, 0.5, 0.8)", [] { return Color().hsv(200, 0.5f, 0.8f); }, 102, 170, 204, 255, 200,
         0.5f, 0.8f},
        {"hsv(0, 0, 1) is white", [] { return Color(1, 2, 3, 4).hsv(0, 0, 1); }, 255, 255, 255, 4,
         0, 0, 1},
        {"hue 360 is white, not red", [] { return Color().hsv(360, 1, 1); }, 255, 255, 255, 255,
         360, 1, 1},
        {"hue 359", [] { return Color().hsv(359, 1, 1); }, 255, 0, 4, 255, 359, 1, 1},
        {"hue -60 is white", [] { return Color().hsv(-60, 1, 1); }, 255, 255, 255, 255, -60, 1, 1},
        {"a huge hue is white", [] { return Color().hsv(1e30f, 1, 1); }, 255, 255, 255, 255, 1e30f,
         1, 1},
        {"a hue that is not a number converts as 0", [] { return Color().hsv(NaN, 1, 1); }, 255, 0,
         0, 255, NaN, 1, 1},
        {"saturating a grey reads its hue as 0", [] { return Color(128, 128, 128, 255).s(1); }, 128,
         0, 0, 255, NaN, 1, 128.0f / 255.0f},
        {"multiplyV clamps above", [] { return Color().hsv(0, 1, 0.8f).multiplyV(2); }, 255, 0, 0,
         255, 0, 1, 1},
        {"multiplyS clamps below", [] { return Color(255, 0, 0, 255).multiplyS(-1); }, 255, 255,
         255, 255, 0, 0, 1},
        {"HSV alpha is on the 0..255 scale", [] { return Color(120.0f, 1.0f, 1.0f, 1.0f); }, 0, 255,
         0, 1, 120, 1, 1},
        {"four floats times 255, truncated",
         [] { return Color(engine::Color4F(0.5f, 1.0f, 0.0f, 0.25f)); }, 127, 255, 0, 63, 90.11765f,
         1, 1},
        {"float channels", [] { return Color().rgba(0.5f, 0.0f, 1.0f, 0.5f); }, 127, 0, 255, 127,
         269.88235f, 1, 1},
        {"three bytes take alpha 255",
         [] { return Color(engine::Color3B(0, 0, 255)).a(7).setColor(engine::Color3B(0, 255, 0)); },
         0, 255, 0, 255, 120, 1, 1},
        {"float alpha", [] { return Color().a(0.5f); }, 255, 255, 255, 127, NaN, 0, 1},
        {"clone recomputes HSV from RGB",
         [] { return Color(0, 0, 0, 9).hsv(100, 0.5f, 0).clone(); }, 0, 0, 0, 9, NaN, 0, 0},
    };
    for (const ColorCase& c : cases) {
        const Color color = c.make();
        EXPECT_EQ(color.r(), c.r) << c.name;
        EXPECT_EQ(color.g(), c.g) << c.name;
        EXPECT_EQ(color.b(), c.b) << c.name;
        EXPECT_EQ(color.a(), c.a) << c.name;
        expectHsvField(color.h(), c.h, "hue", c.name);
        expectHsvField(color.s(), c.s, "saturation", c.name);
        expectHsvField(color.v(), c.v, "value", c.name);
    }
}

TEST(ColorTest, EveryGreyComesBackUnchanged) {
    // The value is a fraction such as 128 / 255, and turning it back into a byte must not lose a
    // step. A product that ended just below 128 and was cut off would come back as 127, so the
    // full range is tried.
    for (int level = 0; level <= 255; ++level) {
        Color grey(level, level, level, 255);
        grey.v(grey.v());
        EXPECT_EQ(grey.r(), level);
        EXPECT_EQ(grey.g(), level);
        EXPECT_EQ(grey.b(), level);
        // Compared exactly, since even a tiny saturation would mean the grey had picked up a tint.
        EXPECT_EQ(grey.s(), 0.0f) << level;
    }
}

TEST(ColorTest, EngineColoursTakeTheLowEightBits) {
    // Values out of range wrap and are not clamped: 256 becomes 0, -1 becomes 255, 300 becomes 300
    // - 256 = 44 and 511 becomes 255.
    Color color(256, -1, 300, 511);
    EXPECT_EQ(color.toColor3B(), engine::Color3B(0, 255, 44));
    EXPECT_EQ(color.toColor4B(), engine::Color4B(0, 255, 44, 255));
    const engine::Color4F f = Color(51, 102, 255, 0).toColor4F();
    EXPECT_FLOAT_EQ(f.r, 0.2f);
    EXPECT_FLOAT_EQ(f.g, 0.4f);
    EXPECT_FLOAT_EQ(f.b, 1.0f);
    EXPECT_FLOAT_EQ(f.a, 0.0f);
}

// A node whose colour a transition moves, started and stepped by hand.
struct TransitionCase {
    const char* name;
    ColorTransition::Type type;
    engine::Color3B nodeColor;
    Color target;
    // Progress handed straight to update(), from 0 at the start to 1 at the end.
    float t;
    engine::Color3B expected;
};

// Transitions need the fixture's scene, clock and action manager, which the plain conversion tests
// above do without.
class ColorTransitionTest : public libtest::LibraryTest {};

TEST_F(ColorTransitionTest, ColourAtProgressOnEachPath) {
    using T = ColorTransition::Type;
    const engine::Color3B red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
    const Color blue(0, 0, 255, 255);
    // Its value is 128 / 255, about 0.502. Halfway from white that is about 0.751, and 0.751 * 255
    // cuts off to 191.
    const Color grey(128, 128, 128, 255);
    // On the HSV path hue, saturation and value each move in a straight line. Red to blue goes
    // from hue 0 to 240 and passes 120, pure green, at half. Magenta to red goes from 300 down to
    // 0 through 150, not the short way over 330. Through black, saturation and value both fall
    // during the first half: at 0.25 each is 0.5, so red shows as 127 and the others as 0.5 * 0.5
    // * 255, cut off to 63. Through white the value stays at 1 and saturation alone changes.
    const std::vector<TransitionCase> cases = {
        {"RGB start", T::RGB, red, blue, 0.0f, red},
        {"RGB half", T::RGB, red, blue, 0.5f, {127, 0, 127}},
        {"RGB end", T::RGB, red, blue, 1.0f, {0, 0, 255}},
        {"HSV half turns the hue", T::HSV, red, blue, 0.5f, {0, 255, 0}},
        {"HSV hue does not wrap",
         T::HSV,
         {255, 0, 255},
         Color(255, 0, 0, 255),
         0.5f,
         {0, 255, 127}},
        // An end without a hue (grey, white, black) takes the other end's hue.
        {"HSV from white keeps the target's hue", T::HSV, white, blue, 0.5f, {127, 127, 255}},
        {"HSV from white ends at the target", T::HSV, white, blue, 1.0f, {0, 0, 255}},
        {"HSV from black keeps the target's hue", T::HSV, black, blue, 0.5f, {63, 63, 127}},
        {"HSV to white keeps the start's hue", T::HSV, {0, 0, 255}, Color(), 0.5f, {127, 127, 255}},
        {"HSV to a grey ends grey", T::HSV, {0, 0, 255}, grey, 1.0f, {128, 128, 128}},
        {"from white to a grey stays grey", T::HSVFromWhite, red, grey, 0.5f, {191, 191, 191}},
        {"HSV end", T::HSV, red, blue, 1.0f, {0, 0, 255}},
        {"from white starts white", T::HSVFromWhite, red, blue, 0.0f, white},
        {"from white half", T::HSVFromWhite, red, blue, 0.5f, {127, 127, 255}},
        {"through black, first half fades", T::HSVtBlack, red, blue, 0.25f, {127, 63, 63}},
        {"through black at half is black", T::HSVtBlack, red, blue, 0.5f, black},
        {"through black, second half rises", T::HSVtBlack, red, blue, 0.75f, {63, 63, 127}},
        {"through black end", T::HSVtBlack, red, blue, 1.0f, {0, 0, 255}},
        {"through white, first half whitens", T::HSVtWhite, red, blue, 0.25f, {255, 127, 127}},
        {"through white at half is white", T::HSVtWhite, red, blue, 0.5f, white},
        {"through white, second half colours", T::HSVtWhite, red, blue, 0.75f, {127, 127, 255}},
        {"through white end", T::HSVtWhite, red, blue, 1.0f, {0, 0, 255}},
        {"another type stays white", static_cast<T>(9), red, blue, 0.5f, white},
    };
    for (const TransitionCase& c : cases) {
        engine::Node* node = engine::Node::create();
        // The colour has to be set before startWithTarget, because the action takes its starting
        // colour from the node.
        node->setColor(c.nodeColor);
        // An opacity unlike the target's alpha of 255 shows that the transition leaves it alone.
        node->setOpacity(90);
        std::vector<engine::Color3B> seen;
        ColorTransition* action = ColorTransition::create(
            1.0f, c.target, c.type,
            [&seen](const Color& color) { seen.push_back(color.toColor3B()); });
        ASSERT_NE(action, nullptr);
        // Starting the action by hand keeps the manager out, so update() gets exactly the progress
        // in the table and not whatever a frame would produce.
        action->startWithTarget(node);
        // This type turns the node white as soon as it starts, before any update, so the red it
        // had plays no part in the path.
        if (c.type == T::HSVFromWhite) {
            EXPECT_EQ(node->getColor(), white) << c.name;
        }
        action->update(c.t);
        EXPECT_EQ(node->getColor(), c.expected)
            << c.name << ": " << int(node->getColor().r) << "," << int(node->getColor().g) << ","
            << int(node->getColor().b);
        // One entry after a start and one update means that starting does not call the callback.
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0], c.expected) << c.name;
        EXPECT_EQ(node->getOpacity(), 90) << c.name;
    }
}

TEST_F(ColorTransitionTest, ThroughBlackOverOneSecondOnTheClock) {
    engine::Node* node = box(scene, 0, 0, 10, 10);
    node->setColor({255, 0, 0});
    std::vector<engine::Color3B> shownBefore;
    std::vector<engine::Color3B> handed;
    auto* action = ColorTransition::create(
        1.0f, Color(0, 0, 255, 255), ColorTransition::Type::HSVtBlack, [&](const Color& color) {
            // Both colours are recorded inside the callback, the one moment at which the node's
            // colour and the new colour still differ.
            shownBefore.push_back(node->getColor());
            handed.push_back(color.toColor3B());
        });
    node->runAction(action);
    frames(1);  // the first step, at elapsed 0
    EXPECT_EQ(node->getColor(), engine::Color3B(255, 0, 0));
    seconds(0.5);
    EXPECT_EQ(node->getColor(), engine::Color3B(0, 0, 0));
    seconds(0.5);
    EXPECT_EQ(node->getColor(), engine::Color3B(0, 0, 255));
    // A frame lasts 0.05 seconds, so one second is 20 steps, and the first step at elapsed 0 makes
    // 21.
    ASSERT_EQ(handed.size(), 21u);
    // The callback sees each colour while the node still shows the one before.
    EXPECT_EQ(shownBefore[0], engine::Color3B(255, 0, 0));
    // Index 0 has no colour handed out before it, so it is checked above against the node's own
    // red.
    for (size_t i = 1; i < handed.size(); ++i) EXPECT_EQ(shownBefore[i], handed[i - 1]) << i;
}

TEST_F(ColorTransitionTest, RgbTransitionOfTheColourObject) {
    engine::Node* node = engine::Node::create();  // not on a scene: runs anyway
    // With no parent to own it, the node would be freed with the pool during the frames below. The
    // release at the end balances this.
    node->retain();
    engine::ActionInterval* other = engine::MoveBy::create(1.0f, {100, 0});
    // A second action on the same node would stop moving if starting the transition cleared the
    // node's actions.
    director->getActionManager()->addAction(other, node, false);
    Color color(255, 0, 0, 77);
    color.playColorTransitionRGB(node, Color(0, 0, 255, 255), 1.0f);
    // The first step adds no time, so after it half a second is exactly half the transition.
    frames(1);
    seconds(0.5);
    EXPECT_EQ(color.r(), 127);
    EXPECT_EQ(color.b(), 127);
    // Red, green and blue follow the transition in the colour object too, but its alpha stays 77
    // although the target's is 255.
    EXPECT_EQ(color.a(), 77);
    EXPECT_NEAR(color.h(), 300.0f, 1.0f);
    EXPECT_EQ(node->getColor(), engine::Color3B(127, 0, 127));
    seconds(0.5);
    EXPECT_EQ(node->getColor(), engine::Color3B(0, 0, 255));
    EXPECT_EQ(color.b(), 255);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);  // the other action ran beside it
    node->release();
}

TEST_F(ColorTransitionTest, ActionCallbackHandsItsProgress) {
    engine::Node* node = box(scene, 0, 0, 1, 1);
    std::vector<float> progress;
    node->runAction(
        vexelLib::ActionCallback::create(0.2f, [&](float t) { progress.push_back(t); }));
    // An action with an empty callback still has to run out, or the count of running actions at
    // the end would not be 0.
    node->runAction(vexelLib::ActionCallback::create(0.2f, nullptr));  // empty: not called
    // Five frames of 0.05 seconds: the first is at elapsed 0 and the fifth reaches 0.2, so
    // progress reads 0, 0.25, 0.5, 0.75 and 1.
    seconds(0.25);
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    EXPECT_NEAR(progress[2], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
