/*
 * Checks the seeded random numbers and a clock that advances with the frames run. Both are state
 * reached through static calls, so each fixture puts the default seed or start time back after a
 * test. The random tests seed first and then draw, because a result depends on the seed and on how
 * many numbers were drawn since. The clock test moves time by running frames, not by waiting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/engine/base/Device.h"
#include "platform/engine/base/Random.h"
#include "tests/platform/EngineTestSupport.h"

namespace engine::testing {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::seed(Random::DEFAULT_SEED); }
};

std::vector<float> draws(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::real(0.0f, 100.0f));
    return out;
}

TEST_F(RandomTest, ASeedGivesTheSameNumbersEveryTime) {
    Random::seed(1);
    const std::vector<float> first = draws(50);
    Random::seed(1);
    EXPECT_EQ(draws(50), first);
    Random::seed(2);
    EXPECT_NE(draws(50), first);
    // The mapping is ours and the generator's sequence is the standard's, so the numbers
    // are the same on every machine: pinned, so that a change of either shows.
    Random::seed(1);
    EXPECT_EQ(Random::next(), 1791095845u);
    Random::seed(1);
    // Seeded again because next() has used up the first number. Both pins come from that one
    // number: 1791095845 / 2^32 is about 0.41702, and 100 times that is 41.702.
    EXPECT_FLOAT_EQ(Random::real(0.0f, 100.0f), 41.702198f);
}

TEST_F(RandomTest, RealsFallInTheHalfOpenRangeEvenly) {
    Random::seed(7);
    int below3 = 0;
    double sum = 0.0;
    const int N = 100000;
    for (int i = 0; i < N; ++i) {
        const float v = Random::real(0.0f, 100.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 100.0f);
        below3 += v < 3.0f;
        sum += v;
    }
    // The loading scene's 3 % chance.
    EXPECT_NEAR(below3 / static_cast<double>(N), 0.03, 0.003);
    // The mean of 100000 even draws strays by about 0.09, so 0.5 leaves ample room.
    EXPECT_NEAR(sum / N, 50.0, 0.5);
    // A range too narrow for 24 bits never gives its upper end.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random::real(1.0f, 1.0000001f), 1.0000001f);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::real(5.0f, 5.0f), 5.0f);
    EXPECT_EQ(Random::real(5.0f, 1.0f), 5.0f);
}

TEST_F(RandomTest, IntegersIncludeBothEnds) {
    Random::seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::integer(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Random::integer(4, 4), 4);
    // This span holds 2^32 values, one more than 32 unsigned bits can count: high - low + 1 in
    // that width would wrap to 0.
    const int wide = Random::integer(INT32_MIN, INT32_MAX);
    EXPECT_GE(wide, INT32_MIN);
}

class DeviceClockTest : public EngineTest {
protected:
    void TearDown() override {
        Device::setStartTime(Device::DEFAULT_START_TIME);
        EngineTest::TearDown();
    }
};

TEST_F(DeviceClockTest, TheCurrentTimeIsTheStartTimePlusTheVirtualClock) {
    EXPECT_EQ(Device::getStartTime(), Device::DEFAULT_START_TIME);
    Device::setStartTime(1800000000);
    EXPECT_EQ(Device::getCurrentTimeSeconds(), 1800000000);
    director()->runWithScene(Scene::create());
    director()->runFrames(59);
    EXPECT_EQ(Device::getCurrentTimeSeconds(), 1800000000);  // 0.983 s
    EXPECT_NEAR(Device::getCurrentTime(), 1800000000.0 + 59.0 / 60.0, 1e-6);
    // 61 frames make 1.017 s, and the whole-second reading drops the fraction.
    director()->runFrames(2);
    EXPECT_EQ(Device::getCurrentTimeSeconds(), 1800000001);
    // A stopped animation stops the phone's clock as well.
    director()->stopAnimation();
    director()->runFrames(600);
    EXPECT_EQ(Device::getCurrentTimeSeconds(), 1800000001);
}

}  // namespace
}  // namespace engine::testing
