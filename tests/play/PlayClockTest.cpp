#include <vector>

#include "library/AudioManager.h"
#include "platform/engine/nodes/Sprite.h"
#include "tests/play/ChartTestUtil.h"
#include "tests/play/PlayTestSupport.h"

namespace playtest {
namespace {

using murex::MusicPlayManager;

// The showcase chart on its music (its music starts at 0.49 s of the clock).
class PlayClockTest : public PlayTest {
public:
    void start() {
        select(1000, 1001, true);
        writeMusic(1000, 1001, 20000);
        startPlay();
        ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 5.0));
    }
    float musicClock() const { return vexelLib::AudioManager::getInstance()->getPlayingPosition(); }
    // Clock steps of the frames run, checked against the frame step.
    void expectStepsWithinTheClamp(int frameCount) {
        const float dt = static_cast<float>(FRAME_60);
        for (int i = 0; i < frameCount; ++i) {
            const float before = manager->getTime();
            director->runFrame();
            const float step = manager->getTime() - before;
            ASSERT_GE(step, 0.9f * dt - 1e-5f) << "frame " << i;
            ASSERT_LE(step, 1.1f * dt + 1e-5f) << "frame " << i;
        }
    }
};

TEST_F(PlayClockTest, CoarseBlocksOfTheStreamKeepEveryStepInTheClampAndConverge) {
    engine::AudioKitControl::setPositionBlockMs(40.0);
    start();
    runUntilTime(1.0f);
    ASSERT_TRUE(vexelLib::AudioManager::getInstance()->isPlayingBgm());
    expectStepsWithinTheClamp(300);
    const float start = manager->getTime() - musicClock();
    // Within a block of the stream's clock.
    expectStepsWithinTheClamp(120);
    EXPECT_NEAR(manager->getTime() - musicClock(), start, 0.05f);
}

TEST_F(PlayClockTest, AJumpOfTheStreamIsCaughtUpAtMostAtOnePointOneFrames) {
    start();
    runUntilTime(2.0f);
    const float offset = manager->getTime() - musicClock();
    engine::AudioKitControl::jumpPlayPosition(
        vexelLib::AudioManager::getInstance()->getCurrentBgmSoundForTests(), 200.0);
    const float before = manager->getTime();
    director->runFrame();
    EXPECT_NEAR(manager->getTime() - before, 1.1f * static_cast<float>(FRAME_60), 1e-4f);
    // 200 ms at a tenth of a frame a frame: caught up within 2 s, never going back.
    expectStepsWithinTheClamp(130);
    EXPECT_NEAR(manager->getTime() - musicClock(), offset, 0.002f);
}

TEST_F(PlayClockTest, PausedTheClockAndTheStreamStandStillAndResumeNeverGoesBack) {
    start();
    runUntilTime(3.0f);
    manager->pause();
    EXPECT_EQ(manager->getState(), MusicPlayManager::Paused);
    const float clock = manager->getTime();
    const float music = musicClock();
    director->runFrames(120);
    EXPECT_EQ(manager->getTime(), clock);
    EXPECT_EQ(musicClock(), music);
    manager->resume();
    EXPECT_GE(manager->getTime(), clock);
    // The clock stays while Ready/Go runs again, then goes on.
    director->runFrames(60);
    EXPECT_EQ(manager->getState(), MusicPlayManager::Paused);
    EXPECT_EQ(manager->getTime(), clock);
    ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 4.0));
    expectStepsWithinTheClamp(30);
}

TEST_F(PlayClockTest, BeforeTheMusicTheClockRunsByTheFrameStepAndTakesItsStartOnce) {
    select(1000, 1001, true);
    writeMusic(1000, 1001, 20000);
    startPlay();
    ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 5.0));
    // The frame that ends Ready/Go runs the clock already.
    director->runFrames(6);
    EXPECT_NEAR(manager->getTime(), 7.0f * static_cast<float>(FRAME_60), 1e-4f);
    EXPECT_FALSE(vexelLib::AudioManager::getInstance()->isPlayingBgm());
    runUntilTime(1.0f);
    EXPECT_TRUE(vexelLib::AudioManager::getInstance()->isPlayingBgm());
    // Started at the frame after its note (0.49 s); from then on the clock is the stream's.
    EXPECT_NEAR(manager->getTime() - musicClock(), 0.5f, 0.03f);
}

// Mended: with no counted note nothing divides by zero; the play ends with its music.
TEST_F(PlayClockTest, AChartWithoutCountedNotesEndsWithItsMusicScoringNothing) {
    useChart(
        chart("[0, 4, 8, 0, 0, 1, \"x.ogg\"], [0, 4, 8, 0, 0, 3, 2.0], [1, 4, 8, 0, 0, 2, 240]"));
    writeMusic(1000, 1003, 3000);
    startPlay();
    EXPECT_EQ(manager->getNoteCount(), 0);
    ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 5.0));
    runUntilTime(2.0f);
    EXPECT_EQ(manager->getState(), MusicPlayManager::Playing);
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 5.0));
    EXPECT_GT(manager->getTime(), 3.4f);
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.gauge, 0.0f);
    EXPECT_EQ(result.achievement, 0.0f);
    EXPECT_EQ(result.clearType, murex::NoteClearType::Failed);
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

// A course song (course 2 starts with the showcase chart, gauge level 110): the gauge starts
// full, the hard option does not apply, misses cost 1.1 times the normal loss and an
// emptied gauge ends the play and the course.
TEST_F(PlayClockTest, ACourseSongCarriesAFullGaugeThatEndsThePlayWhenEmptied) {
    select(1000, 1001, false, true);
    murex::GlobalVariables::getInstance()->setSelectedCourseId(2);
    writeMusic(1000, 1001, 20000);
    startPlay();
    EXPECT_FALSE(manager->isHardPlay());
    EXPECT_EQ(manager->getGauge(), 1.0f);
    EXPECT_TRUE(hud->isHardGauge());
    EXPECT_EQ(hud->getShownGauge(), 1.0f);
    ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 5.0));
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 30.0));
    EXPECT_EQ(result.gauge, 0.0f);
    EXPECT_EQ(result.clearType, murex::NoteClearType::None);
    // 0.033 a miss (and less for the broken holds' notes): about thirty notes.
    EXPECT_GE(manager->getBadCount() + manager->getMissCount(), 25);
    EXPECT_LE(manager->getMissCount(), 31);
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSelectedNoteId(), 0);
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

// The scene may go (and delete the controller) while Ready/Go still runs.
TEST_F(PlayClockTest, AControllerDeletedDuringReadyGoLeavesNoCallbackBehind) {
    select(1000, 1001, true);
    startPlay();
    director->runFrames(30);
    ASSERT_EQ(manager->getState(), MusicPlayManager::ReadyGo);
    host->manager = nullptr;
    delete manager;
    manager = nullptr;
    director->runFrames(240);
    EXPECT_FALSE(hud->getGoSprite()->isVisible());
}

}  // namespace
}  // namespace playtest
