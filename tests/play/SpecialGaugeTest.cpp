#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "play/result/SpecialGauge.h"
#include "play/result/SpecialGaugeUnit.h"
#include "tests/library/WidgetFixture.h"

using namespace murex;

namespace {

class SpecialGaugeTest : public libtest::WidgetTest {
public:
    SpecialGauge* makeGauge() {
        SpecialGauge* gauge = SpecialGauge::create();
        EXPECT_NE(gauge, nullptr);
        scene->addChild(gauge);
        return gauge;
    }
    static std::vector<float> fills(const SpecialGauge* gauge) {
        std::vector<float> out;
        for (const SpecialGaugeUnit* unit : gauge->getUnits()) out.push_back(unit->getProgress());
        return out;
    }
    static void expectFills(const SpecialGauge* gauge, const std::vector<float>& expected) {
        const std::vector<float> got = fills(gauge);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << i;
    }
};

TEST_F(SpecialGaugeTest, FiveUnitsFortyApartEachShowingAFifth) {
    SpecialGauge* gauge = makeGauge();
    ASSERT_EQ(gauge->getUnits().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(gauge->getUnits()[i]->getPosition(), engine::Vec2(40.0f * (i - 2), 0));
        EXPECT_EQ(gauge->getUnits()[i]->getLocalZOrder(), 1);
    }
    expectFills(gauge, {0, 0, 0, 0, 0});
}

struct AnimationCase {
    int from, to, max;
    std::vector<float> before;
    std::vector<float> after;
};

// The fill animates from from / max to to / max in 0.5 s; each unit fills only once the
// units to its left are full; beyond the maximum is full, and a maximum of 0 or less shows
// an empty gauge.
TEST_F(SpecialGaugeTest, TheFillRunsFromTheOldPointsToTheNew) {
    const std::vector<AnimationCase> cases = {
        {0, 3, 10, {0, 0, 0, 0, 0}, {1, 0.5f, 0, 0, 0}},
        {8, 12, 10, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 1}},
        {1, 2, 3, {1, 2.0f / 3, 0, 0, 0}, {1, 1, 1, 1.0f / 3, 0}},
        {2, 5, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {2, 5, -4, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " of " << c.max);
        fresh();
        SpecialGauge* gauge = makeGauge();
        gauge->setProgress(c.from, c.to, c.max);
        expectFills(gauge, c.before);
        int done = 0;
        gauge->playAnimation([&done] { ++done; });
        seconds(0.25);
        EXPECT_EQ(done, 0);
        seconds(0.3);
        EXPECT_EQ(done, 1);
        expectFills(gauge, c.after);
        // It may be played again: the same run.
        gauge->playAnimation(nullptr);
        frames(1);
        expectFills(gauge, c.before);
        seconds(0.55);
        expectFills(gauge, c.after);
    }
}

TEST_F(SpecialGaugeTest, TheFillFollowsASineEaseOut) {
    SpecialGauge* gauge = makeGauge();
    gauge->setProgress(0, 10, 10);
    gauge->playAnimation(nullptr);
    frames(1);  // its first step, at 0
    seconds(0.25);
    // sin(pi / 4) of the way: 0.7071 -> three units full, the fourth 0.5355.
    expectFills(gauge, {1, 1, 1, 0.5355339f, 0});
}

TEST_F(SpecialGaugeTest, AUnitRevealsItsFillFromTheLeftEdge) {
    SpecialGaugeUnit* unit = SpecialGaugeUnit::create(0.5f);
    ASSERT_NE(unit, nullptr);
    scene->addChild(unit);
    // The demo fill is 36 x 18, centred on the unit.
    const engine::Rect region = unit->getClipNode()->getClippingRegion();
    EXPECT_EQ(region.origin, engine::Vec2(-18, -9));
    EXPECT_EQ(region.size.width, 18);
    EXPECT_EQ(region.size.height, 18);
    unit->setProgress(1.0f);
    EXPECT_EQ(unit->getClipNode()->getClippingRegion().size.width, 36);
    EXPECT_EQ(unit->getClipNode()->getClippingRegion().origin, engine::Vec2(-18, -9));
    unit->setProgress(0.0f);
    EXPECT_EQ(unit->getClipNode()->getClippingRegion().size.width, 0);
}

}  // namespace
