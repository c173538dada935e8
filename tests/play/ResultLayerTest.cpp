/*
 * Drives the result screen with simulated taps and elapsed time, and checks what it shows, pays
 * and stores. A test fills a ResultData, hands it to the layer with a callback that records the
 * coins, and then lets time pass, because a free tap counts only after the first second. The share
 * fixture builds on the general one: it starts with a failed play already on screen and scripts
 * the answers to the posts. Settings, the selection, course progress and special points live in
 * singletons, so their order relative to creating the layer and setting the result matters. The
 * screen is left either through the callback or through retry, which asks for a new scene and
 * leaves the callback uncalled.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UserData.h"
#include "data/tables/PrivateKVS.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/text/LabelAtlas.h"
#include "platform/engine/transitions/TransitionScene.h"
#include "play/result/ResultLayer.h"
#include "play/result/SpecialGauge.h"
#include "play/result/SpecialGaugeUnit.h"
#include "play/scene/MusicPlayScene.h"
#include "tests/play/ScreenTestSupport.h"

using namespace murex;
using screentest::frameOf;

namespace {

// Song 1000 "First Light" (a pickup song), chart 1002 HARD of level 8. A first clear with
// a full combo and an S+ pays, doubled for the pickup song: play 8 x 12 + 6 x 10 + 200 = 356
// -> 712, first clear 8 x 20 + 180 = 340 -> 680, full combo 8 x 40 = 320 -> 640.
ResultData firstFullCombo() {
    // The hard clear bonus keeps its default of 0, so its row stays hidden and the total the tests
    // expect is 712 + 680 + 640 = 2032.
    ResultData r;
    r.musicId = 1000;
    r.noteId = 1002;
    r.clearType = NoteClearType::FullCombo;
    r.rank = 6;
    r.score = 987654;
    r.maxCombo = 321;
    r.perfectCount = 300;
    r.greatCount = 21;
    r.goodCount = 0;
    r.missCount = 0;
    r.fastCount = 12;
    r.slowCount = 9;
    r.gauge = 0.9f;
    r.point = 712;
    r.firstClearBonusPoint = 680;
    r.fullComboBonusPoint = 640;
    r.isNewScore = true;
    r.isNewMaxCombo = true;
    r.isNewRank = false;
    return r;
}

// A failed play on the same chart. Bonuses and new-best flags keep their defaults, so the play's
// 488 is the whole total. The product 306 x 0.8 = 244.8 is cut to 244 before doubling; doubling
// first would give 489.
ResultData failedPlay() {
    ResultData r;
    r.musicId = 1000;
    r.noteId = 1002;
    r.clearType = NoteClearType::Failed;
    r.rank = 1;
    r.score = 120000;
    r.maxCombo = 12;
    r.perfectCount = 20;
    r.greatCount = 5;
    r.goodCount = 3;
    r.missCount = 200;
    // (8 x 12 + 10 + 200) x 0.8 = 244, doubled.
    r.point = 488;
    return r;
}

// A tap away from every button: the screen's own listener takes it.
constexpr float FREE_X = 100;
constexpr float FREE_Y = 470;

// Holds the layer under test and the coins it has paid out. The layer pointer is a plain one to a
// child of the scene, so a test that lets the layer go sets it to null and must not use the
// helpers that read it afterwards.
class ResultLayerTest : public screentest::ScreenTest {
public:
    // Japanese is the starting language because the share text and the share prompt depend on it;
    // the English test switches afterwards. The selection matches chart 1002 of the sample
    // results.
    void SetUp() override {
        ScreenTest::SetUp();
        UserData::getInstance()->setJapanese();
        select(1000, 2);
    }

    // Chart ids follow the song id: select(1000, 2) selects chart 1002 and select(1040, 0) chart
    // 1040. Results used with it should carry the same ids.
    void select(int musicId, int levelIndex) {
        GlobalVariables* selection = GlobalVariables::getInstance();
        selection->setSelectedMusicId(musicId);
        selection->setSelectedNoteId(musicId + levelIndex);
        selection->setSelectedLevelIndex(levelIndex);
    }

    // Selects the course before starting its run. Results added with CourseUtils::setResult after
    // this call are the ones the course summary shows.
    void startCourse(int courseId) {
        GlobalVariables::getInstance()->setSelectedCourseId(courseId);
        CourseUtils::retry();
    }

    // As the play scene has it once slid in: on the scene at (0, 0), shown.
    ResultLayer* makeLayer() {
        layer = ResultLayer::create();
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer, 7);
        layer->setVisible(true);
        return layer;
    }

    // The number of entries tells how often the callback ran and the entries what it was given. An
    // empty list therefore differs from {0}, which a course song leaves when it ends without
    // coins.
    ResultLayer::Callback recorder() {
        return [this](int coins) { paid.push_back(coins); };
    }

    // Uses EXPECT because the ASSERT macros return without a value and so can't stand in a
    // function that has a result.
    engine::Node* child(const std::string& name) const {
        engine::Node* node = layer->getChildByName(name);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }
    // Number labels and text labels are different classes, so both casts are tried. A node of
    // another type, or a missing one, gives the placeholder text, and the comparison in the test
    // fails with a readable message.
    std::string textOf(const std::string& name) const {
        engine::Node* node = child(name);
        if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(node)) return atlas->getString();
        if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
        return "<no label>";
    }
    bool shown(const std::string& name) const { return child(name)->isVisible(); }
    engine::Vec2 at(const std::string& name) const { return child(name)->getPosition(); }
    // Sparkles share one name, so looking up a child by name can't count them. The comparison adds
    // 1 or 0 for each direct child.
    int sparkles() const {
        int n = 0;
        for (engine::Node* c : layer->getChildren()) n += c->getName() == ResultLayer::KIRAKIRA;
        return n;
    }
    void tapFree() { tap(FREE_X, FREE_Y); }
    // A fixed screen position instead of the button's node, so the same tap can be made after the
    // button is hidden, to show that it then reaches the screen's own listener.
    void tapShare() { tap(690, 395); }
    void tapRetry() { tap(755, 87); }
    // A new play scene is running, or coming in through the fade.
    bool playSceneAsked() const {
        // While a fade runs, the running scene is the transition itself, so the scene coming in is
        // examined instead. It must be another scene than the test's own and carry the play
        // scene's name.
        engine::Scene* running = director->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionScene*>(running))
            running = fade->getInScene();
        return running && running != scene && running->getName() == MusicPlayScene::NAME;
    }

    ResultLayer* layer = nullptr;
    std::vector<int> paid;
};

// No result is set here. The widgets wait hidden until one of the result setters shows those that
// its layout needs.
TEST_F(ResultLayerTest, EveryWidgetStartsHiddenAndTheLayerCoversTheScreen) {
    makeLayer();
    for (engine::Node* c : layer->getChildren()) EXPECT_FALSE(c->isVisible()) << c->getName();
    EXPECT_EQ(layer->getContentSize().width, 960);
    EXPECT_EQ(layer->getContentSize().height, 540);
    ASSERT_NE(layer->getRetryButton(), nullptr);
    EXPECT_FALSE(layer->isBusy());
    EXPECT_FALSE(layer->isShared());
    EXPECT_EQ(layer->getTotalPoint(), 0);
    // The course gauge's clip is the rotated 30 x 390 gauge's whole extent.
    EXPECT_EQ(layer->getGaugeClipRect().origin.x, -195);
    // Both origins are half the extent, -390 / 2 = -195 and -30 / 2 = -15, which centres the clip
    // on the gauge's own origin.
    EXPECT_EQ(layer->getGaugeClipRect().origin.y, -15);
    EXPECT_EQ(layer->getGaugeClipRect().size.width, 390);
    EXPECT_EQ(layer->getGaugeClipRect().size.height, 30);
}

TEST_F(ResultLayerTest, AFirstFullComboShowsItsNumbersRowsAndCoins) {
    makeLayer();
    layer->setMusicResult(firstFullCombo(), recorder());

    EXPECT_EQ(frameOf(child("clear")), "music_play_result_full_combo.png");
    // The rank is stored as a number: 6 selects the S+ frame here, and 1 selects the D frame for
    // the failed play.
    EXPECT_EQ(frameOf(child("rank")), "music_play_result_rank_s_plus.png");
    EXPECT_EQ(textOf("score"), "987654");
    EXPECT_EQ(textOf("maxCombo"), "321");
    EXPECT_EQ(textOf("perfect"), "300");
    EXPECT_EQ(textOf("great"), "21");
    EXPECT_EQ(textOf("good"), "0");
    EXPECT_EQ(textOf("bad"), "0");
    EXPECT_EQ(textOf(ResultLayer::NAME_LABEL), "First Light  HARD");
    // The font follows the difficulty, red for HARD here and another file for CHAOS. The label
    // reports a resolved path, so the expected name is resolved the same way.
    EXPECT_EQ(dynamic_cast<engine::Label*>(child(ResultLayer::NAME_LABEL))->getBMFontFilePath(),
              engine::FileUtils::getInstance()->fullPathForFilename("Font/Small_Red-export.fnt"));
    EXPECT_EQ(at(ResultLayer::NAME_LABEL), engine::Vec2(480, 443));

    EXPECT_TRUE(shown("newScore"));
    EXPECT_TRUE(shown("newMaxCombo"));
    EXPECT_FALSE(shown("newRank"));
    // Two per new best and two by the coins.
    EXPECT_EQ(sparkles(), 6);

    EXPECT_EQ(layer->getTotalPoint(), 2032);
    EXPECT_EQ(textOf("coinTotal"), "2032");
    EXPECT_EQ(at("coinIcon"), engine::Vec2(162, 87));
    EXPECT_EQ(at("coinTotal"), engine::Vec2(275, 98));
    EXPECT_EQ(at("bonusFrame"), engine::Vec2(499, 87));
    EXPECT_TRUE(shown("retry"));
    EXPECT_EQ(at("retry"), engine::Vec2(755, 87));
    EXPECT_TRUE(shown("share"));

    // Shown rows stand 24 apart, at y 110, 86 and 62, and the play amount sits 12 to the right of
    // its row and 3 above it. The row named bonusNoBad carries fullComboBonusPoint.
    EXPECT_TRUE(shown("bonusPlay"));
    EXPECT_EQ(at("bonusPlay"), engine::Vec2(570, 110));
    EXPECT_EQ(at("bonusPlayAmount"), engine::Vec2(582, 113));
    EXPECT_EQ(textOf("bonusPlayAmount"), "712");
    EXPECT_EQ(at("bonusFirstClear"), engine::Vec2(570, 86));
    EXPECT_EQ(textOf("bonusFirstClearAmount"), "680");
    EXPECT_FALSE(shown("bonusHardClear"));
    EXPECT_EQ(at("bonusNoBad"), engine::Vec2(570, 62));
    EXPECT_EQ(textOf("bonusNoBadAmount"), "640");

    EXPECT_EQ(layer->getShareText(),
              "【Tessarollをプレイ】\nFirst Light(HARD)をFull Combo!!!\n#Tessaroll\n");
}

// Rows go top down from y 110 and rows without an amount leave no gap.
TEST_F(ResultLayerTest, BonusRowsStackWithoutGaps) {
    struct Case {
        int first, hard, noBad;
        std::vector<std::pair<std::string, float>> rows;  // shown rows and their y
    };
    // Only zero or non-zero matters for the layout, which is why amounts of 1 are enough in the
    // last case.
    const std::vector<Case> cases = {
        {340, 0, 320, {{"bonusPlay", 110}, {"bonusFirstClear", 86}, {"bonusNoBad", 62}}},
        {0, 80, 0, {{"bonusPlay", 110}, {"bonusHardClear", 86}}},
        {0, 0, 0, {{"bonusPlay", 110}}},
        {1,
         1,
         1,
         {{"bonusPlay", 110}, {"bonusFirstClear", 86}, {"bonusHardClear", 62}, {"bonusNoBad", 38}}},
    };
    // Each case gets a fresh screen and a new layer, so rows shown for the case before can't be
    // counted again.
    for (const Case& c : cases) {
        fresh();
        makeLayer();
        ResultData r = firstFullCombo();
        r.firstClearBonusPoint = c.first;
        r.hardClearBonusPoint = c.hard;
        r.fullComboBonusPoint = c.noBad;
        layer->setMusicResult(r, recorder());
        // Counting all four rows catches one that is shown but not expected; the loop over the
        // expected rows below would miss it.
        int visibleRows = 0;
        for (const char* row : {"bonusPlay", "bonusFirstClear", "bonusHardClear", "bonusNoBad"})
            visibleRows += shown(row);
        EXPECT_EQ(visibleRows, static_cast<int>(c.rows.size()));
        for (const auto& [name, y] : c.rows) {
            EXPECT_TRUE(shown(name)) << name;
            EXPECT_EQ(at(name).y, y) << name;
            EXPECT_EQ(at(name + "Amount").y, y + 3) << name;
        }
        // The play's 712 is the same in all cases, so the first one totals 712 + 340 + 0 + 320 =
        // 1372.
        EXPECT_EQ(layer->getTotalPoint(), 712 + c.first + c.hard + c.noBad);
    }
}

TEST_F(ResultLayerTest, AFailedPlayStillShowsItsNumbersAndTheShareButtonButNoPrompt) {
    makeLayer();
    layer->setMusicResult(failedPlay(), recorder());
    EXPECT_EQ(frameOf(child("clear")), "music_play_result_failed.png");
    EXPECT_EQ(frameOf(child("rank")), "music_play_result_rank_d.png");
    EXPECT_EQ(textOf("score"), "120000");
    // The label named bad shows missCount, which is 200 in this result.
    EXPECT_EQ(textOf("bad"), "200");
    EXPECT_EQ(textOf("coinTotal"), "488");
    EXPECT_TRUE(shown("bonusPlay"));
    EXPECT_EQ(textOf("bonusPlayAmount"), "488");
    EXPECT_TRUE(shown("share"));
    EXPECT_FALSE(shown("sharePrompt"));
    EXPECT_EQ(layer->getShareText(),
              "【Tessarollをプレイ】\nFirst Light(HARD)をFailed\n#Tessaroll\n");
}

TEST_F(ResultLayerTest, TheSharePromptFadesAfterFourSecondsBeforeTheFirstShare) {
    makeLayer();
    layer->setMusicResult(firstFullCombo(), recorder());
    EXPECT_EQ(frameOf(child("sharePrompt")), "music_play_result_share_text2.png");
    EXPECT_TRUE(shown("sharePrompt"));
    // At 4.5 s the fade is under way, so the prompt is still visible but no longer opaque. At 5.1
    // s it has gone.
    seconds(4.5);
    EXPECT_TRUE(shown("sharePrompt"));
    EXPECT_LT(child("sharePrompt")->getOpacity(), 255);
    seconds(0.6);
    EXPECT_FALSE(shown("sharePrompt"));
}

TEST_F(ResultLayerTest, InEnglishTheShareTextIsEnglishAndThePromptStaysHidden) {
    UserData::getInstance()->setEnglish();
    select(1040, 0);  // a chaos song: its first chart reads CHAOS
    makeLayer();
    ResultData r = firstFullCombo();
    r.musicId = 1040;
    r.noteId = 1040;
    layer->setMusicResult(r, recorder());
    EXPECT_EQ(textOf(ResultLayer::NAME_LABEL), "Chaos Engine  CHAOS");
    EXPECT_EQ(dynamic_cast<engine::Label*>(child(ResultLayer::NAME_LABEL))->getBMFontFilePath(),
              engine::FileUtils::getInstance()->fullPathForFilename("Font/Small_Chaos-export.fnt"));
    EXPECT_EQ(layer->getShareText(),
              "【Playing Tessaroll】\nChaos Engine(CHAOS) Full Combo!!!\n#Tessaroll\n");
    EXPECT_FALSE(shown("sharePrompt"));
    // A song result offers sharing whenever the X app is there.
    EXPECT_TRUE(shown("share"));
}

// With the setting on, the four counts move into two columns at x 290 and x 545, which leaves x
// 800 for the fast count. The setting is stored before the layer is created.
TEST_F(ResultLayerTest, TheFastSlowSettingMovesTheCountsAndShowsFastAndSlow) {
    PrivateKVS::getInstance()->setFastSlow(true);
    makeLayer();
    layer->setMusicResult(firstFullCombo(), recorder());
    EXPECT_EQ(frameOf(child("background")), "music_play_result_background_fast_slow.png");
    EXPECT_EQ(at("perfect"), engine::Vec2(290, 205));
    EXPECT_EQ(at("great"), engine::Vec2(290, 170));
    EXPECT_EQ(at("good"), engine::Vec2(545, 205));
    EXPECT_EQ(at("bad"), engine::Vec2(545, 170));
    EXPECT_TRUE(shown("fast"));
    EXPECT_EQ(at("fast"), engine::Vec2(800, 205));
    EXPECT_EQ(textOf("fast"), "12");
    EXPECT_EQ(textOf("slow"), "9");
}

TEST_F(ResultLayerTest, TheNormalSequenceTakesTapsFromOneSecondOnAndPaysTheTotal) {
    makeLayer();
    layer->setMusicResult(firstFullCombo(), recorder());
    // The taps fall at 0.9 s and 1.05 s, just either side of the one-second limit.
    seconds(0.9);
    tapFree();
    EXPECT_TRUE(paid.empty()) << "a tap in the first second";
    seconds(0.15);
    // Read and dropped, so the reading after the tap covers that tap's click alone.
    clicks();
    tapFree();
    EXPECT_EQ(paid, std::vector<int>{2032});
    EXPECT_EQ(clicks(), 1);
}

// The owner may drop the layer inside the callback (the address sanitizer watches).
TEST_F(ResultLayerTest, TheCallbackMayRemoveTheLayer) {
    makeLayer();
    // The callback runs inside the layer's own tap handling, so after the call the layer can't
    // count on its parent to keep it alive. The member is cleared because the pointer is of no use
    // from then on.
    layer->setMusicResult(firstFullCombo(), [this](int coins) {
        paid.push_back(coins);
        layer->removeFromParent();
        layer = nullptr;
    });
    seconds(1.05);
    tapFree();
    EXPECT_EQ(paid, std::vector<int>{2032});
    // The extra frames and the second tap would bring out a listener or a timed step that outlived
    // the layer.
    frames(2);
    tapFree();
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(ResultLayerTest, AHiddenSongOpenedLeavesNoRetryAndEndsWithItsCutIn) {
    makeLayer();
    UnknownUtils::setOpenedUnknownMusicId(5000);
    layer->setMusicResult(firstFullCombo(), recorder());
    EXPECT_FALSE(shown("retry"));
    // Without a retry button the coin row moves 95 to the right: the icon from 162 to 257, the
    // total from 275 to 370, the frame from 499 to 594 and the bonus rows from 570 to 665.
    EXPECT_EQ(at("coinIcon"), engine::Vec2(257, 87));
    EXPECT_EQ(at("coinTotal"), engine::Vec2(370, 98));
    EXPECT_EQ(at("bonusFrame"), engine::Vec2(594, 87));
    EXPECT_EQ(at("bonusPlay").x, 665);
    seconds(1.05);
    // This tap starts the cut-in instead of paying. The coins follow when the cut-in ends, and the
    // layer stays busy until then.
    tapFree();
    EXPECT_TRUE(layer->isBusy());
    frames(1);
    EXPECT_TRUE(shown("cutinBand"));
    seconds(1.0);
    tapFree();
    EXPECT_TRUE(shown("cutinUnknown"));
    EXPECT_TRUE(paid.empty());
    // The tap one second into the cut-in hasn't shortened it: nothing is paid about 2.75 s after
    // the start, and the coins arrive within the next 0.1 s.
    seconds(1.75);
    EXPECT_TRUE(paid.empty());
    seconds(0.1);
    EXPECT_EQ(paid, std::vector<int>{2032});
    EXPECT_EQ(child("cutinBand")->getScaleX(), 480);
    EXPECT_EQ(child("cutinBand")->getScaleY(), 1);
    tapFree();
    seconds(3);
    EXPECT_EQ(paid.size(), 1u) << "taps after the cut-in";
}

// The order of the setup counts: one point stored, the layer created, the second point added, and
// only then the result set. The gauge is expected to run from 1 to 2, so it has to know both the
// old and the new value.
TEST_F(ResultLayerTest, PointsWithoutOpeningTheStageShowTheGaugeAndATapEndsAtAnyTime) {
    PrivateKVS::getInstance()->setSpecialPoint(1);
    makeLayer();
    SpecialUtils::progressPoint(true);  // the play's save: 2 of 3
    layer->setMusicResult(firstFullCombo(), recorder());
    EXPECT_TRUE(shown("retry"));
    seconds(1.05);
    SpecialGauge* gauge = layer->getSpecialGauge();
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_EQ(gauge->getFromPoint(), 1);
    EXPECT_EQ(gauge->getToPoint(), 2);
    EXPECT_EQ(gauge->getMaxPoint(), 3);
    EXPECT_EQ(gauge->getPosition(), engine::Vec2(810, 565));
    seconds(0.35);
    EXPECT_EQ(gauge->getPosition(), engine::Vec2(810, 516));
    seconds(0.5);
    // 2 / 3: three units full, the fourth a third.
    EXPECT_FLOAT_EQ(gauge->getUnits()[2]->getProgress(), 1.0f);
    // The expected third fits a gauge of five units: 5 x 2 / 3 = 3.33, three full ones and a third
    // of the next. The fraction is compared with a tolerance because it comes out of
    // floating-point arithmetic.
    EXPECT_NEAR(gauge->getUnits()[3]->getProgress(), 1.0f / 3.0f, 1e-5);
    // The gauge is still on screen here. Since the stage hasn't opened, the tap pays at once and
    // no cut-in follows.
    tapFree();
    EXPECT_EQ(paid, std::vector<int>{2032});
    EXPECT_FALSE(layer->isBusy());
    seconds(3);
    EXPECT_FALSE(shown("cutinSpecial"));
}

TEST_F(ResultLayerTest, OpeningTheStageLetsATapStartTheSpecialCutInOnlyAfterTheGaugeLeaves) {
    PrivateKVS::getInstance()->setSpecialPoint(2);
    makeLayer();
    SpecialUtils::progressPoint(true);  // 3 of 3: open
    ASSERT_TRUE(SpecialUtils::isOpen());
    layer->setMusicResult(firstFullCombo(), recorder());
    // An opened stage takes the retry button away, as an opened hidden song does. Gaining a point
    // without opening the stage leaves it in place.
    EXPECT_FALSE(shown("retry"));
    seconds(1.05);
    // Slide in 0.3 s, fill 0.5 s, wait 0.5 s, slide out 0.3 s: about 1.6 s.
    SpecialGauge* gauge = layer->getSpecialGauge();
    bool cameIn = false;
    int waited = 0;
    // The gauge starts and ends at (810, 565), so that position means it has left only after it
    // has been seen at (810, 516); cameIn remembers this. The check stands before the tap, so no
    // tap is made in the frame in which the gauge leaves. If it never leaves, waited ends at 60
    // and the upper bound below fails.
    for (; waited < 60; ++waited) {
        frames(1);
        cameIn = cameIn || gauge->getPosition() == engine::Vec2(810, 516);
        if (cameIn && gauge->getPosition() == engine::Vec2(810, 565)) break;
        tapFree();
        ASSERT_FALSE(layer->isBusy()) << "a tap before the gauge left, frame " << waited;
    }
    EXPECT_GE(waited, 30);
    EXPECT_LT(waited, 40);
    tapFree();
    EXPECT_TRUE(layer->isBusy());
    seconds(2.85);
    EXPECT_TRUE(shown("cutinSpecial"));
    EXPECT_EQ(paid, std::vector<int>{2032});
}

// One course song: the gauge and judge counts that go in, and the clear image that must come out.
struct CourseSongCase {
    float gauge;
    int perfect, great, good, miss;
    const char* frame;
};

TEST_F(ResultLayerTest, ACourseSongShowsItsGaugeAndAClearFromItsCounts) {
    // An empty gauge fails the song even with ten perfects. Otherwise one miss gives a plain
    // clear, no misses a full combo, and nothing but perfects an all perfect. A song without a
    // single judged note counts as a full combo, not as all perfect.
    const CourseSongCase cases[] = {
        {0.0f, 10, 0, 0, 0, "music_play_result_failed.png"},
        {0.5f, 10, 0, 0, 1, "music_play_result_clear.png"},
        {0.5f, 10, 2, 0, 0, "music_play_result_full_combo.png"},
        {0.5f, 10, 0, 0, 0, "music_play_result_all_perfect.png"},
        {0.5f, 0, 0, 0, 0, "music_play_result_full_combo.png"},
    };
    for (const CourseSongCase& c : cases) {
        fresh();
        // The list belongs to the fixture and outlives the layer, so the payment of the case
        // before has to be dropped.
        paid.clear();
        startCourse(1);
        makeLayer();
        // In a course the button is not even created, so the pointer is null and not just hidden.
        // This is settled when the layer is made, which is why the course has to be started first.
        EXPECT_EQ(layer->getRetryButton(), nullptr);
        ResultData r = firstFullCombo();
        r.clearType = NoteClearType::AllPerfect;  // ignored: the counts decide
        r.gauge = c.gauge;
        r.perfectCount = c.perfect;
        r.greatCount = c.great;
        r.goodCount = c.good;
        r.missCount = c.miss;
        layer->setCourseMusicResult(r, recorder());
        EXPECT_EQ(frameOf(child("clear")), c.frame);
        EXPECT_FLOAT_EQ(layer->getGaugeClipRect().size.width, 390 * c.gauge);
        // The second child of the gauge is the node that does the clipping. Its width must agree
        // with the one the layer reports: a gauge of 0.5 leaves 390 x 0.5 = 195.
        EXPECT_FLOAT_EQ(
            dynamic_cast<engine::ClippingRectangleNode*>(child("courseGauge")->getChildren()[1])
                ->getClippingRegion()
                .size.width,
            390 * c.gauge);
        EXPECT_TRUE(shown("courseGauge"));
        EXPECT_FALSE(shown("coinIcon"));
        EXPECT_FALSE(shown("coinTotal"));
        EXPECT_FALSE(shown("bonusFrame"));
        EXPECT_FALSE(shown("bonusPlay"));
        EXPECT_FALSE(shown("share"));
        // The course's first song: First Light EASY.
        EXPECT_EQ(textOf(ResultLayer::NAME_LABEL), "First Light  EASY");
        seconds(0.9);
        tapFree();
        EXPECT_TRUE(paid.empty());
        seconds(0.15);
        tapFree();
        // The callback runs with 0, so the owner still learns that the song's result was closed
        // although a course song pays no coins by itself.
        EXPECT_EQ(paid, std::vector<int>{0});
    }
}

TEST_F(ResultLayerTest, TheCourseSummaryShowsEachSongAndCallsBackOnce) {
    startCourse(1);
    // The arguments are the achievement, then the perfect, great, good and miss counts, then a
    // last number that this test doesn't check. The summary adds the counts of both songs: 300 +
    // 50 = 350 perfects, 20 + 10 = 30 greats, 1 + 5 = 6 goods and 40 misses.
    CourseUtils::setResult(100, 300, 20, 1, 0, 321);
    CourseUtils::setResult(0, 50, 10, 5, 40, 30);
    CourseUtils::forceEnd();
    makeLayer();
    ResultData song = firstFullCombo();
    song.gauge = 0;
    layer->setCourseMusicResult(song, recorder());
    seconds(1.05);
    // Makes sure there are sparkles to clear away; without them the later count of 2 would prove
    // nothing about the change of layout.
    EXPECT_GT(sparkles(), 0);
    // The failed second song's tap: the controller saves the course and shows the summary.
    tapFree();
    ASSERT_EQ(paid, std::vector<int>{0});
    paid.clear();
    // The same layer is used again for the summary. The arguments say not cleared, 25 percent, and
    // a new best, which is what shows newScore and its two sparkles.
    layer->setCourseResult(false, 25, true, recorder());

    EXPECT_EQ(frameOf(child("clear")), "music_play_result_failed.png");
    EXPECT_EQ(textOf(ResultLayer::NAME_LABEL), "はじめの4曲  初級コース");
    EXPECT_EQ(textOf("courseAchievement1"), "100%");
    EXPECT_EQ(textOf("courseAchievement2"), "0%");
    // Only two songs were played, and the course's remaining two stand at 0%.
    EXPECT_EQ(textOf("courseAchievement3"), "0%");
    EXPECT_EQ(textOf("courseAchievement4"), "0%");
    EXPECT_EQ(textOf("courseTotal"), "25%");
    EXPECT_EQ(textOf("perfect"), "350");
    EXPECT_EQ(textOf("great"), "30");
    EXPECT_EQ(textOf("good"), "6");
    EXPECT_EQ(textOf("bad"), "40");
    EXPECT_EQ(at("perfect"), engine::Vec2(380, 165));
    EXPECT_TRUE(shown("courseBackground"));
    EXPECT_FALSE(shown("background"));
    EXPECT_FALSE(shown("score"));
    EXPECT_FALSE(shown("courseGauge"));
    EXPECT_TRUE(shown("newScore"));
    EXPECT_EQ(at("newScore"), engine::Vec2(785, 235));
    EXPECT_EQ(sparkles(), 2) << "the song result's sparkles are gone";
    EXPECT_EQ(textOf("coinTotal"), "25");
    EXPECT_EQ(at("coinIcon"), engine::Vec2(425, 68));
    EXPECT_EQ(layer->getShareText(),
              "【Tessarollをプレイ】\nはじめの4曲 初級コースをFailed 達成率は25%\n#Tessaroll\n");
    EXPECT_TRUE(shown("share"));

    // The song result's listener went with its layout: nothing until the summary's second.
    tapFree();
    EXPECT_TRUE(paid.empty());
    seconds(1.05);
    // Several taps, some a second later, must still give a single callback.
    tapFree();
    tapFree();
    seconds(1);
    tapFree();
    EXPECT_EQ(paid, std::vector<int>{25});

    // The log is searched line by line, and all three parts have to stand in the same entry.
    // Entries for other events are passed over.
    bool analytics = false;
    std::ifstream in(writable + engine::DefaultJavaSide::ANALYTICS_LOG_FILE);
    for (std::string line; std::getline(in, line);)
        analytics = analytics || (line.find("post_score") == 0 &&
                                  line.find("clear_type=Failed") != std::string::npos &&
                                  line.find("score=25") != std::string::npos);
    EXPECT_TRUE(analytics);
}

TEST_F(ResultLayerTest, ACourseRunOfMoreThanFourSongsShowsTheFirstFourAndSumsThemAll) {
    startCourse(1);
    // The songs get 10% to 50% and 1 to 5 perfects. The fourth and last label therefore reads 40%,
    // while the sum 1 + 2 + 3 + 4 + 5 = 15 includes the fifth song.
    for (int i = 1; i <= 5; ++i) CourseUtils::setResult(10 * i, i, 0, 0, 0, 0);
    makeLayer();
    layer->setCourseResult(true, 100, false, recorder());
    EXPECT_EQ(textOf("courseAchievement1"), "10%");
    EXPECT_EQ(textOf("courseAchievement4"), "40%");
    EXPECT_EQ(textOf("perfect"), "15");
    EXPECT_EQ(frameOf(child("clear")), "music_play_result_clear.png");
    EXPECT_FALSE(shown("newScore"));
    EXPECT_EQ(sparkles(), 0);
}

// Starts with 5 coins already pending, so 5 + 2032 = 2037 shows that the result is added to them
// and doesn't replace them.
TEST_F(ResultLayerTest, RetryPaysTheCoinsCountsAnAdvertAndAsksForANewPlayScene) {
    PrivateKVS::getInstance()->addPendingCoin(5);
    const int ads = UserData::getInstance()->getAdCount();
    makeLayer();
    layer->setMusicResult(firstFullCombo(), recorder());
    // Stored as pending the moment the result shows them.
    EXPECT_EQ(PrivateKVS::getInstance()->getPendingCoin(), 2037);
    clicks();
    // The button acts at once, before the sequence's second.
    tapRetry();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(PrivateKVS::getInstance()->getPendingCoin(), 2037) << "not paid a second time";
    EXPECT_EQ(UserData::getInstance()->getAdCount(), ads + 1);
    // The new scene is looked for one frame after the tap, not within it. The callback stays
    // unused because the coins are already stored as pending.
    frames(1);
    EXPECT_TRUE(playSceneAsked());
    EXPECT_TRUE(paid.empty());
}

// ---- Sharing, with the host's answers scripted from its own thread ----

class ResultShareTest : public ResultLayerTest {
public:
    // The first second is over before each test begins, so a free tap that does nothing is held
    // back by the post and not by the start delay. With 320 points a first share leads to 10320
    // and a later one to 640.
    void SetUp() override {
        ResultLayerTest::SetUp();
        makeLayer();
        ResultData r = failedPlay();
        r.point = 320;
        layer->setMusicResult(r, recorder());
        seconds(1.05);
    }
    // Reads the row from the database itself, so it shows what was really stored. "1" means that
    // the first share's reward is still to be had, "0" that it has been used up.
    std::string storedFirstTwitter() const {
        const std::vector<std::string> rows =
            playerRows("SELECT value FROM kvs WHERE id = '" +
                       std::string(PrivateKVS::FIRST_TWITTER_KEY) + "'");
        return rows.empty() ? "<none>" : rows.front();
    }
    std::vector<std::string> playerRows(const std::string& sql) const {
        return screentest::query(writable + "data.db", sql);
    }
    // Share tapped, then the frame in which the screenshot is written.
    void startShare() {
        tapShare();
        frames(1);
    }
};

TEST_F(ResultShareTest, AFailedPostPaysNothingAndKeepsTheButton) {
    startShare();
    EXPECT_TRUE(layer->isBusy());
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].text, layer->getShareText());
    EXPECT_EQ(posts[0].image, writable + "tessaroll_screenshot_1.png");
    // A real PNG of the screen.
    std::ifstream png(posts[0].image, std::ios::binary);
    // A PNG file begins with the byte 0x89 followed by the letters PNG, so the comparison starts
    // at index 1. The zeroed buffer makes an absent or empty file fail it.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    tapFree();
    EXPECT_TRUE(paid.empty()) << "a tap during the post";
    answerPost(false);
    EXPECT_FALSE(layer->isBusy());
    EXPECT_FALSE(layer->isShared());
    EXPECT_TRUE(shown("share"));
    EXPECT_EQ(layer->getTotalPoint(), 320);
    EXPECT_EQ(storedFirstTwitter(), "1");
    const std::vector<std::string> log = crashLog();
    const std::vector<std::string> expected = {"sns button pressed", "saved screenshot",
                                               "posted message"};
    // Only the last three entries are compared, because the log may already hold others from
    // before the share.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), expected);

    tapFree();
    EXPECT_EQ(paid, std::vector<int>{320});
    // The button may be tried again.
    startShare();
    EXPECT_EQ(posts.size(), 2u);
}

TEST_F(ResultShareTest, TheFirstSuccessPaysTenThousandAndClearsTheFlagForGood) {
    startShare();
    answerPost(true);
    EXPECT_TRUE(layer->isShared());
    EXPECT_FALSE(layer->isBusy());
    EXPECT_FALSE(shown("share"));
    EXPECT_EQ(layer->getTotalPoint(), 10320);
    // The five-digit total is drawn at 0.8, while the 640 of the next test keeps its full size.
    EXPECT_FLOAT_EQ(child("coinTotal")->getScale(), 0.8f);
    EXPECT_EQ(storedFirstTwitter(), "0");
    EXPECT_EQ(crashLog().back(), "success");
    // Counting up over one second.
    seconds(0.5);
    // The layer's total is already 10320 while the label is still counting up, so what gets paid
    // doesn't depend on how far the animation has come.
    const int shownCoins = std::stoi(textOf("coinTotal"));
    EXPECT_GT(shownCoins, 320);
    EXPECT_LT(shownCoins, 10320);
    seconds(0.55);
    EXPECT_EQ(textOf("coinTotal"), "10320");
    // The hidden button takes nothing: the tap goes to the screen.
    tapShare();
    // A post is sent in the frame after the tap, so without this frame a wrongly accepted tap
    // would go unnoticed.
    frames(1);
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(paid, std::vector<int>{10320});
}

TEST_F(ResultShareTest, ALaterSuccessOnAnotherScreenDoubles) {
    // The flag is used up after the result is already on screen, and the share still only doubles
    // 320 to 640. The layer therefore has to look at the flag when the share succeeds, not when
    // the result is set.
    PrivateKVS::getInstance()->setFirstTwitter();
    startShare();
    answerPost(true);
    EXPECT_EQ(layer->getTotalPoint(), 640);
    EXPECT_FLOAT_EQ(child("coinTotal")->getScale(), 1.0f);
    seconds(1.05);
    EXPECT_EQ(textOf("coinTotal"), "640");
    // A second answer to the same post pays nothing more.
    answerPost(true);
    EXPECT_EQ(layer->getTotalPoint(), 640);
}

// Retry tapped during the post is held until the post has answered, and then pays the
// coins with the share's reward.
TEST_F(ResultShareTest, RetryWaitsWhileThePostIsOpen) {
    const int ads = UserData::getInstance()->getAdCount();
    startShare();
    tapRetry();
    // The second tap must not queue another retry: the advert count below goes up by one only.
    tapRetry();
    EXPECT_TRUE(layer->isRetryPending());
    seconds(0.6);
    EXPECT_EQ(director->getRunningScene(), scene) << "retried during the post";
    EXPECT_EQ(PrivateKVS::getInstance()->getPendingCoin(), 320);
    // A single answer does both steps, first adding the reward of 10000 to the pending coins and
    // then letting the held retry go.
    answerPost(true);
    EXPECT_EQ(PrivateKVS::getInstance()->getPendingCoin(), 10320);
    EXPECT_EQ(UserData::getInstance()->getAdCount(), ads + 1);
    frames(1);
    EXPECT_TRUE(playSceneAsked());
    EXPECT_TRUE(paid.empty());
}

TEST_F(ResultShareTest, RetryHeldByAFailedPostRunsWithoutAReward) {
    startShare();
    tapRetry();
    // A failed answer releases the held retry too; otherwise the player would be stuck on this
    // screen.
    answerPost(false);
    EXPECT_EQ(PrivateKVS::getInstance()->getPendingCoin(), 320);
    frames(1);
    EXPECT_TRUE(playSceneAsked());
}

TEST_F(ResultShareTest, APostNeverAnsweredFailsAfterThirtySecondsAndItsLateAnswerIsIgnored) {
    startShare();
    seconds(29.9);
    EXPECT_TRUE(layer->isBusy());
    tapFree();
    EXPECT_TRUE(paid.empty());
    seconds(0.15);
    EXPECT_FALSE(layer->isBusy());
    EXPECT_TRUE(shown("share"));
    EXPECT_EQ(crashLog().back(), "post timed out");
    // The post was given up at 30 s, so this success changes nothing. The stored flag stays "1",
    // which keeps the first reward available for a later share.
    answerPost(true);
    EXPECT_FALSE(layer->isShared());
    EXPECT_EQ(layer->getTotalPoint(), 320);
    EXPECT_EQ(storedFirstTwitter(), "1");
    tapFree();
    EXPECT_EQ(paid, std::vector<int>{320});
}

TEST_F(ResultShareTest, AScreenshotThatCannotBeSavedFailsTheShareWithoutAPost) {
    // The folder doesn't exist, so the image can't be written. The share ends before anything is
    // handed to the host, and the layer is free again without waiting for the time limit.
    engine::ScreenCapture::setWritableDirectory(writable + "no/such/folder/");
    startShare();
    EXPECT_TRUE(posts.empty());
    EXPECT_FALSE(layer->isBusy());
    EXPECT_TRUE(shown("share"));
    EXPECT_EQ(layer->getTotalPoint(), 320);
    EXPECT_EQ(crashLog().back(), "screenshot failed");
    // The directory is a static setting, not one of the layer's, so it has to be put back before
    // the second attempt can succeed.
    engine::ScreenCapture::setWritableDirectory(writable);
    startShare();
    EXPECT_EQ(posts.size(), 1u);
}

// Tells when the node tree it was added to has released it.
class Sentinel : public engine::Node {
public:
    // The flag is borrowed and written in the destructor, so it must outlive the node.
    explicit Sentinel(bool* gone) : _gone(gone) {}
    ~Sentinel() override { *_gone = true; }

private:
    bool* _gone;
};

// The layer goes with its scene while the host still owes an answer: the answer finds it
// gone and touches nothing (the address sanitizer watches).
TEST_F(ResultShareTest, AnAnswerAfterTheScreenHasGoneTouchesNothing) {
    bool gone = false;
    auto* sentinel = new Sentinel(&gone);
    layer->addChild(sentinel);
    // Gives up the test's own reference and leaves the node tree as the only owner, so the
    // sentinel is destroyed together with the layer.
    sentinel->release();
    // Song selection's coin counter, if it comes up, credits the points and clears them.
    const int coinsBefore = murex::PrivateKVS::getInstance()->getCoin();
    startShare();
    tapRetry();
    // The held retry can start only when the post times out at 30 s. That is how the screen is
    // left while the host's answer is still outstanding.
    seconds(30.05);
    ASSERT_FALSE(layer->isBusy());
    frames(1);
    ASSERT_TRUE(playSceneAsked());
    // Gives the fade time to finish and the old scene time to be released; until then the layer
    // still exists and the answers below would test nothing.
    seconds(0.6);
    frames(2);
    ASSERT_TRUE(gone) << "the old scene's layer still exists";
    layer = nullptr;
    // Both kinds of answer are tried, since success and failure lead to different work on the
    // layer.
    answerPost(true);
    answerPost(false);
    EXPECT_EQ(murex::PrivateKVS::getInstance()->getPendingCoin() +
                  murex::PrivateKVS::getInstance()->getCoin() - coinsBefore,
              320);
    EXPECT_EQ(storedFirstTwitter(), "1");
}

}  // namespace
