#include <cmath>
#include <string>
#include <vector>

#include "play/notes/Note.h"
#include "tests/play/JudgementFixture.h"

namespace playtest {
namespace {

using murex::MusicPlayManager;
using murex::Note;
using murex::NoteType;

using JudgementTest = JudgementFixture;

// A tap at 4.5 s in the middle lane (5 lanes).
constexpr const char TAP[] = "[1, 5, 4, 2, 0, 10]";
constexpr float TAP_TIME = 4.5f;

struct TapCase {
    float offset;  // touch time - note time
    const char* counts;
    bool stays;  // the note is still to be played afterwards
};

class TapWindows : public JudgementTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapWindows, OneTouchAtTheOffset) {
    const TapCase c = GetParam();
    play(TAP);
    advanceTo(TAP_TIME + c.offset);
    down(1, 0.5f);
    frame();
    EXPECT_EQ(counts(), c.counts) << "offset " << c.offset;
    EXPECT_EQ(active(NoteType::Normal), c.stays ? 1u : 0u) << "offset " << c.offset;
}

INSTANTIATE_TEST_SUITE_P(
    BothSidesOfEveryBoundary, TapWindows,
    ::testing::Values(
        TapCase{-0.25f, "0 0 0 0 0 0 0", true}, TapCase{-0.202f, "0 0 0 0 0 0 0", true},
        TapCase{-0.198f, "0 0 0 0 1 0 0", true}, TapCase{-0.152f, "0 0 0 0 1 0 0", true},
        TapCase{-0.148f, "0 0 0 1 0 1 0", false}, TapCase{-0.122f, "0 0 0 1 0 1 0", false},
        TapCase{-0.118f, "0 0 1 0 0 1 0", false}, TapCase{-0.092f, "0 0 1 0 0 1 0", false},
        TapCase{-0.088f, "0 1 0 0 0 1 0", false}, TapCase{-0.047f, "0 1 0 0 0 1 0", false},
        TapCase{-0.043f, "1 0 0 0 0 0 0", false}, TapCase{0.0f, "1 0 0 0 0 0 0", false},
        TapCase{0.043f, "1 0 0 0 0 0 0", false}, TapCase{0.047f, "0 1 0 0 0 0 1", false},
        TapCase{0.088f, "0 1 0 0 0 0 1", false}, TapCase{0.092f, "0 0 1 0 0 0 1", false},
        TapCase{0.118f, "0 0 1 0 0 0 1", false}, TapCase{0.122f, "0 0 0 1 0 0 1", false},
        TapCase{0.148f, "0 0 0 1 0 0 1", false},
        // Past 0.15 s the timeout comes first: one Miss, the touch finds nothing.
        TapCase{0.152f, "0 0 0 0 1 0 0", false}));

TEST_F(JudgementTest, AnEarlyMissLeavesTheNoteToBeHitOrToTimeOutAsASecondMiss) {
    play(TAP);
    advanceTo(TAP_TIME - 0.17f);
    down(1, 0.5f);
    frame();
    EXPECT_EQ(manager->getCombo(), 0);
    up(1, 0.5f);
    advanceTo(TAP_TIME + 0.2f);
    frame();
    EXPECT_EQ(counts(), "0 0 0 0 2 0 0");
    EXPECT_EQ(manager->getResult().missCount, 2);
}

struct LaneCase {
    NoteType type;
    const char* note;
    float touchLane;
    bool matches;
};

class LaneTolerance : public JudgementTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneTolerance, AtTheNotesTime) {
    const LaneCase c = GetParam();
    play(c.note);
    advanceTo(TAP_TIME);
    down(1, c.touchLane);
    frame();
    frames(2);
    EXPECT_EQ(manager->getPerfectCount(), c.matches ? 1 : 0) << c.touchLane;
}

