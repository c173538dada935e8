// The windows of the note kinds that do not use the tap row, at both sides of every bound:
// hold ends (twice the tap windows, a Miss past them), wide hold ends (the tap row, and a
// release too early to count simply ends the hold) and chain points (Perfect or nothing).
#include <string>

#include "tests/play/JudgementFixture.h"

namespace playtest {
namespace {

using murex::MusicPlayManager;

using WindowsTest = JudgementFixture;

constexpr float START = 4.5f;  // measure 1 at 120 BPM
constexpr float END = 6.5f;    // measure 2

struct ReleaseCase {
    float offset;  // release time - end time
    const char* counts;
};

// A hold from START to END, held from its start and released at the offset from its end.
class ReleaseWindows : public WindowsTest, public ::testing::WithParamInterface<ReleaseCase> {
public:
    void holdAndRelease(const char* notes, float offset) {
        play(notes);
        advanceTo(START);
        down(1, 0.5f);
        frame();
        advanceTo(END + offset);
        up(1, 0.5f);
        frame();
        finish();
    }
};

class HoldEndWindows : public ReleaseWindows {};

TEST_P(HoldEndWindows, ReleasedAtTheOffset) {
    const ReleaseCase c = GetParam();
    holdAndRelease("[1, 5, 4, 2, 0, 20, 1], [2, 5, 4, 2, 0, 21, 1]", c.offset);
    EXPECT_EQ(counts(), c.counts) << "offset " << c.offset;
    EXPECT_TRUE(manager->getActiveNotes().empty()) << "offset " << c.offset;
}

INSTANTIATE_TEST_SUITE_P(
    BothSidesOfEveryBound, HoldEndWindows,
    ::testing::Values(ReleaseCase{-0.302f, "1 0 0 0 1 0 0"}, ReleaseCase{-0.298f, "1 0 0 1 0 1 0"},
                      ReleaseCase{-0.242f, "1 0 0 1 0 1 0"}, ReleaseCase{-0.238f, "1 0 1 0 0 1 0"},
                      ReleaseCase{-0.182f, "1 0 1 0 0 1 0"}, ReleaseCase{-0.178f, "1 1 0 0 0 1 0"},
                      ReleaseCase{-0.092f, "1 1 0 0 0 1 0"}, ReleaseCase{-0.088f, "2 0 0 0 0 0 0"},
                      ReleaseCase{0.088f, "2 0 0 0 0 0 0"}, ReleaseCase{0.092f, "1 1 0 0 0 0 1"},
                      ReleaseCase{0.148f, "1 1 0 0 0 0 1"},
                      // Still held past 0.15 s: the timeout comes first.
                      ReleaseCase{0.152f, "1 0 0 0 1 0 0"}));

class WideHoldEndWindows : public ReleaseWindows {};

TEST_P(WideHoldEndWindows, ReleasedAtTheOffset) {
    const ReleaseCase c = GetParam();
    holdAndRelease("[1, 5, 4, 2, 0, 50, 1, 0.3], [2, 5, 4, 2, 0, 51, 1, 0.3]", c.offset);
    EXPECT_EQ(counts(), c.counts) << "offset " << c.offset;
    EXPECT_TRUE(manager->getActiveNotes().empty()) << "offset " << c.offset;
}

INSTANTIATE_TEST_SUITE_P(
    TheTapRowAndTheQuietEnd, WideHoldEndWindows,
    ::testing::Values(
        // Too early to count: the hold ends, nothing is counted for its end.
        ReleaseCase{-0.202f, "1 0 0 0 0 0 0"}, ReleaseCase{-0.198f, "1 0 0 0 1 0 0"},
        ReleaseCase{-0.152f, "1 0 0 0 1 0 0"}, ReleaseCase{-0.148f, "1 0 0 1 0 1 0"},
        ReleaseCase{-0.122f, "1 0 0 1 0 1 0"}, ReleaseCase{-0.118f, "1 0 1 0 0 1 0"},
        ReleaseCase{-0.092f, "1 0 1 0 0 1 0"}, ReleaseCase{-0.088f, "1 1 0 0 0 1 0"},
        ReleaseCase{-0.047f, "1 1 0 0 0 1 0"}, ReleaseCase{-0.043f, "2 0 0 0 0 0 0"},
        ReleaseCase{0.043f, "2 0 0 0 0 0 0"}, ReleaseCase{0.047f, "1 1 0 0 0 0 1"},
        ReleaseCase{0.148f, "1 0 0 1 0 0 1"}, ReleaseCase{0.152f, "1 0 0 0 1 0 0"}));

struct ChainCase {
    float offset;  // touch time - note time; the finger comes up at once
    const char* counts;
};

class ChainWindows : public WindowsTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainWindows, TappedAtTheOffset) {
    const ChainCase c = GetParam();
    play("[1, 5, 4, 2, 0, 30, 1]");
    advanceTo(START + c.offset);
    down(1, 0.5f);
    frame();
    up(1, 0.5f);
    finish();
    EXPECT_EQ(counts(), c.counts) << "offset " << c.offset;
}

INSTANTIATE_TEST_SUITE_P(PerfectOrNothing, ChainWindows,
                         ::testing::Values(
                             // Out of reach: nothing, then it times out.
                             ChainCase{-0.092f, "0 0 0 0 1 0 0"},
                             ChainCase{-0.088f, "1 0 0 0 0 0 0"},
                             ChainCase{0.088f, "1 0 0 0 0 0 0"},
                             ChainCase{0.092f, "0 0 0 0 1 0 0"}));

}  // namespace
}  // namespace playtest
