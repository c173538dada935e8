/*
 * Checks the position and playing state of stream sounds against a virtual clock, so no test waits
 * for real time. Sounds start from play, time moves either through step or through a separate
 * clock advance and CkUpdate, and the getters are then compared with hand-worked milliseconds.
 * Table-driven cases cover play scripts and position jumps; the single tests cover stream lengths,
 * long loops, coarse position blocks and suspending. Clock and update are kept apart in some
 * scripts because a position is expected to change in an update, not when time passes.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/AudioFixture.h"

using engine::AudioKitControl;
using engine::VirtualClock;

namespace {

class AudioStreamTest : public AudioFixture {};

// A step of a play script, applied to one sound, and what the game reads afterwards.
enum class Op { Play, Stop, Pause, Unpause, Suspend, Resume, Loop, Clock, Update, Frame };
// The expectations hold right after the operation, before the next one. Operations other than
// Clock, Frame and Loop ignore arg, and the scripts give them 0.
struct Step {
    Op op;
    double arg;  // ms for Clock and Frame, the count for Loop
    float expectPositionMs;
    bool expectPlaying;
};
struct ScriptCase {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase; a failure then prints the case's name.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// Kept apart from AudioStreamTest because GetParam works only in TEST_P tests, while
// AudioStreamTest is used with TEST_F.
class AudioStreamScriptTest : public AudioFixture,
                              public ::testing::WithParamInterface<ScriptCase> {};

// Every script plays a 1000 ms stream.
TEST_P(AudioStreamScriptTest, PositionAndPlayingFollowTheVirtualClock) {
    writeWav("song.wav", 1000);
    CkSound* sound = CkSound::newStreamSound("song.wav", kCkPathType_Asset, 0, 0, nullptr);
    ASSERT_NE(sound, nullptr);
    int index = 0;
    for (const Step& s : GetParam().steps) {
        switch (s.op) {
            case Op::Play:
                sound->play();
                break;
            case Op::Stop:
                sound->stop();
                break;
            case Op::Pause:
                sound->setPaused(true);
                break;
            case Op::Unpause:
                sound->setPaused(false);
                break;
            case Op::Suspend:
                CkSuspend();
                break;
            case Op::Resume:
                CkResume();
                break;
            case Op::Loop:
                sound->setLoopCount(static_cast<int>(s.arg));
                break;
            case Op::Clock:
                // The clock takes seconds and the scripts give milliseconds. No update follows, so
                // the sound must still report its old position.
                VirtualClock::advance(s.arg / 1000.0);
                break;
            case Op::Update:
                CkUpdate();
                break;
            case Op::Frame:
                step(s.arg);
                break;
        }
        // Checked after every operation, not only at the end, so a wrong state that a later step
        // would hide still fails; the index counts from 0 within the script.
        EXPECT_NEAR(sound->getPlayPositionMs(), s.expectPositionMs, 1e-3) << "step " << index;
        EXPECT_EQ(sound->isPlaying(), s.expectPlaying) << "step " << index;
        ++index;
    }
}

// A loop count is the number of repeats: with 1, the 1000 ms stream plays for 2000 ms, so 1500
// reads 500, 1999 reads 999 and 2000 reads 0, stopped. In the endless loop 900 + 300 wraps to 200,
// and 2000 more is two whole laps, 200 again. Play at 140 ms with an update at 200 gives 60, not
// the 100 since the last update. A pause 100 ms after play still reads 0 until the next update,
// which then shows 100 and not 200. Case names become test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AudioStreamScriptTest,
    ::testing::Values(ScriptCase{"OnceStopsAtItsEnd",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Frame, 400, 400, true},
                                  {Op::Frame, 500, 900, true},
                                  {Op::Frame, 100, 0, false},
                                  {Op::Frame, 100, 0, false}}},
                      ScriptCase{"EndlessLoopWraps",
                                 {{Op::Loop, -1, 0, false},
                                  {Op::Play, 0, 0, true},
                                  {Op::Frame, 900, 900, true},
                                  {Op::Frame, 300, 200, true},
                                  {Op::Frame, 2000, 200, true}}},
                      ScriptCase{"LoopCountRepeatsThenStops",
                                 {{Op::Loop, 1, 0, false},
                                  {Op::Play, 0, 0, true},
                                  {Op::Frame, 1500, 500, true},
                                  {Op::Frame, 499, 999, true},
                                  {Op::Frame, 1, 0, false}}},
                      ScriptCase{"PositionMovesOnlyInUpdate",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Clock, 250, 0, true},
                                  {Op::Update, 0, 250, true},
                                  {Op::Update, 0, 250, true}}},
                      ScriptCase{"PlayCountsFromTheCallNotFromTheLastUpdate",
                                 {{Op::Frame, 100, 0, false},
                                  {Op::Clock, 40, 0, false},
                                  {Op::Play, 0, 0, true},
                                  {Op::Clock, 60, 0, true},
                                  {Op::Update, 0, 60, true}}},
                      ScriptCase{"StopRewindsAndPlayStartsAtZero",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Frame, 300, 300, true},
                                  {Op::Stop, 0, 0, false},
                                  {Op::Frame, 100, 0, false},
                                  {Op::Play, 0, 0, true},
                                  {Op::Frame, 100, 100, true}}},
                      ScriptCase{"PlayRestartsAPlayingSound",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Frame, 300, 300, true},
                                  {Op::Play, 0, 0, true},
                                  {Op::Frame, 100, 100, true}}},
                      ScriptCase{"PauseHoldsAndStillCountsAsPlaying",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Frame, 300, 300, true},
                                  {Op::Pause, 0, 300, true},
                                  {Op::Frame, 5000, 300, true},
                                  {Op::Unpause, 0, 300, true},
                                  {Op::Frame, 100, 400, true}}},
                      ScriptCase{"PauseBetweenUpdatesKeepsTheTimePlayedBeforeIt",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Clock, 100, 0, true},
                                  {Op::Pause, 0, 0, true},
                                  {Op::Clock, 100, 0, true},
                                  {Op::Update, 0, 100, true}}},
                      ScriptCase{"SuspendHoldsEverySound",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Frame, 300, 300, true},
                                  {Op::Suspend, 0, 300, true},
                                  {Op::Frame, 5000, 300, true},
                                  {Op::Resume, 0, 300, true},
                                  {Op::Frame, 100, 400, true}}},
                      ScriptCase{"ResumingTheKitLeavesAPausedSoundPaused",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Frame, 100, 100, true},
                                  {Op::Pause, 0, 100, true},
                                  {Op::Suspend, 0, 100, true},
                                  {Op::Resume, 0, 100, true},
                                  {Op::Frame, 100, 100, true}}},
                      ScriptCase{"StopAndPlayClearThePause",
                                 {{Op::Play, 0, 0, true},
                                  {Op::Pause, 0, 0, true},
                                  {Op::Stop, 0, 0, false},
                                  {Op::Play, 0, 0, true},
                                  {Op::Frame, 100, 100, true}}}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST_F(AudioStreamTest, StreamLengthComesFromTheHeaderOfWavAndOgg) {
    writeWav("a.wav", 1500);
    writeOgg("b.ogg", 66150);  // 1.5 s at 44.1 kHz
    for (const char* name : {"a.wav", "b.ogg"}) {
        CkSound* sound = CkSound::newStreamSound(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_NEAR(sound->getLengthMs(), 1500.0f, 0.01f) << name;
        EXPECT_TRUE(sound->isStream());
        EXPECT_STREQ(sound->getName(), name);
        sound->setLoopCount(-1);
        sound->play();
        // 100 ms past the 1500 ms length, so the wrapped position of 100 also shows that looping
        // uses the length read from the header.
        step(1600);
        EXPECT_NEAR(sound->getPlayPositionMs(), 100.0f, 0.01f) << name;
        sound->destroy();
    }
}

// A 1/240 s frame loop over a looping stream: the position tracks virtual time modulo the
// length, frame after frame, without drift.
TEST_F(AudioStreamTest, FineFramesTrackTheVirtualClockAcrossWraps) {
    writeWav("timing.wav", 2000);
    CkSound* sound = CkSound::newStreamSound("timing.wav");
    ASSERT_NE(sound, nullptr);
    sound->setLoopCount(-1);
    sound->play();
    // Read with no step since play, so the expected position counts from the moment the sound
    // started.
    const double start = VirtualClock::now();
    // 1200 frames are 5 s, which takes the 2 s stream through two wraps and leaves it at 1000 ms.
    for (int frame = 1; frame <= 240 * 5; ++frame) {
        step(1000.0 / 240.0);
        const double expected = std::fmod((VirtualClock::now() - start) * 1000.0, 2000.0);
        // Distance around the loop, as a wrap may land a hair either side of it.
        double off = std::fabs(sound->getPlayPositionMs() - expected);
        // For example, 1999.9999 against 0.0001 differs by 1999.9998, but around the loop only by
        // 0.0002.
        off = std::min(off, 2000.0 - off);
        ASSERT_LT(off, 1e-3) << "frame " << frame;
    }
}

TEST_F(AudioStreamTest, CoarseBlocksReportWholeBlocksOnly) {
    writeWav("song.wav", 10000);
    CkSound* sound = CkSound::newStreamSound("song.wav");
    ASSERT_NE(sound, nullptr);
    AudioKitControl::setPositionBlockMs(20.0);
    sound->play();
    // 60 fps frames against 20 ms blocks: every sixth frame sees no movement.
    const float expected[] = {0, 20, 40, 60, 80, 100, 100, 120, 140, 160, 180, 200};
    // Positions round down to a block: frame 2 is at 33.3 ms and reads 20, frame 7 at 116.7 still
    // reads 100. Frames 6 and 12 fall on block edges, so they must read 100 and 200 even if the
    // summed frame times land a hair short.
    for (float want : expected) {
        step(1000.0 / 60.0);
        EXPECT_FLOAT_EQ(sound->getPlayPositionMs(), want);
    }
    AudioKitControl::setPositionBlockMs(0.0);
    // Twelve frames make 200 ms, a block edge, so the reading stays the same with the block size
    // back at 0.
    EXPECT_NEAR(sound->getPlayPositionMs(), 200.0f, 1e-3f);
}

// jumpMs is relative to where the sound is, not a target position, and adds to the time the frame
// itself plays.
struct JumpCase {
    const char* name;
    int loopCount;
    double jumpMs;
    float expectPositionMs;  // after one 50 ms frame from 500 ms
    bool expectPlaying;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class AudioJumpTest : public AudioFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(AudioJumpTest, JumpLandsAtTheNextUpdate) {
    writeWav("song.wav", 1000);
    CkSound* sound = CkSound::newStreamSound("song.wav");
    ASSERT_NE(sound, nullptr);
    sound->setLoopCount(GetParam().loopCount);
    sound->play();
    step(500);
    AudioKitControl::jumpPlayPosition(sound, GetParam().jumpMs);
    // The jump is only noted so far; the position moves in the step below.
    EXPECT_NEAR(sound->getPlayPositionMs(), 500.0f, 1e-3f);
    step(50);
    EXPECT_NEAR(sound->getPlayPositionMs(), GetParam().expectPositionMs, 1e-3f);
    EXPECT_EQ(sound->isPlaying(), GetParam().expectPlaying);
    // If the jump were applied again, Forward would gain 250 ms here instead of 50 and miss the
    // expected 800. Sounds that have ended are left out, as they have no position to advance.
    step(50);  // a jump counts once
    if (GetParam().expectPlaying) {
        EXPECT_NEAR(sound->getPlayPositionMs(), GetParam().expectPositionMs + 50.0f, 1e-3f);
    }
}

// Each result is 500 + 50 + jump. Forward gives 750, and -50 cancels the frame's own time, giving
// 500. With -5000 the sum is negative and is held at 0 with the sound still playing. With 600 it
// is 1150, past the 1000 ms end: a once-only sound stops and reads 0, a looping one wraps to 150.
INSTANTIATE_TEST_SUITE_P(Jumps, AudioJumpTest,
                         ::testing::Values(JumpCase{"Forward", 0, 200, 750, true},
                                           JumpCase{"StallForAFrame", 0, -50, 500, true},
                                           JumpCase{"BackNotBelowZero", 0, -5000, 0, true},
                                           JumpCase{"PastTheEndOfAOnceSound", 0, 600, 0, false},
                                           JumpCase{"PastTheEndOfALoop", -1, 600, 150, true}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) {
                             return info.param.name;
                         });

TEST_F(AudioStreamTest, JumpIsIgnoredForASoundThatDoesNotPlay) {
    writeWav("song.wav", 1000);
    CkSound* sound = CkSound::newStreamSound("song.wav");
    ASSERT_NE(sound, nullptr);
    // Must be dropped, not kept for later: a jump still waiting when the sound starts would give
    // 350 below instead of 50.
    AudioKitControl::jumpPlayPosition(sound, 300);
    step(50);
    sound->play();
    step(50);
    EXPECT_NEAR(sound->getPlayPositionMs(), 50.0f, 1e-3f);
}

TEST_F(AudioStreamTest, SuspendStopsEverySoundAdvancingAtOnce) {
    writeWav("song.wav", 5000);
    CkSound* music = CkSound::newStreamSound("song.wav");
    CkSound* preview = CkSound::newStreamSound("song.wav");
    ASSERT_TRUE(music && preview);
    music->play();
    step(100);
    // Started 100 ms after music, so that two sounds at different positions go through the same
    // suspension.
    preview->play();
    step(100);
    CkSuspend();
    EXPECT_TRUE(AudioKitControl::isSuspended());
    step(1000);
    CkResume();
    step(100);
    // music has 100 + 100 before the suspension and 100 after it, preview 100 and 100. The
    // suspended 1000 ms counts for neither, and each keeps its own position although both stream
    // the same file.
    EXPECT_NEAR(music->getPlayPositionMs(), 300.0f, 1e-3f);
    EXPECT_NEAR(preview->getPlayPositionMs(), 200.0f, 1e-3f);
}

}  // namespace