INSTANTIATE_TEST_SUITE_P(EveryKindsExtra, LaneTolerance,
                         ::testing::Values(
                             // A tap: 0.15 either side (the bound included), nothing beyond.
                             LaneCase{NoteType::Normal, "[1, 5, 4, 2, 0, 10]", 0.65f, true},
                             LaneCase{NoteType::Normal, "[1, 5, 4, 2, 0, 10]", 0.35f, true},
                             LaneCase{NoteType::Normal, "[1, 5, 4, 2, 0, 10]", 0.66f, false},
                             // A chain point: 0.03 less.
                             LaneCase{NoteType::ChainBegin, "[1, 5, 4, 2, 0, 30, 1]", 0.615f, true},
                             LaneCase{NoteType::ChainBegin, "[1, 5, 4, 2, 0, 30, 1]", 0.63f, false},
                             // A wide note of width 0.3: (0.3 - 0.05) / 2 more.
                             LaneCase{NoteType::Wide, "[1, 5, 4, 2, 0, 40, 0.3]", 0.77f, true},
                             LaneCase{NoteType::Wide, "[1, 5, 4, 2, 0, 40, 0.3]", 0.79f, false},
                             // Positions outside the lanes still match a note in reach.
                             LaneCase{NoteType::Normal, "[1, 5, 4, 0, 0, 10]", -0.1f, true}));

TEST_F(JudgementTest, ATouchJudgesOneTapAFrameAndTwoFingersTwo) {
    // Two taps at one time, 0.1 apart (11 lanes).
    play("[1, 11, 4, 5, 0, 10], [1, 11, 4, 6, 0, 10], [2, 11, 4, 5, 0, 10], [2, 11, 4, 6, 0, 10]");
    advanceTo(TAP_TIME);
    down(1, 0.55f);
    frame();
    EXPECT_EQ(manager->getPerfectCount(), 1);
    up(1, 0.55f);
    advanceTo(TAP_TIME + 2.0f);
    down(2, 0.5f);
    down(3, 0.6f);
    frame();
    EXPECT_EQ(manager->getPerfectCount(), 3);
}

TEST_F(JudgementTest, AChainIsHitEarlyAndLeavesAtItsTimeAndAStayingFingerSweepsIt) {
    // A chain begin at 4.5 s and a point 0.25 s later in the same lane.
    play("[1, 5, 8, 2, 0, 30, 1], [1, 5, 8, 2, 1, 31, 1]");
    advanceTo(TAP_TIME - 0.06f);
    down(1, 0.5f);
    frame();
    EXPECT_EQ(manager->getPerfectCount(), 1);
    Note* begin = nullptr;
    for (Note* n : manager->getActiveNotes())
        if (n->getType() == NoteType::ChainBegin) begin = n;
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->getState(), Note::State::PreRemove);
    advanceTo(TAP_TIME + 0.01f);
    frame();
    EXPECT_EQ(active(NoteType::ChainBegin), 0u);
    // The finger stays: the generated points and the chain point go by it.
    advanceTo(TAP_TIME + 0.4f);
    EXPECT_EQ(counts(), "2 0 0 0 0 0 0");
    EXPECT_EQ(active(NoteType::ChainMiddle), 0u);
    EXPECT_EQ(manager->getMaxCombo(), 2);
}

// A hold of 2 s in the middle lane, begun on time.
constexpr const char HOLD[] = "[1, 5, 4, 2, 0, 20, 1], [2, 5, 4, 2, 0, 21, 1]";
constexpr float HOLD_END = 6.5f;

struct ReleaseCase {
    float offset;  // release time - end time; NaN: never released
    const char* counts;
};

class HoldRelease : public JudgementTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(HoldRelease, OfAnOrdinaryHold) {
    const ReleaseCase c = GetParam();
    play(HOLD);
    advanceTo(TAP_TIME);
    down(1, 0.5f);
    frame();
    if (!std::isnan(c.offset)) {
        advanceTo(HOLD_END + c.offset);
        up(1, 0.5f);
        frame();
    }
    advanceTo(HOLD_END + 0.3f);
    frame();
    EXPECT_EQ(counts(), c.counts) << c.offset;
    EXPECT_TRUE(manager->getActiveNotes().empty());
}

