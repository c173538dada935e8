/*
 * Checks single parts of the play screen without a play controller: touch tracking, the sound
 * queue, the HUD layer and a tap note's view. The fixtures build on PlayTest, which supplies a
 * running scene, a fresh player database, reset touch and sound managers, and frames of 1/60 s.
 * Tests hand input or values straight to a part, run a counted number of frames, then read back
 * its sprites, labels, audio log or hook calls. Frame counts therefore stand for time, and an
 * expectation placed before the first frame checks what the call does at once.
 */
#include <cmath>
#include <limits>

#include "library/AudioManager.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/text/LabelAtlas.h"
#include "play/notes/Note.h"
#include "play/views/NormalNoteNode.h"
#include "tests/play/PlayTestSupport.h"

namespace playtest {
namespace {

using murex::FastSlowType;
using murex::JudgeType;
using murex::MusicPlayForegroundLayer;
using murex::TouchManager;

int tapSounds() {
    int n = 0;
    // Clearing the log after counting makes each call report just the plays since the previous
    // call or clear, so a test can check one update at a time.
    for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
        n += e.event == engine::AudioLogEntry::Event::Play && e.name == "note_se_01" ? 1 : 0;
    engine::AudioKitControl::clearLog();
    return n;
}

// Touches go in through the view between frames, and the touch manager is questioned from inside
// the frame, through the host's probe. Asking after the frame would not test the state a
// controller works with.
class TouchTrackingTest : public PlayTest {
public:
    void SetUp() override {
        PlayTest::SetUp();
        host = PlayHost::create();
        scene->addChild(host);
        director->runFrame();
    }
    // Runs one frame; the probe sees the picture the controller would.
    void frameWith(std::function<void()> probe) {
        host->probe = std::move(probe);
        director->runFrame();
        // The probes capture by reference and hold expectations for one frame, so the probe is
        // removed before another frame can run it again.
        host->probe = nullptr;
    }
    // Fetched while the fixture is constructed, before SetUp resets the manager, so the pointer
    // relies on reset() keeping the same instance.
    TouchManager* touches = TouchManager::getInstance();
};

TEST_F(TouchTrackingTest, ABeginIsMatchedOnceAFrameWithinItsToleranceAndAgesIntoAStay) {
    view->touchBegan(1, laneX(0.5f), 270.0f);
    frameWith([&]() {
        EXPECT_TRUE(touches->isExistBegin());
        // 0.66 is 0.16 from the finger at 0.5, just too far. The failed match does not use up the
        // touch, so the next line can still take it.
        EXPECT_FALSE(touches->isTouchBegin(0.66f, 0.0f));
        EXPECT_TRUE(touches->isTouchBegin(0.65f, 0.0f));  // 0.15 away: included
        EXPECT_FALSE(touches->isTouchBegin(0.5f, 0.0f));  // used up for this frame
        EXPECT_TRUE(touches->isUsed(1));
    });
    frameWith([&]() {
        EXPECT_FALSE(touches->isExistBegin());
        EXPECT_FALSE(touches->isTouchBegin(0.5f, 0.0f));
        EXPECT_TRUE(touches->isTouchStay(0.5f, true, 0.0f));
        EXPECT_TRUE(touches->isTouchStay(0.5f, true, 0.0f));  // kept unused
        // Passing false uses the finger up where true did not, so the same kind of question fails
        // on the next line.
        EXPECT_TRUE(touches->isTouchBeginOrStay(0.5f, false, 0.0f));
        EXPECT_FALSE(touches->isTouchStay(0.5f, false, 0.0f));
    });
}

TEST_F(TouchTrackingTest, TwoFingersMatchTheirNearestAndASlideKeepsTheFinger) {
    view->touchBegan(1, laneX(0.2f), 100.0f);
    view->touchBegan(2, laneX(0.8f), 100.0f);
    frameWith([&]() {
        // Finger 2 is 0.05 from 0.75 and finger 1 is 0.55 away, so the lookup has to compare
        // distances rather than take the first finger down.
        EXPECT_EQ(touches->_getNearestTouchPointId(0.75f, TouchManager::TouchState::Begin,
                                                   TouchManager::TouchState::Begin, false, 0.0f),
                  2);
        EXPECT_TRUE(touches->isTouchBegin(0.25f, 0.0f));
        // Finger 1 has just been matched, yet the list still holds both: it goes by state, not by
        // use.
        EXPECT_EQ(touches->getTouchPointList(TouchManager::TouchState::Begin).size(), 2u);
    });
    view->touchMoved(1, laneX(0.6f), 100.0f);
    // Finger 2 is still at 0.8, 0.2 from the lane asked for, so the match has to come from finger
    // 1 at its new place.
    frameWith([&]() { EXPECT_TRUE(touches->isTouchStay(0.6f, false, 0.0f)); });
}

TEST_F(TouchTrackingTest, DownAndUpBetweenFramesIsSeenAsAnEndAndACancelIsARelease) {
    view->touchBegan(1, laneX(0.3f), 100.0f);
    view->touchEnded(1, laneX(0.3f), 100.0f);
    view->touchBegan(2, laneX(0.9f), 100.0f);
    frameWith([&]() {
        // Finger 1's whole touch fell between two frames. It shows up as an end only, so a tap
        // that short cannot match as a begin.
        EXPECT_FALSE(touches->isTouchBegin(0.3f, 0.0f));
        EXPECT_EQ(touches->getTouchPointList(TouchManager::TouchState::End).size(), 1u);
        EXPECT_TRUE(touches->isTouchEnd(0.3f, 0.0f));
        EXPECT_FALSE(touches->isUsed(1));  // not down any more
    });
    view->touchCancelled(2, laneX(0.9f), 100.0f);
    frameWith([&]() { EXPECT_TRUE(touches->isTouchEnd(0.9f, -0.03f)); });
    // An end lasts a single frame; after that the finger is gone.
    frameWith([&]() { EXPECT_FALSE(touches->isTouchEnd(0.9f, 0.0f)); });
}

class SoundSequencerTest : public PlayTest {};

TEST_F(SoundSequencerTest, OneTapSoundAFrameAndMusicLoadedOncePerPath) {
    writeMusic(1000, 1001, 2000);
    murex::MusicPlaySoundManager* sounds = murex::MusicPlaySoundManager::getInstance();
    sounds->reset();
    const std::string name = murex::MusicUtils::getMusicFileInfo(1000, 1001).fileName;
    sounds->addSound(5, name);
    sounds->addSound(5, name);  // replaced, queued again, loaded once
    sounds->addSound(6, "");
    sounds->prepare();
    // False because prepare() has already loaded this path.
    EXPECT_FALSE(sounds->preload(writable + "Downloads/" + name));
    // Drops whatever loading logged, so the counts below cover the updates alone.
    engine::AudioKitControl::clearLog();
    sounds->addSeCommand();
    sounds->addSeCommand();
    sounds->addSeCommand();
    sounds->addPlayCommand(99);  // never added: nothing
    sounds->update();
    EXPECT_EQ(tapSounds(), 1);
    EXPECT_FALSE(sounds->isPlayBgm());
    sounds->addPlayCommand(5);
    sounds->pause();
    sounds->addSeCommand();
    sounds->update();  // a paused play still sends what was asked
    EXPECT_EQ(tapSounds(), 1);
    EXPECT_TRUE(sounds->isPlayBgm());
    EXPECT_TRUE(sounds->isBgm("stage_bgm_01.ogg"));
    EXPECT_FALSE(sounds->isBgm("stage_BGM.ogg"));
    sounds->unloadAll();
    EXPECT_FALSE(sounds->isPlayBgm());
}

class HudTest : public PlayTest {
public:
    // The selection must follow the base SetUp, which drops the data layer and moves it to a fresh
    // folder. It also switches the hard option off, so a test that wants a hard gauge sets it
    // before calling make().
    void SetUp() override {
        PlayTest::SetUp();
        select(1000, 1001, false);
    }
    MusicPlayForegroundLayer* make() {
        MusicPlayForegroundLayer* layer = MusicPlayForegroundLayer::create();
        scene->addChild(layer);
        // The hooks write words to the log in call order, which take() hands back as one string.
        // They are attached after create(), so nothing done during creation is logged.
        MusicPlayForegroundLayer::SceneHooks hooks;
        hooks.showColorLayer = [this]() { log.push_back("show"); };
        hooks.hideColorLayer = [this]() { log.push_back("hide"); };
        hooks.setHardColorLayer = [this](float) { log.push_back("hard"); };
        layer->setSceneHooks(hooks);
        return layer;
    }
};

// Mended: the column is clamped at both ends (and never casts a value that cannot be one).
TEST_F(HudTest, TheColumnOfALanePositionIsClampedToTheThreeColumns) {
    // The expected columns are thirds of the lane: 0.3 x 3 = 0.9 gives 0, 0.5 x 3 = 1.5 gives 1,
    // 0.99 x 3 = 2.97 gives 2. Converting 1e20 or NaN to an int is undefined in C++, so both must
    // be caught while still floats.
    struct Case {
        float lane;
        int column;
    } cases[] = {{-5.0f, 0}, {-0.1f, 0}, {0.3f, 0},  {0.5f, 1},
                 {0.99f, 2}, {1.5f, 2},  {1e20f, 2}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MusicPlayForegroundLayer::columnOf(c.lane), c.column) << c.lane;

    MusicPlayForegroundLayer* layer = make();
    layer->showJudge(-0.4f, JudgeType::Miss, FastSlowType::None, 0);
    director->runFrame();
    // A Miss is shown with the Bad sprite, and lane -0.4 lands in column 0.
    EXPECT_TRUE(layer->getJudgeSprite(JudgeType::Bad, 0)->isVisible());
    EXPECT_FALSE(layer->getComboLabel(0)->isVisible());  // a Miss shows no combo
    layer->showJudge(0.99f, JudgeType::Perfect, FastSlowType::None, 12);
    director->runFrame();
    EXPECT_TRUE(layer->getJudgeSprite(JudgeType::Perfect, 2)->isVisible());
    EXPECT_EQ(layer->getComboLabel(2)->getString(), "12");
}

TEST_F(HudTest, FastAndSlowMarksShowOnlyWhenTheOptionIsOn) {
    MusicPlayForegroundLayer* off = make();
    off->showJudge(0.5f, JudgeType::Great, FastSlowType::Fast, 3);
    director->runFrame();
    EXPECT_FALSE(off->getFastSprite(1)->isVisible());
    murex::PrivateKVS::getInstance()->setFastSlow(true);
    MusicPlayForegroundLayer* on = make();
    on->showJudge(0.5f, JudgeType::Great, FastSlowType::Fast, 3);
    director->runFrame();
    EXPECT_TRUE(on->getFastSprite(1)->isVisible());
    EXPECT_FALSE(on->getSlowSprite(1)->isVisible());
    // Same column as the Fast mark above, which has to give way to the Slow one.
    on->showJudge(0.5f, JudgeType::Bad, FastSlowType::Slow, 0);
    director->runFrame();
    EXPECT_FALSE(on->getFastSprite(1)->isVisible());
    EXPECT_TRUE(on->getSlowSprite(1)->isVisible());
    EXPECT_TRUE(on->getJudgeSprite(JudgeType::Bad, 1)->isVisible());
    // 20 frames are a third of a second, enough for the mark to disappear by itself.
    director->runFrames(20);
    EXPECT_FALSE(on->getSlowSprite(1)->isVisible());
}

TEST_F(HudTest, TheScoreCountsUpByHalvingTheGap) {
    MusicPlayForegroundLayer* layer = make();
    layer->setScore(100000);
    director->runFrame();
    EXPECT_EQ(layer->getShownScore(), 50000);
    EXPECT_EQ(layer->getScoreLabel()->getString(), "0050000");
    director->runFrame();
    EXPECT_EQ(layer->getShownScore(), 75000);
    // The gap is 25000 here and falls below 1 after 15 halvings, so 20 frames are enough. The
    // shown score must land exactly on the target, not stop a point short.
    director->runFrames(20);
    EXPECT_EQ(layer->getShownScore(), 100000);
}

TEST_F(HudTest, ANormalGaugeCrossingSeventyPercentTurnsTheColourLayerOnAndOffOnce) {
    MusicPlayForegroundLayer* layer = make();
    layer->setGauge(0.69f);
    layer->setGauge(0.71f);
    layer->setGauge(0.8f);
    layer->setGauge(0.69f);
    layer->setGauge(0.5f);
    // Only 0.69 to 0.71 and 0.8 to 0.69 cross the border; the steps to 0.8 and 0.5 stay on their
    // side and call nothing. No frame has run, so the hooks are called from setGauge itself.
    EXPECT_EQ(take(), "show hide");
    EXPECT_FALSE(layer->isHardGauge());
    // Still zero because the drawn height does not follow setGauge before a frame runs.
    EXPECT_EQ(layer->getGaugeClip()->getClippingRegion().size.height, 0.0f);
}

TEST_F(HudTest, AHardGaugeStartsFullAndTintsTheBackgroundNotTheColourLayer) {
    murex::PrivateKVS::getInstance()->setHard(true);
    MusicPlayForegroundLayer* layer = make();
    EXPECT_TRUE(layer->isHardGauge());
    EXPECT_EQ(layer->getShownGauge(), 1.0f);
    layer->setGauge(0.5f);
    layer->setGauge(0.9f);
    director->runFrame();
    // Going from 0.5 to 0.9 passes the normal gauge's border, yet neither show nor hide is logged,
    // and two changes before one frame give a single tint call.
    EXPECT_EQ(take(), "hard");
}

TEST_F(HudTest, ReadyGoEndsTwoPointSevenFiveSecondsLater) {
    MusicPlayForegroundLayer* layer = make();
    bool done = false;
    layer->showReadyGo([&]() { done = true; });
    director->runFrames(20);
    EXPECT_FALSE(layer->getReadySprite()->isVisible());  // shown from 0.5 s
    // 20 + 145 = 165 frames are exactly 2.75 s, and the callback has not come yet; two more frames
    // take it past the end.
    director->runFrames(145);
    EXPECT_FALSE(done);
    director->runFrames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(layer->getGoSprite()->isVisible());
}

class NoteViewTest : public PlayTest {};

TEST_F(NoteViewTest, AMissCallsBackAtOnceAndAGoodAfterThreeTenthsWithAClearRestart) {
    murex::NormalNoteNode* tap = murex::NormalNoteNode::create();
    scene->addChild(tap);
    int ends = 0;
    tap->playEffect(JudgeType::Miss, [&]() { ++ends; });
    // No frame has run since playEffect, so the callback was made inside the call.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tap->getMainSprite()->isVisible());
    EXPECT_FALSE(tap->getHexagonA()->isVisible());
    tap->playEffect(JudgeType::Good, [&]() { ++ends; });
    // 18 frames are exactly 0.3 s and the callback is still due; by frame 20 it has come. The same
    // node is used again after the Miss, so the new effect must start cleanly and call back once.
    director->runFrames(18);
    EXPECT_EQ(ends, 1);
    director->runFrames(2);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(tap->getHexagonA()->isVisible());
    tap->setNoteType(true);
    EXPECT_TRUE(tap->getCoincidentSprite()->isVisible());
    EXPECT_FALSE(tap->getMainSprite()->isVisible());
    EXPECT_EQ(tap->getWidth(), 70.0f);
}

}  // namespace
}  // namespace playtest
