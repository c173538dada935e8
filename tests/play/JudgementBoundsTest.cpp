// Every window of the tap row is strict: a touch exactly on a bound gets the next judgement.
// Float times cannot put a distance of exactly 0.045 s anywhere near the usual 4.5 s, so the
// tap sits at 0.234375 s on the play clock (a negative measure) and the clock moves in steps
// that keep it exact.
#include <string>

#include "tests/play/JudgementFixture.h"

namespace playtest {
namespace {

using murex::MusicPlayManager;

// Measure -2, step 111 of 128 at 120 BPM: 2.5 + 2 x (-2 + 111/128) = 0.234375 s.
constexpr const char TAP[] = "[-2, 5, 128, 2, 111, 10]";
constexpr float TAP_TIME = 0.234375f;
constexpr double STEP = 1.0 / 64.0;

struct BoundCase {
    float bound;  // the distance of the touch before the note
    const char* counts;
};

class ExactBounds : public JudgementFixture, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(ExactBounds, ATouchOnTheBoundGetsTheNextJudgement) {
    const BoundCase c = GetParam();
    useChart(chart(TAP));
    director->setAnimationInterval(STEP);
    startPlay();
    ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 5.0));
    const float touchTime = TAP_TIME - c.bound;
    while (manager->getTime() + static_cast<float>(STEP) < touchTime) director->runFrame();
    director->setAnimationInterval(static_cast<double>(touchTime) - manager->getTime());
    down(1, 0.5f);
    frame();
    ASSERT_EQ(manager->getTime(), touchTime) << "the clock is on the bound";
    ASSERT_EQ(TAP_TIME - manager->getTime(), c.bound);
    EXPECT_EQ(counts(), c.counts) << "bound " << c.bound;
}

INSTANTIATE_TEST_SUITE_P(
    AllWindowsAreStrict, ExactBounds,
    ::testing::Values(BoundCase{MusicPlayManager::JUDGE_PERFECT, "0 1 0 0 0 1 0"},
                      BoundCase{MusicPlayManager::JUDGE_GREAT, "0 0 1 0 0 1 0"},
                      BoundCase{MusicPlayManager::JUDGE_GOOD, "0 0 0 1 0 1 0"},
                      BoundCase{MusicPlayManager::JUDGE_BAD, "0 0 0 0 1 0 0"}));

}  // namespace
}  // namespace playtest