INSTANTIATE_TEST_SUITE_P(EndWindows, HoldRelease,
                         ::testing::Values(ReleaseCase{-0.35f, "1 0 0 0 1 0 0"},
                                           ReleaseCase{-0.2f, "1 0 1 0 0 1 0"},
                                           ReleaseCase{-0.1f, "1 1 0 0 0 1 0"},
                                           ReleaseCase{0.0f, "2 0 0 0 0 0 0"},
                                           ReleaseCase{0.1f, "1 1 0 0 0 0 1"},
                                           ReleaseCase{std::nanf(""), "1 0 0 0 1 0 0"}));

TEST_F(JudgementTest, AHoldLostFarFromItsLaneIsAMiss) {
    play(HOLD);
    advanceTo(TAP_TIME);
    down(1, 0.5f);
    frame();
    advanceTo(HOLD_END - 0.5f);
    moveTo(1, 0.0f);
    frame();
    EXPECT_EQ(counts(), "1 0 0 0 1 0 0");
}

class WideHoldRelease : public JudgementTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(WideHoldRelease, OfAWideHold) {
    const ReleaseCase c = GetParam();
    play("[1, 5, 4, 2, 0, 50, 1, 0.3], [2, 5, 4, 2, 0, 51, 1, 0.3]");
    advanceTo(TAP_TIME);
    down(1, 0.5f);
    frame();
    advanceTo(HOLD_END + c.offset);
    up(1, 0.5f);
    frame();
    frames(3);
    EXPECT_EQ(counts(), c.counts) << c.offset;
    EXPECT_TRUE(manager->getActiveNotes().empty());
}

INSTANTIATE_TEST_SUITE_P(FirstRowAndTheQuietEnd, WideHoldRelease,
                         ::testing::Values(ReleaseCase{-0.13f, "1 0 0 1 0 1 0"},
                                           ReleaseCase{-0.17f, "1 0 0 0 1 0 0"},
                                           // Too early to count: both notes simply leave.
                                           ReleaseCase{-0.25f, "1 0 0 0 0 0 0"}));

TEST_F(JudgementTest, AMissedHoldStartCountsAMissAndABadChainedPerLinkedNote) {
    play("[1, 5, 4, 2, 0, 20, 1], [1, 5, 4, 2, 2, 22, 1], [2, 5, 4, 2, 0, 21, 1]");
    advanceTo(TAP_TIME + 0.2f);
    frame();
    EXPECT_EQ(counts(), "0 0 0 2 1 0 0");
    // A Bad start: Bad, then the linked notes.
}

TEST_F(JudgementTest, ABadHoldStartCountsBadAndABadChainedPerLinkedNote) {
    play("[1, 5, 4, 2, 0, 20, 1], [1, 5, 4, 2, 2, 22, 1], [2, 5, 4, 2, 0, 21, 1]");
    advanceTo(TAP_TIME + 0.13f);
    down(1, 0.5f);
    frame();
    EXPECT_EQ(counts(), "0 0 0 3 0 0 1");
    frame();
    EXPECT_TRUE(manager->getActiveNotes().empty());
}

TEST_F(JudgementTest, AHeldHoldRelinksAtItsMiddlePointAndSlidesTowardsTheEnd) {
    // Begin lane 0, middle lane 2 at 5.5 s, end lane 4 at 6.5 s; the finger follows.
    play("[1, 5, 4, 0, 0, 20, 1], [1, 5, 4, 2, 2, 22, 1], [2, 5, 4, 4, 0, 21, 1]");
    advanceTo(TAP_TIME);
    down(1, 0.0f);
    frame();
    Note* start = nullptr;
    for (Note* n : manager->getActiveNotes())
        if (n->getType() == NoteType::ChargeBegin) start = n;
    ASSERT_NE(start, nullptr);
    director->setAnimationInterval(FRAME_60);
    const auto follow = [&](float until) {
        while (manager->getTime() < until) {
            moveTo(1, start->getPosition());
            frame();
        }
    };
    follow(5.0f);
    EXPECT_NEAR(start->getPosition(), 0.25f, 0.02f);
    follow(5.56f);
    EXPECT_EQ(manager->getPerfectCount(), 2);
    ASSERT_NE(start->getNextNote(), nullptr);
    EXPECT_EQ(start->getNextNote()->getType(), NoteType::ChargeEnd);
    EXPECT_FLOAT_EQ(start->getBasePosition(), 0.5f);
    follow(6.0f);
    EXPECT_NEAR(start->getPosition(), 0.75f, 0.02f);
    follow(HOLD_END);
    up(1, start->getPosition());
    frames(3);
    EXPECT_EQ(counts(), "3 0 0 0 0 0 0");
}

