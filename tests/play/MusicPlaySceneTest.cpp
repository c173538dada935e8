/*
 * Runs the music play scene frame by frame on a virtual clock and checks both what the screen
 * shows and what gets stored. A typical test selects a chart or a course, writes an audio file for
 * it, settles the tutorial flag, starts the play and steps frames until the manager reaches a
 * wanted state. Touches come either from a finger script derived from the chart or from single
 * taps at fixed screen positions. Afterwards the tests compare manager counts, result labels,
 * stored score rows, coins and the ad count with values worked out by hand. The order matters:
 * selection, audio and the tutorial flag are read when the play starts, so they have to be settled
 * first.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/PrivateScore.h"
#include "library/AddColorSprite.h"
#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/HsvSprite.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/text/LabelAtlas.h"
#include "play/result/ResultLayer.h"
#include "play/scene/MusicPlayPauseLayer.h"
#include "play/scene/TutorialLayer.h"
#include "play/views/NoteLayer.h"
#include "shell/AppDelegate.h"
#include "shell/DownloadScene.h"
#include "tests/play/PlaySceneTestSupport.h"
#include "tests/support/DataLayerReset.h"

namespace playscenetest {
namespace {

using murex::MusicPlayManager;
using murex::NoteClearType;

// Song 1000 "First Light": a pickup song, EASY level 2, NORMAL (the showcase) level 5.
constexpr int SONG = 1000;
// Chart ids, not song ids, although the easy chart has the same number as its song. Score rows and
// the selected note id use chart ids.
constexpr int EASY = 1000;
constexpr int SHOWCASE = 1001;

// Weights a Great at 0.6 and a Good at 0.3 of a Perfect and scales to one million. With 100
// counted notes, 90 Perfect and 10 Great give 96 / 100, so 960000. The result is already rounded,
// so a caller's cast to int drops no fraction. counted must be above zero.
float scoreOf(int perfect, int great, int good, int counted) {
    return std::round((static_cast<float>(perfect) + 0.6f * static_cast<float>(great) +
                       0.3f * static_cast<float>(good)) /
                      static_cast<float>(counted) * 1000000.0f);
}

// Adds nothing to the shared fixture; it gives the unparameterised tests a suite name of their
// own.
class MusicPlaySceneTest : public PlaySceneTest {};

// ---- Auto play ----

TEST_F(MusicPlaySceneTest, AutoPlayOfTheShowcaseRunsItsStatesStartsTheMusicOnTimeAndSavesNothing) {
    // The third argument turns auto play on; the optional fourth, used further down, chooses the
    // hard gauge.
    select(SONG, SHOWCASE, true);
    writeMusic(SONG, SHOWCASE, 20000);
    // While the tutorial flag is set, the scene would stay in Prepared until somebody taps the
    // tutorial away.
    murex::PrivateKVS::getInstance()->finishTutorial();
    const int ads = murex::UserData::getInstance()->getAdCount();
    // Auto play needs no fingers. The chart is built only for its number of counted notes and its
    // music start time.
    const ChartNotes chart = fingersFor(SHOWCASE, 0);
    startPlay();
    ASSERT_TRUE(play->getFailure().empty()) << play->getFailure();
    EXPECT_TRUE(logged("MusicPlayScene::init"));

    // One sample per frame: the virtual clock, the manager's play time and the state, kept
    // together so that a play time can be turned back into the clock value the audio log uses.
    struct Seen {
        double clock;
        float time;
        int state;
    };
    std::vector<Seen> seen;
    // Starts with one entry so that back() is valid on the first pass. Only changes are appended,
    // so a state lasting hundreds of frames appears once.
    std::vector<int> states{MusicPlayManager::Prepared};
    int perfect = 0;
    // The search below takes the first matching Play entry, so entries from before the play must
    // be gone.
    engine::AudioKitControl::clearLog();
    // The bound of 2400 samples ends the loop if the play never reaches Leaving; the state list
    // then fails the test instead of hanging it.
    while (manager() && seen.size() < 60 * 40) {
        if (state() != states.back()) states.push_back(state());
        // Read on every pass, before the break and before the next frame, because the scene is
        // replaced one frame after Leaving and the manager cannot be asked then.
        perfect = manager()->getPerfectCount();
        EXPECT_EQ(manager()->getMissCount() + manager()->getBadCount(), 0);
        seen.push_back({engine::VirtualClock::now(), manager()->getTime(), state()});
        if (state() == MusicPlayManager::Leaving) break;
        frames(1);
    }
    EXPECT_EQ(states, (std::vector<int>{MusicPlayManager::Prepared, MusicPlayManager::ReadyGo,
                                        MusicPlayManager::Playing, MusicPlayManager::Leaving}));
    EXPECT_EQ(perfect, chart.counted);

    // The music starts in the first running frame whose clock is within 5 ms of the music
    // start, shifted by 2 s, the player's 10 ms offset and the song's delay of 0.
    const float start = chart.bgmTime - 2.01f;
    // The two defaults, -1 here and -2 for the logged time, differ on purpose: if neither search
    // finds anything, the comparison still fails.
    double expected = -1;
    for (const Seen& s : seen) {
        // With a music start of 3 s in the chart, start is 0.99, so the first Playing sample with
        // a time of at least 0.985 is the one expected to start the music.
        if (s.state == MusicPlayManager::Playing && start - s.time <= 0.005f) {
            expected = s.clock;
            break;
        }
    }
    double played = -2;
    for (const engine::AudioLogEntry& e : engine::AudioKitControl::log()) {
        // Matches on part of the name, so the folder and extension do not matter, and stops at the
        // first hit so that a later Play cannot replace it.
        if (e.event == engine::AudioLogEntry::Event::Play &&
            e.name.find("first_light") != std::string::npos) {
            played = e.time;
            break;
        }
    }
    EXPECT_DOUBLE_EQ(played, expected);

    EXPECT_TRUE(scoreRows().empty());
    // A finished auto play still counts towards the ads, although it leaves no score row.
    EXPECT_EQ(murex::UserData::getInstance()->getAdCount(), ads + 1);
    EXPECT_FALSE(play->getResultLayer()->isVisible()) << "auto play shows no result";
    // Leaving is only the decision to go; the next scene comes into view with the following frame.
    frames(1);
    EXPECT_TRUE(isInView<murex::MusicSelectScene>());
}

// ---- Scripted fingers ----

struct FingerCase {
    // Seconds added to the scripted touches: 0.06 means every finger acts 60 ms late.
    float offset;
    const char* name;
};

// Runs the same scripted play once per FingerCase, so both timings go through identical checks.
class ScriptedPlayTest : public PlaySceneTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(ScriptedPlayTest, FingersFromTheChartAreJudgedByTheWindowsAndTheRecordIsSaved) {
    const float offset = GetParam().offset;
    select(SONG, SHOWCASE, false);
    writeMusic(SONG, SHOWCASE, 20000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    // Not const, because runUntilState takes a pointer to the fingers and plays them while it
    // steps the frames.
    ChartNotes chart = fingersFor(SHOWCASE, offset);
    startPlay();
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 40, &chart.fingers));

    // Late by 60 ms: taps, wides and hold starts (and wide hold ends) are Great and slow;
    // chain points and hold ends forgive up to 90 ms.
    const bool late = offset > 0.045f;
    // Only the notes with the narrower window turn Great. With 100 counted notes, 40 in taps and 5
    // in wideEnds, a late run has 45 Great and 55 Perfect, which scores (55 + 27) / 100, or
    // 820000.
    const int great = late ? chart.taps + chart.wideEnds : 0;
    const int perfect = chart.counted - great;
    MusicPlayManager* m = manager();
    EXPECT_EQ(m->getNoteCount(), chart.counted);
    EXPECT_EQ(m->getPerfectCount(), perfect);
    EXPECT_EQ(m->getGreatCount(), great);
    EXPECT_EQ(m->getGoodCount() + m->getBadCount() + m->getMissCount(), 0);
    // Slow equals Great: notes that stay Perfect are not counted as slow, even though their
    // fingers were just as late.
    EXPECT_EQ(m->getSlowCount(), great);
    EXPECT_EQ(m->getFastCount(), 0);
    const int score = static_cast<int>(scoreOf(perfect, great, 0, chart.counted));
    if (!late) {
        EXPECT_EQ(score, 1000000);
    }
    // A Great keeps the combo, so the late run is still a full combo and its maximum combo equals
    // the counted notes.
    const NoteClearType clear = late ? NoteClearType::FullCombo : NoteClearType::AllPerfect;

    // Saved: the record of the chart, with its clear type.
    const std::vector<std::string> rows = scoreRows();
    // An assertion rather than an expectation, since rows[0] is read next and must exist.
    ASSERT_EQ(rows.size(), 1u);
    // The columns are chart id, score, miss count, maximum combo and clear state.
    EXPECT_EQ(rows[0], std::to_string(SHOWCASE) + "|" + std::to_string(score) + "|0|" +
                           std::to_string(chart.counted) + "|" +
                           std::to_string(static_cast<int>(clear)));

    // The result: level 5 of a pickup song, a first clear with a full combo, doubled.
    // Play 5 x 12 + rank x 10 + 200, first clear 5 x 20 + 180, full combo 5 x 40.
    const int rank = murex::RankUtil::getRank(score);
    // Each bonus is doubled on its own, matching the separate amounts on the result. If the rank
    // were 5, the play bonus would be 2 x 310 = 620, and with 560 and 400 the total would be 1580.
    const int coins = 2 * (60 + rank * 10 + 200) + 2 * 280 + 2 * 200;
    murex::ResultLayer* result = play->getResultLayer();
    // The layer waits 540 below its place and slides up to 0; the wait is capped at one second.
    runUntil([&] { return result->getPositionY() == 0.0f; }, 1.0);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(labelText(result, "score"), std::to_string(score));
    EXPECT_EQ(labelText(result, "maxCombo"), std::to_string(chart.counted));
    EXPECT_EQ(labelText(result, "perfect"), std::to_string(perfect));
    EXPECT_EQ(labelText(result, "great"), std::to_string(great));
    EXPECT_EQ(labelText(result, "bad"), "0");
    EXPECT_EQ(labelText(result, "coinTotal"), std::to_string(coins));
    EXPECT_EQ(labelText(result, "bonusPlayAmount"), std::to_string(2 * (60 + rank * 10 + 200)));
    EXPECT_EQ(labelText(result, "bonusFirstClearAmount"), "560");
    EXPECT_EQ(labelText(result, "bonusNoBadAmount"), "400");
    // The clear picture is the visible counterpart of the clear type saved in the row.
    EXPECT_EQ(screentest::frameOf(result->getChildByName("clear")),
              late ? "music_play_result_full_combo.png" : "music_play_result_all_perfect.png");

    // A tap after the sequence's second pays the coins and leaves for song selection.
    const int ads = murex::UserData::getInstance()->getAdCount();
    seconds(1.1);
    // Song selection's coin counter credits the points at once (and clears them).
    const int coinsBefore = murex::PrivateKVS::getInstance()->getCoin();
    tapResult();
    // Adds pending coins to the growth of the balance, so the check holds whether or not the
    // points have been credited yet: 1580 pending and no growth, or nothing pending and a growth
    // of 1580.
    EXPECT_EQ(murex::PrivateKVS::getInstance()->getPendingCoin() +
                  murex::PrivateKVS::getInstance()->getCoin() - coinsBefore,
              coins);
    EXPECT_EQ(murex::UserData::getInstance()->getAdCount(), ads + 1);
    frames(1);
    EXPECT_TRUE(isInView<murex::MusicSelectScene>());

    // What the screen showed is what a fresh start of the data store reads.
    testsupport::dropDataLayer();
    const murex::ScoreData stored = murex::PrivateScore::getInstance()->get(SHOWCASE);
    EXPECT_EQ(stored.score, score);
    EXPECT_EQ(stored.max_combo, chart.counted);
    EXPECT_EQ(stored.miss_count, 0);
    EXPECT_EQ(stored.state, static_cast<int>(clear));
}

// GoogleTest builds each test's name from the returned string, so the names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Offsets, ScriptedPlayTest,
                         ::testing::Values(FingerCase{0.0f, "OnTime"},
                                           FingerCase{0.06f, "Late60ms"}),
                         [](const ::testing::TestParamInfo<FingerCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- No touches at all ----

TEST_F(MusicPlaySceneTest, NoTouchesOnTheNormalGaugeSaveAFailedPlayWithTheFailedReward) {
    // No finger script is passed below, so every judgement comes from notes timing out.
    select(SONG, EASY, false);
    writeMusic(SONG, EASY, 16000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    startPlay();
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 30));
    // Copied out before the tap on the result leaves the scene.
    const murex::ResultData r = manager()->getResult();
    EXPECT_EQ(r.clearType, NoteClearType::Failed);
    EXPECT_EQ(r.score, 0);
    // Only a lower bound is fixed here; the saved row is then compared with the exact count the
    // result reports.
    EXPECT_GE(r.missCount, manager()->getNoteCount());
    // Score 0, the misses, combo 0 and state 1, the state of a failed play.
    EXPECT_EQ(scoreRows(), (std::vector<std::string>{std::to_string(EASY) + "|0|" +
                                                     std::to_string(r.missCount) + "|0|1"}));
    // (2 x 12 + 1 x 10 + 200) x 0.8, truncated, doubled for the pickup song.
    murex::ResultLayer* result = play->getResultLayer();
    // 24 + 10 + 200 is 234; times 0.8 gives 187.2, cut to 187 and doubled to 374. The failed play
    // gets neither the first clear nor the full combo bonus.
    EXPECT_EQ(labelText(result, "coinTotal"), "374");
    EXPECT_EQ(screentest::frameOf(result->getChildByName("clear")), "music_play_result_failed.png");
    seconds(1.6);
    const int coinsBefore = murex::PrivateKVS::getInstance()->getCoin();
    tapResult();
    EXPECT_EQ(murex::PrivateKVS::getInstance()->getPendingCoin() +
                  murex::PrivateKVS::getInstance()->getCoin() - coinsBefore,
              374);
}

TEST_F(MusicPlaySceneTest, NoTouchesOnTheHardGaugeEndTheMissThatEmptiesIt) {
    select(SONG, EASY, false, true);
    writeMusic(SONG, EASY, 16000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    startPlay();
    // Holds the broken notes at the moment the gauge first reaches zero; -1 means that has not
    // happened yet.
    int brokenAtEmpty = -1;
    ASSERT_TRUE(runUntil(
        [&] {
            MusicPlayManager* m = manager();
            // Comes before the state check, so the count is also taken when the gauge empties in
            // the same frame that finishes the play. The test for -1 keeps later frames from
            // overwriting it.
            if (brokenAtEmpty < 0 && m->getGauge() <= 0.0f)
                brokenAtEmpty = m->getMissCount() + m->getBadCount();
            return m->getState() == MusicPlayManager::Finished;
        },
        30));
    MusicPlayManager* m = manager();
    // Equality shows that no further note was judged after the gauge ran out.
    EXPECT_EQ(m->getMissCount() + m->getBadCount(), brokenAtEmpty);
    EXPECT_LT(brokenAtEmpty, m->getNoteCount()) << "notes were left when the gauge emptied";
    // Holds if at least one of the two lists still has a note, so the play ended before the chart
    // did.
    EXPECT_FALSE(m->getWaitNotes().empty() && m->getActiveNotes().empty());
    const murex::ResultData r = m->getResult();
    EXPECT_EQ(r.clearType, NoteClearType::Failed);
    EXPECT_EQ(r.gauge, 0.0f);
    // (2 x 12 + 10 + 200) x 0.1 on a hard gauge, doubled.
    EXPECT_EQ(labelText(play->getResultLayer(), "coinTotal"), "46");
    EXPECT_EQ(scoreRows().size(), 1u);
}

// ---- Pause and resume ----

TEST_F(MusicPlaySceneTest, PauseStopsClockAndStreamAndResumingNeverMovesTheClockBack) {
    select(SONG, SHOWCASE, true);
    writeMusic(SONG, SHOWCASE, 20000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    startPlay();
    vexelLib::Button* stop = play->getStopButton();
    // Taken once at the start, so both taps on the stop button go to the same point.
    const engine::Vec2 stopAt = stop->getPosition();
    // Not during Ready/Go.
    ASSERT_TRUE(runUntilState(MusicPlayManager::ReadyGo, 1));
    tap(stopAt.x, stopAt.y);
    EXPECT_EQ(state(), MusicPlayManager::ReadyGo);
    EXPECT_FALSE(play->getPauseLayer()->isVisible());

    // Waits until the play is well under way; the next assertion makes sure there is a running
    // stream whose position can freeze.
    ASSERT_TRUE(runUntil([&] { return manager()->getTime() > 3.0f; }, 10));
    vexelLib::AudioManager* audio = vexelLib::AudioManager::getInstance();
    ASSERT_TRUE(audio->isPlayingBgm());
    tap(stopAt.x, stopAt.y);
    EXPECT_EQ(state(), MusicPlayManager::Paused);
    murex::MusicPlayPauseLayer* pause = play->getPauseLayer();
    // Touches are locked while the layer slides, so a tap on its buttons has to wait until the
    // slide is over.
    EXPECT_TRUE(pause->getLockTouch());
    // Both values are read right after the tap and later compared exactly: even one frame of drift
    // during the pause would fail.
    const float clock = manager()->getTime();
    const float stream = audio->getPlayingPosition();
    frames(1);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_GT(pause->getPositionY(), 500.0f) << "comes down from above";
    // Slightly longer than the 0.5 s slide, so the layer is at rest and unlocked.
    seconds(0.55);
    EXPECT_FALSE(pause->getLockTouch());
    EXPECT_EQ(pause->getPositionY(), 0.0f);
    EXPECT_EQ(play->getColorLayer()->getAddColor().x, 0.0f);
    // Together with the 0.55 s above this makes a pause of five seconds.
    seconds(4.45);
    EXPECT_EQ(manager()->getTime(), clock);
    EXPECT_EQ(audio->getPlayingPosition(), stream);

    // Close: 0.5 s slide, then Ready/Go of 2.75 s, all with the clock frozen.
    tap(890, 315);
    EXPECT_TRUE(pause->getLockTouch());
    seconds(0.55);
    EXPECT_EQ(state(), MusicPlayManager::Paused);
    EXPECT_FALSE(pause->isVisible());
    EXPECT_FALSE(play->getColorLayer()->isVisible());
    // 0.55 + 2.65 is 3.2 s, just short of the 3.25 s that the slide and Ready/Go take together, so
    // the play must still be paused here.
    seconds(2.65);
    EXPECT_EQ(state(), MusicPlayManager::Paused);
    EXPECT_EQ(manager()->getTime(), clock);
    EXPECT_EQ(audio->getPlayingPosition(), stream);
    float last = manager()->getTime();
    // The condition runs on every frame, which makes it a check of each step as well: the time may
    // stand still but must not fall. It ends once the stream has moved on by 0.1 s.
    ASSERT_TRUE(runUntil(
        [&] {
            EXPECT_GE(manager()->getTime(), last);
            last = manager()->getTime();
            return audio->getPlayingPosition() > stream + 0.1f;
        },
        1.0));
    EXPECT_EQ(state(), MusicPlayManager::Playing);
    EXPECT_GT(manager()->getTime(), clock);
}

// Going to the background opens the pause layer only while the play runs; coming back
// leaves the play paused behind it until the player acts.
TEST_F(MusicPlaySceneTest, TheBackgroundOpensThePauseLayerOnlyWhileThePlayRuns) {
    select(SONG, SHOWCASE, true);
    writeMusic(SONG, SHOWCASE, 20000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    startPlay();
    // Created by hand so that the test can call the background and foreground hooks directly.
    auto app = std::make_unique<murex::AppDelegate>();
    ASSERT_TRUE(runUntilState(MusicPlayManager::ReadyGo, 1));
    app->didEnterBackground();
    app->willEnterForeground();
    frames(1);
    EXPECT_EQ(state(), MusicPlayManager::ReadyGo) << "no pause during Ready/Go";
    EXPECT_FALSE(play->getPauseLayer()->isVisible());

    ASSERT_TRUE(runUntilState(MusicPlayManager::Playing, 5));
    // The state is checked without a frame in between: the pause has to take effect inside the
    // call itself.
    app->didEnterBackground();
    EXPECT_EQ(state(), MusicPlayManager::Paused);
    app->didEnterBackground();  // twice in a row: still one pause layer
    app->willEnterForeground();
    seconds(3);
    EXPECT_EQ(state(), MusicPlayManager::Paused) << "stays paused until the player acts";
    EXPECT_TRUE(play->getPauseLayer()->isVisible());
    EXPECT_EQ(play->getPauseLayer()->getPositionY(), 0.0f);
    app.reset();
}

// Retire leaves for song selection without a result or a record; retry starts the chart
// again in a new play scene.
TEST_F(MusicPlaySceneTest, RetireFromThePauseLayerSavesNothingAndRetryStartsAgain) {
    select(SONG, EASY, false);
    writeMusic(SONG, EASY, 16000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    // Retire goes first; the second pass then starts a fresh play from song selection and leaves
    // it by retry.
    for (const bool retire : {true, false}) {
        startPlay();
        // Kept to tell the old scene from the one that replaces it.
        murex::MusicPlayScene* first = play;
        ASSERT_TRUE(runUntil([&] { return manager()->getTime() > 5.0f; }, 10));
        // Without misses at this point, the zero checked after the retry would not prove that the
        // counting began anew.
        ASSERT_GT(manager()->getMissCount(), 0);
        const int ads = murex::UserData::getInstance()->getAdCount();
        // The stop button's position, which the layout test below fixes.
        tap(890, 420);
        ASSERT_EQ(state(), MusicPlayManager::Paused);
        // The pause buttons ignore touches until the layer has come to rest.
        seconds(0.55);
        if (retire) {
            tap(355, 245);
            frames(1);
            EXPECT_TRUE(isInView<murex::MusicSelectScene>());
            EXPECT_EQ(murex::UserData::getInstance()->getAdCount(), ads + 1);
            EXPECT_FALSE(first->getResultLayer()->isVisible());
            EXPECT_TRUE(scoreRows().empty());
        } else {
            tap(605, 245);
            frames(1);
            EXPECT_TRUE(isInView<murex::MusicPlayScene>());
            // The new play is already in view after one frame, while the fade is still going on.
            EXPECT_NE(sceneInView(), first);
            // Outlasts the fade. Until then the running scene need not be the play itself, and the
            // cast would give null.
            seconds(0.6);
            play = dynamic_cast<murex::MusicPlayScene*>(director->getRunningScene());
            ASSERT_NE(play, nullptr);
            EXPECT_NE(play, first);
            EXPECT_EQ(manager()->getMissCount(), 0);
            EXPECT_TRUE(scoreRows().empty());
        }
    }
}

// The scene's parts, as the game lays them out, and the tint of a hard play.
TEST_F(MusicPlaySceneTest, TheSceneStacksItsLayersUnderTwoCameras) {
    select(SONG, SHOWCASE, true, true);
    writeMusic(SONG, SHOWCASE, 20000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    startPlay();
    EXPECT_EQ(play->getName(), murex::MusicPlayScene::NAME);
    // Pairs each part with its expected draw order. Higher values lie on top, so the result covers
    // the pause layer, which covers the colour layer.
    const struct {
        engine::Node* node;
        int z;
    } layers[] = {
        {play->getNoteLayer(), 2},  {play->getForegroundLayer(), 3}, {play->getStopButton(), 4},
        {play->getColorLayer(), 5}, {play->getPauseLayer(), 6},      {play->getResultLayer(), 7},
    };
    for (const auto& layer : layers) {
        ASSERT_NE(layer.node, nullptr);
        EXPECT_EQ(layer.node->getLocalZOrder(), layer.z);
        EXPECT_EQ(layer.node->getParent(), play);
    }
    // The masks pair up with the camera flags below: 4 for the notes and the field camera, 2 for
    // the background and its own camera.
    EXPECT_EQ(play->getNoteLayer()->getCameraMask(), 4);
    EXPECT_EQ(play->getBackground()->getCameraMask(), 2);
    EXPECT_EQ(static_cast<int>(play->getBackgroundCamera()->getCameraFlag()), 2);
    // As a signed 8-bit value 254 is -2, and the field camera's 255 is -1. The background camera
    // therefore sorts before the field camera, and both sort before a depth of 0.
    EXPECT_EQ(play->getBackgroundCamera()->getDepth(), static_cast<std::int8_t>(254));
    // The hue is kept as a fraction of a full turn: 320 / 360 is about 0.889.
    EXPECT_EQ(static_cast<int>(play->getFieldCamera()->getCameraFlag()), 4);
    EXPECT_EQ(play->getFieldCamera()->getDepth(), static_cast<std::int8_t>(255));
    EXPECT_FLOAT_EQ(play->getFieldCamera()->getFieldOfView(), 60.0f);
    EXPECT_EQ(play->getStopButton()->getPosition(), engine::Vec2(890, 420));
    EXPECT_FALSE(play->getResultLayer()->isVisible());
    EXPECT_EQ(play->getResultLayer()->getPositionY(), -540.0f);
    EXPECT_FALSE(play->getPauseLayer()->isVisible());
    EXPECT_FALSE(play->getColorLayer()->isVisible());
    EXPECT_EQ(play->getColorLayer()->getAddColor().x, 1.0f);
    // A hard play: hue 320, its saturation following the gauge.
    EXPECT_FLOAT_EQ(play->getBackground()->getHsv().x, 320.0f / 360.0f);
}

// ---- Tutorial ----

TEST_F(MusicPlaySceneTest, TheTutorialShowsOnTheFirstPlayOnlyAndHoldsThePlayUntilClosed) {
    select(SONG, SHOWCASE, true);
    writeMusic(SONG, SHOWCASE, 20000);
    // The flag is left as a new player has it; the test would mean nothing if the tutorial were
    // already done.
    ASSERT_TRUE(murex::PrivateKVS::getInstance()->isTutorial());
    startPlay();
    ASSERT_NE(play->getTutorialLayer(), nullptr);
    // In the other tests Ready/Go arrives within one second, so two seconds in Prepared show that
    // the tutorial is holding the play.
    seconds(2);
    EXPECT_EQ(state(), MusicPlayManager::Prepared) << "the play waits for the tutorial";
    tap(480, 270);
    seconds(1.1);
    tap(480, 270);
    seconds(0.6);
    // After the second tap and the wait the scene no longer has the layer, the flag is cleared and
    // the held play has moved on by itself.
    EXPECT_EQ(play->getTutorialLayer(), nullptr);
    EXPECT_FALSE(murex::PrivateKVS::getInstance()->isTutorial());
    EXPECT_EQ(state(), MusicPlayManager::ReadyGo);

    // The next play starts at once.
    startPlay();
    EXPECT_EQ(play->getTutorialLayer(), nullptr);
    frames(1);
    EXPECT_EQ(state(), MusicPlayManager::ReadyGo);
}

TEST_F(MusicPlaySceneTest, InEnglishTheTutorialIsNeverShownAndMarkedDone) {
    // The language is set before the play starts, and finishTutorial is left out on purpose: the
    // scene has to clear the flag itself.
    murex::UserData::getInstance()->setEnglish();
    select(SONG, SHOWCASE, true);
    writeMusic(SONG, SHOWCASE, 20000);
    startPlay();
    EXPECT_EQ(play->getTutorialLayer(), nullptr);
    EXPECT_FALSE(murex::PrivateKVS::getInstance()->isTutorial());
    frames(1);
    EXPECT_EQ(state(), MusicPlayManager::ReadyGo);
}

// ---- A play that cannot start ----

struct BrokenCase {
    // One way to make a start fail. name becomes part of the test name, and why is a piece of text
    // the scene's failure message must contain.
    const char* name;
    const char* masterSql;  // "" keeps the demo master data
    int chartId;
    const char* audio;  // "wav", "garbage" or "" (none)
    const char* why;
};

// Runs one shared script over every broken start, so that each cause leads to the same way out.
class BrokenPlayTest : public PlaySceneTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPlayTest, DoesNotStartSavesNothingSaysWhyAndGoesBackToSongSelection) {
    const BrokenCase& c = GetParam();
    // Changes the chart before the scene is created, since creation is where the failure is found.
    if (*c.masterSql) changeMaster(c.masterSql);
    select(SONG, c.chartId, false);
    murex::PrivateKVS::getInstance()->finishTutorial();
    // A std::string, so that the comparisons below look at the text and not at pointers.
    const std::string audio = c.audio;
    if (audio == "wav") writeMusic(SONG, c.chartId, 20000);
    if (audio == "garbage") {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the scene looks for them.
        std::ofstream(writable + "Downloads/first_light.ogg") << "not audio at all";
    }
    const int ads = murex::UserData::getInstance()->getAdCount();
    // A failed start still returns a scene, which carries the reason but no manager. The helpers
    // that ask the manager for its state cannot be used here.
    play = murex::MusicPlayScene::createScene();
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play->getFailure().find(c.why), std::string::npos) << play->getFailure();
    EXPECT_EQ(play->getMusicPlayManager(), nullptr);
    // The scene has to be entered before it can send the player back to song selection.
    director->replaceScene(engine::TransitionFade::create(0.5f, play));
    seconds(0.6);
    EXPECT_TRUE(isInView<murex::MusicSelectScene>());
    EXPECT_TRUE(logged("the play cannot start: " + play->getFailure()));
    EXPECT_TRUE(scoreRows().empty());
    // Unlike a retired or finished play, one that never started does not raise the ad count.
    EXPECT_EQ(murex::UserData::getInstance()->getAdCount(), ads);
}

// The first two cases fail on the chart: one is cut off in the middle of its JSON, the other is
// complete JSON with a note that is refused. The third asks for a chart id without a row, and the
// last two have a good chart but no usable audio.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPlayTest,
    ::testing::Values(
        BrokenCase{"ChartNotJson", "UPDATE note SET data = '{\"info\":' WHERE id = 1001;", 1001,
                   "wav", "does not parse"},
        BrokenCase{"ChartBadLane",
                   "UPDATE note SET data = '{\"info\":{\"dir\":\"\",\"bpm\":120},\"notes\":"
                   "[[0,4,4,9,0,10]]}' WHERE id = 1001;",
                   1001, "wav", "does not parse"},
        BrokenCase{"NoChartRow", "", 1009, "wav", "not in the master data"},
        BrokenCase{"AudioMissing", "", 1001, "", "is missing"},
        BrokenCase{"AudioUnreadable", "", 1001, "garbage", "cannot be read"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// ---- Best-of saving ----

// A course song without a full combo is saved with state 0; its miss count is kept as the
// best, not taken for "never recorded".
TEST_F(MusicPlaySceneTest, AStateZeroRowKeepsItsLowerMissCount) {
    // An earlier record better than the untouched play that follows, so every column shows which
    // side wins.
    murex::ScoreData seeded;
    seeded.note_id = EASY;
    seeded.score = 400000;
    seeded.max_combo = 5;
    seeded.miss_count = 2;
    seeded.state = 0;
    murex::writeThrough(*murex::PrivateScore::getInstance(), seeded);
    select(SONG, EASY, false);
    writeMusic(SONG, EASY, 16000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    startPlay();
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 30));
    // Each column is merged by itself: score 400000 beats 0, 2 misses beat the larger new count,
    // combo 5 beats 0, and the state rises from 0 to 1.
    EXPECT_EQ(scoreRows(), (std::vector<std::string>{std::to_string(EASY) + "|400000|2|5|1"}));
}

TEST_F(MusicPlaySceneTest, AnUnlockOnlyRowTakesThePlaysMissCount) {
    // A row that exists only because the chart was unlocked. Its miss count is a default, not a
    // record, and must not win as the lower value.
    murex::ScoreData unlocked;
    unlocked.note_id = EASY;
    unlocked.unlocked = true;
    murex::writeThrough(*murex::PrivateScore::getInstance(), unlocked);
    select(SONG, EASY, false);
    writeMusic(SONG, EASY, 16000);
    murex::PrivateKVS::getInstance()->finishTutorial();
    startPlay();
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 30));
    const int misses = manager()->getResult().missCount;
    EXPECT_EQ(scoreRows(), (std::vector<std::string>{std::to_string(EASY) + "|0|" +
                                                     std::to_string(misses) + "|0|1"}));
    testsupport::dropDataLayer();
    // Saving the play must keep the unlock that was already in the row.
    EXPECT_TRUE(murex::PrivateScore::getInstance()->get(EASY).unlocked);
}

// ---- Courses ----

// Course 9: two songs (the EASY charts of songs 1000 and 1010), its last stages empty.
// Course 8: the same with a steep gauge, so that missing a few notes empties it.
const char* TWO_SONG_COURSES =
    "INSERT INTO course(id,name,name_en,sub_name,sub_name_en,point,music1,music2,music3,"
    "music4,version,gauge_level,achievement_level) VALUES"
    " (9,'二曲','Duo','ふたつ','Two',150,1000,1010,0,0,1,100,100),"
    " (8,'急','Steep','ふたつ','Two',150,1000,1010,0,0,1,1000,100);";

// Adds the two courses to the master data and gives both songs current audio, so a test only has
// to choose a course and play. A test that wants a download overwrites one of the stored hashes.
class CoursePlayTest : public PlaySceneTest {
public:
    void SetUp() override {
        PlaySceneTest::SetUp();
        changeMaster(TWO_SONG_COURSES);
        murex::PrivateKVS::getInstance()->finishTutorial();
        writeMusic(1000, 1000, 16000);
        writeMusic(1010, 1010, 16000);
        // Both files are current: no download between the songs.
        for (int song : {1000, 1010}) {
            // The song id serves as the chart id too, which works because the easy charts share
            // their song's number.
            const murex::FileInfo file = murex::MusicUtils::getMusicFileInfo(song, song);
            murex::MusicHashData hash;
            hash.id = file.id;
            // Storing the very hash the file information reports is what marks the audio as
            // current.
            hash.music_hash = file.hash;
            murex::writeThrough(*murex::PrivateMusicHash::getInstance(), hash);
        }
    }
    // The play scene that has come in after the fade.
    void followToNextPlay() {
        seconds(0.6);
        play = dynamic_cast<murex::MusicPlayScene*>(director->getRunningScene());
        // An assertion in a helper leaves only the helper, not the test that called it.
        ASSERT_NE(play, nullptr);
    }
};

TEST_F(CoursePlayTest, TheGaugeCarriesOverTheSongPaysNothingAndTheFirstClearPaysTheCourse) {
    selectCourse(9, false);
    startPlay();
    // Song 1: every note but the first two.
    ChartNotes first = fingersFor(1000, 0);
    // Drops the first two touches, so exactly two notes are missed, as the saved row below shows.
    // The song then has no full combo and the gauge is no longer full.
    first.fingers.erase(first.fingers.begin(), first.fingers.begin() + 2);
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 30, &first.fingers));
    const float carried = manager()->getGauge();
    // Strictly between empty and full, so a carried gauge cannot be mistaken for a fresh one or a
    // failed one.
    EXPECT_GT(carried, 0.0f);
    EXPECT_LT(carried, 1.0f);
    const murex::ResultData song1 = manager()->getResult();
    // A single song of a course is neither cleared nor failed on its own, which is why its row
    // ends in state 0.
    EXPECT_EQ(song1.clearType, NoteClearType::None);
    murex::ResultLayer* result = play->getResultLayer();
    EXPECT_EQ(result->getRetryButton(), nullptr);
    seconds(1.6);
    tapResult();
    EXPECT_EQ(murex::PrivateKVS::getInstance()->getPendingCoin(), 0)
        << "a course song pays nothing";
    // A course song without a full combo keeps state 0 and its miss count.
    EXPECT_EQ(scoreRows(), (std::vector<std::string>{"1000|" + std::to_string(song1.score) + "|2|" +
                                                     std::to_string(song1.maxCombo) + "|0"}));

    followToNextPlay();
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSelectedNoteId(), 1010);
    // Compared exactly: the next manager starts from the handed-over value itself.
    EXPECT_EQ(manager()->getGauge(), carried);
    EXPECT_EQ(play->getForegroundLayer()->getTargetGauge(), carried);
    ChartNotes second = fingersFor(1010, 0);
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 30, &second.fingers));
    // The second song has its own scene and its own result layer, so the old pointer must not be
    // used any more.
    result = play->getResultLayer();
    seconds(1.6);
    // After the last song the first tap only swaps the song result for the course summary; the
    // second tap, further down, pays and leaves.
    tapResult();
    // The song result slides out and the summary in.
    seconds(1.1);
    EXPECT_EQ(screentest::frameOf(result->getChildByName("clear")), "music_play_result_clear.png");
    EXPECT_EQ(labelText(result, "coinTotal"), "150");
    const int total = murex::CourseUtils::getTotalAchievement();
    EXPECT_EQ(labelText(result, "courseTotal"), std::to_string(total) + "%");
    seconds(1.1);
    const int coinsBefore = murex::PrivateKVS::getInstance()->getCoin();
    tapResult();
    EXPECT_EQ(murex::PrivateKVS::getInstance()->getPendingCoin() +
                  murex::PrivateKVS::getInstance()->getCoin() - coinsBefore,
              150);
    frames(1);
    EXPECT_TRUE(isInView<murex::MusicSelectScene>());
    // The columns are course id, total achievement and state, where 2 is a cleared course and 1,
    // in the next test, a failed one.
    EXPECT_EQ(courseRows(), (std::vector<std::string>{"9|" + std::to_string(total) + "|2"}));
    testsupport::dropDataLayer();
    const murex::CourseScoreData stored = murex::PrivateCourseScore::getInstance()->get(9);
    EXPECT_EQ(stored.achievement, total);
    EXPECT_EQ(stored.state, 2);
}

TEST_F(CoursePlayTest, AFailureOnTheFirstSongGoesToTheSummary) {
    selectCourse(8, false);
    startPlay();
    // No fingers are passed, and this course's gauge level is ten times that of course 9, so the
    // misses empty the gauge.
    ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 30));
    EXPECT_EQ(manager()->getGauge(), 0.0f);
    murex::ResultLayer* result = play->getResultLayer();
    seconds(1.6);
    EXPECT_EQ(screentest::frameOf(result->getChildByName("clear")), "music_play_result_failed.png");
    tapResult();
    seconds(1.1);
    EXPECT_TRUE(result->getChildByName("courseTotal")->isVisible()) << "the summary is shown";
    // A failed course pays nothing.
    EXPECT_EQ(labelText(result, "coinTotal"), "0");
    seconds(1.1);
    tapResult();
    frames(1);
    EXPECT_TRUE(isInView<murex::MusicSelectScene>());
    // A selected chart id of 0 means that no further course song is waiting.
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSelectedNoteId(), 0) << "course ended";
    EXPECT_EQ(courseRows(), (std::vector<std::string>{"8|0|1"}));
}

// The next course song whose audio is stale goes through the download screen.
TEST_F(CoursePlayTest, TheNextSongWithStaleAudioGoesThroughTheDownloadScreen) {
    // Overwrites only the hash of the second song; the first stays current and can be played
    // without a download.
    murex::MusicHashData stale;
    stale.id = 1010;
    stale.music_hash = "0123456789abcdef0123456789abcdef";
    murex::writeThrough(*murex::PrivateMusicHash::getInstance(), stale);
    selectCourse(9, true);
    startPlay();
    // The manager is tested first, because state() may only be asked while there is one.
    ASSERT_TRUE(runUntil([&] { return manager() && state() == MusicPlayManager::Leaving; }, 40));
    // Read before the next frame, in which the play scene is replaced.
    const float gauge = manager()->getGauge();
    frames(1);
    bool download = false;
    // The download screen is looked for among the direct children of the scene in view.
    for (engine::Node* child : sceneInView()->getChildren())
        download = download || dynamic_cast<murex::DownloadScene*>(child) != nullptr;
    EXPECT_TRUE(download);
    // The selection has already moved on to the second song, so the download is for the chart
    // played next.
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSelectedNoteId(), 1010);
    // The gauge is held in a static member, so it outlives the first song's manager while the
    // download screen is up.
    EXPECT_EQ(MusicPlayManager::_course_gauge, gauge);
}

// An auto-played course song that empties the gauge (frames so long that notes time out)
// ends the course before the next scene is chosen.
TEST_F(CoursePlayTest, AnAutoPlayedSongEmptyingTheGaugeEndsTheCourse) {
    selectCourse(8, true);
    // Half a second per frame lets notes run past their windows between two updates, so even auto
    // play misses them. It has to be set before the play starts.
    director->setAnimationInterval(0.5);
    startPlay();
    ASSERT_TRUE(runUntil([&] { return manager() && state() == MusicPlayManager::Leaving; }, 40));
    EXPECT_EQ(manager()->getGauge(), 0.0f);
    frames(1);
    EXPECT_TRUE(isInView<murex::MusicSelectScene>());
    // The empty gauge ends the course at the first song; otherwise the selection would have moved
    // on to 1010.
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSelectedNoteId(), 0);
    EXPECT_TRUE(scoreRows().empty());
}

}  // namespace
}  // namespace playscenetest