// Mended: a hold begun late, so that its middle point is already past its window, used to
// keep its start for ever (and to slide it towards nothing).
TEST_F(JudgementTest, AMiddlePointMissedBehindAHeldStartEndsTheHoldAndThePlay) {
    // Begin 4.5 s, middle 4.55 s, end 6.5 s.
    play("[1, 5, 40, 2, 0, 20, 1], [1, 5, 40, 2, 1, 22, 1], [2, 5, 4, 2, 0, 21, 1]");
    advanceTo(TAP_TIME + 0.1f);
    down(1, 0.5f);
    frame();
    EXPECT_EQ(manager->getGoodCount(), 1);
    for (int i = 0; i < 600 && manager->getState() == MusicPlayManager::Playing; ++i) frame();
    EXPECT_EQ(manager->getState(), MusicPlayManager::Finished);
    EXPECT_TRUE(manager->getActiveNotes().empty());
    EXPECT_EQ(counts(), "0 0 1 1 1 0 1");
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(result.missCount, 2);
}

// Mended: the slide of a held start stays between its two points, also when the start was
// hit after the next point's time (the ratio's denominator negative) or at it (zero).
TEST_F(JudgementTest, TheSlideOfAHeldStartNeverLeavesItsTwoPoints) {
    // Begin lane 0 at 4.5 s, end lane 4 at 4.55 s.
    play("[1, 5, 40, 0, 0, 20, 1], [1, 5, 40, 4, 1, 21, 1]");
    advanceTo(TAP_TIME + 0.1f);
    down(1, 0.0f);
    frame();
    Note* start = nullptr;
    for (Note* n : manager->getActiveNotes())
        if (n->getType() == NoteType::ChargeBegin) start = n;
    ASSERT_NE(start, nullptr);
    for (int i = 0; i < 20 && start->getState() == Note::State::Stop; ++i) {
        EXPECT_GE(start->getPosition(), 0.0f);
        EXPECT_LE(start->getPosition(), 1.0f);
        frame();
    }
}

// Ten taps 0.25 s apart from 4.5 s, played as a string: P Perfect, G Great (late), g Good
// (late), M never touched.
struct GaugeCase {
    const char* plays;
    bool hard;
    float gauge;
    murex::NoteClearType clear;
};

class GaugeRules : public JudgementTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeRules, TheGaugeAfterTheSequenceAndTheClearType) {
    const GaugeCase c = GetParam();
    std::string taps;
    for (int k = 0; k < 10; ++k)
        taps += std::string(k ? ", " : "") + "[1, 5, 8, 2, " + std::to_string(k) + ", 10]";
    useChart(chart(taps));
    murex::PrivateKVS::getInstance()->setHard(c.hard);
    startPlay();
    ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 5.0));
    for (int k = 0; k < 10 && manager->getState() == MusicPlayManager::Playing; ++k) {
        const char play = c.plays[k];
        if (play == 'M') continue;
        const float offset = play == 'G' ? 0.06f : play == 'g' ? 0.1f : 0.0f;
        advanceTo(TAP_TIME + 0.25f * static_cast<float>(k) + offset);
        down(k + 1, 0.5f);
        frame();
        up(k + 1, 0.5f);
    }
    director->setAnimationInterval(FRAME_60);
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 10.0)) << c.plays;
    EXPECT_NEAR(result.gauge, c.gauge, 1e-5f) << c.plays;
    EXPECT_EQ(result.clearType, c.clear) << c.plays;
    EXPECT_EQ(resultsShown, 1);
}

INSTANTIATE_TEST_SUITE_P(NormalAndHard, GaugeRules,
                         ::testing::Values(
                             // Normal: a Perfect adds 3/N, a Miss takes 0.03; 0.7 is the line.
                             GaugeCase{"PPPPPPPPPP", false, 1.0f, murex::NoteClearType::AllPerfect},
                             GaugeCase{"PPPPPPPPPG", false, 1.0f, murex::NoteClearType::FullCombo},
                             GaugeCase{"PPPMMMMMMM", false, 0.69f, murex::NoteClearType::Failed},
                             // Kept at 1.0 while it was over, so the misses start from there.
                             GaugeCase{"PPPPMMMMMM", false, 0.82f, murex::NoteClearType::Clear},
                             // Kept at 0 while it was under.
                             GaugeCase{"MMMMMMMPPP", false, 0.9f, murex::NoteClearType::Clear},
                             GaugeCase{"gggggggggg", false, 1.0f, murex::NoteClearType::FullCombo},
                             // Hard: a Perfect adds 1.5/N, a Good nothing, a Miss takes 0.1.
                             GaugeCase{"MPPPPPPPPP", true, 1.0f, murex::NoteClearType::HardClear},
                             GaugeCase{"Mggggggggg", true, 0.9f, murex::NoteClearType::HardClear},
                             GaugeCase{"PPPPPPPPPP", true, 1.0f, murex::NoteClearType::AllPerfect},
                             // Emptied: the play ends there, its gauge 0.
                             GaugeCase{"MMMMMMMMMM", true, 0.0f, murex::NoteClearType::Failed}));

TEST_F(JudgementTest, AnEmptiedHardGaugeEndsThePlayOnTheNextFrame) {
    useChart(
        chart("[1, 5, 8, 2, 0, 10], [1, 5, 8, 2, 1, 10], [1, 5, 8, 2, 2, 10],"
              "[1, 5, 8, 2, 3, 10], [1, 5, 8, 2, 4, 10], [1, 5, 8, 2, 5, 10],"
              "[1, 5, 8, 2, 6, 10], [1, 5, 8, 2, 7, 10], [2, 5, 8, 2, 0, 10],"
              "[2, 5, 8, 2, 1, 10], [5, 5, 8, 2, 0, 10]"));
    murex::PrivateKVS::getInstance()->setHard(true);
    startPlay();
    ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 5.0));
    director->setAnimationInterval(FRAME_60);
    while (manager->getMissCount() < 10) frame();
    EXPECT_EQ(manager->getState(), MusicPlayManager::GaugeOut);
    frame();
    EXPECT_EQ(manager->getState(), MusicPlayManager::Finished);
    EXPECT_LT(manager->getTime(), 7.0f);  // the last note, at 12.5 s, was never reached
    EXPECT_EQ(result.clearType, murex::NoteClearType::Failed);
}

TEST_F(JudgementTest, TheScoreIsTheWeightedShareRoundedToAWholeNumber) {
    play("[1, 5, 4, 2, 0, 10], [1, 5, 4, 2, 2, 10], [2, 5, 4, 2, 0, 10]");
    const float offsets[] = {0.0f, 0.06f, 0.1f};
    for (int k = 0; k < 3; ++k) {
        advanceTo(TAP_TIME + static_cast<float>(k) + offsets[k]);
        down(k + 1, 0.5f);
        frame();
        up(k + 1, 0.5f);
    }
    EXPECT_EQ(manager->getScore(), 633333.0f);
    director->setAnimationInterval(FRAME_60);
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 5.0));
    EXPECT_EQ(result.score, 633333);
    EXPECT_EQ(result.rank, 1);
    EXPECT_EQ(result.slowCount, 2);
    EXPECT_EQ(result.clearType, murex::NoteClearType::FullCombo);
}

}  // namespace
}  // namespace playtest
