// What a finished single play sets off after its save, through the play scene: the review
// request (the 20th cleared chart with a full combo asks), the advertisement flag once the
// counter reaches 5, the hidden-song check of a cleared play and the special-stage point
// when no hidden song has opened.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/WriteThrough.h"
#include "data/tables/PrivateScore.h"
#include "library/AdmobManager.h"
#include "tests/play/PlaySceneTestSupport.h"

namespace playscenetest {
namespace {

using murex::MusicSelectScene;
using murex::NoteClearType;

// Song 1000's chart 1003 (no audio of its own), replaced by taps.
constexpr int SONG = 1000;
constexpr int CHART = 1003;
constexpr float PERFECT = 0.0f;
constexpr float GOOD = -0.118f;
constexpr float BAD = -0.148f;

class AfterPlayTest : public PlaySceneTest {
protected:
    // The chart as taps, its audio present and the tutorial seen; the master changed by sql.
    void prepare(size_t taps, const std::string& sql = "") {
        changeMaster("UPDATE note SET data='" + tapChart(taps) + "' WHERE id=1003;" + sql);
        select(SONG, CHART, false);
        writeMusic(SONG, CHART, 16000);
        murex::PrivateKVS::getInstance()->finishTutorial();
    }
    // Cleared rows of charts that no song holds.
    static void clearedCharts(int count) {
        for (int i = 0; i < count; ++i) {
            murex::ScoreData row;
            row.note_id = 90000 + 10 * i;
            row.score = 900000;
            row.state = static_cast<int>(NoteClearType::Clear);
            murex::writeThrough(*murex::PrivateScore::getInstance(), row);
        }
    }
    // The play of the fingers up to its result, laid out.
    void playUntilResult(std::vector<Finger> fingers) {
        startPlay();
        ASSERT_TRUE(runUntilState(murex::MusicPlayManager::Finished, 30, &fingers));
    }
    // A tap on the result after its second, then song selection after the fade.
    void leaveResult() {
        seconds(1.1);
        tapResult();
        seconds(0.7);
        ASSERT_TRUE(isInView<MusicSelectScene>());
    }
};

// ---- The review request ----

struct ReviewCase {
    const char* name;
    int clearedBefore;
    std::vector<float> offsets;
    NoteClearType clear;
    bool asks;
};

void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }

class ReviewRequestTest : public AfterPlayTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewRequestTest, TheTwentiethClearedChartWithAFullComboAsks) {
    const ReviewCase& c = GetParam();
    prepare(c.offsets.size());
    clearedCharts(c.clearedBefore);
    playUntilResult(tapFingers(c.offsets));
    ASSERT_EQ(manager()->getResult().clearType, c.clear);
    EXPECT_EQ(MusicSelectScene::isShowQuestionnaire, c.asks);
    leaveResult();
    // Song selection asked the host for the review and keeps that it did.
    EXPECT_EQ(murex::PrivateKVS::getInstance()->getShowQuestionnaire(), c.asks);
    EXPECT_FALSE(MusicSelectScene::isShowQuestionnaire);
}

INSTANTIATE_TEST_SUITE_P(Plays, ReviewRequestTest,
                         ::testing::Values(ReviewCase{"TheNineteenthDoesNotAsk",
                                                      18,
                                                      {PERFECT, PERFECT, GOOD},
                                                      NoteClearType::FullCombo,
                                                      false},
                                           ReviewCase{"TheTwentiethAsks",
                                                      19,
                                                      {PERFECT, PERFECT, GOOD},
                                                      NoteClearType::FullCombo,
                                                      true},
                                           ReviewCase{"TheTwentiethWithoutAFullComboDoesNotAsk",
                                                      19,
                                                      {PERFECT, PERFECT, BAD},
                                                      NoteClearType::Clear,
                                                      false}),
                         [](const ::testing::TestParamInfo<ReviewCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AfterPlayTest, AReviewAlreadyAskedForIsNotAskedAgain) {
    prepare(3);
    clearedCharts(19);
    murex::PrivateKVS::getInstance()->setShowQuestionnaire(true);
    playUntilResult(tapFingers({PERFECT, PERFECT, GOOD}));
    EXPECT_FALSE(MusicSelectScene::isShowQuestionnaire);
}

// ---- The advertisement flag ----

// The flag is read by the song selection that the play leaves for, as it is built: the
// interstitial is shown when it is ready (the counter starts again) or else loaded.
TEST_F(AfterPlayTest, TheAdvertisementIsAskedForByThePlayThatBringsTheCounterToFive) {
    prepare(3);
    const struct {
        int before;
        bool ready;
        std::vector<std::string> hostEvents;
        int after;
    } cases[] = {
        {3, true, {}, 4},
        {4, false, {"interstitial loaded"}, 5},
        {4, true, {"interstitial shown and closed"}, 0},
        {7, true, {"interstitial shown and closed"}, 0},
    };
    murex::UserData* user = murex::UserData::getInstance();
    vexelLib::AdmobManager* ads = vexelLib::AdmobManager::getInstance();
    for (const auto& c : cases) {
        if (c.ready && !ads->isAvailableInterstitial()) ads->loadInterstitial();
        if (!c.ready && ads->isAvailableInterstitial()) ads->showInterstitial();
        user->resetAdCount();
        user->addAdCount(c.before, 100);
        const size_t seen = java->events().size();
        select(SONG, CHART, true);  // auto play: no result, it leaves at once
        startPlay();
        ASSERT_TRUE(runUntilState(murex::MusicPlayManager::Leaving, 30)) << c.before;
        seconds(0.7);
        ASSERT_TRUE(isInView<MusicSelectScene>()) << c.before;
        std::vector<std::string> events;
        const std::vector<std::string> all = java->events();
        for (size_t i = seen; i < all.size(); ++i)
            if (all[i].rfind("log ", 0) != 0) events.push_back(all[i]);
        EXPECT_EQ(events, c.hostEvents) << c.before;
        EXPECT_EQ(user->getAdCount(), c.after) << c.before;
        EXPECT_FALSE(MusicSelectScene::isShowAd) << c.before;
    }
}

// ---- The hidden song and the special stage ----

struct HookCase {
    const char* name;
    const char* unknownSongs;  // the songs whose clear opens hidden song 5010
    std::vector<float> offsets;
    int opened;
    int specialPoints;
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class HiddenAndSpecialTest : public AfterPlayTest,
                             public ::testing::WithParamInterface<HookCase> {};

TEST_P(HiddenAndSpecialTest, AClearedPlayChecksTheHiddenSongsThenEarnsAPoint) {
    const HookCase& c = GetParam();
    // Song 5010 opens once every listed song has a cleared chart and this play is of one.
    prepare(c.offsets.size(), std::string("UPDATE unknown SET condition_type=2, param1='") +
                                  c.unknownSongs + "' WHERE music_id=5010;");
    // Song 1000 is cleared already (its EASY), so even a failed play meets the condition.
    murex::ScoreData easy;
    easy.note_id = 1000;
    easy.score = 900000;
    easy.state = static_cast<int>(NoteClearType::Clear);
    murex::writeThrough(*murex::PrivateScore::getInstance(), easy);
    ASSERT_EQ(murex::SpecialUtils::getCurrentPoint(), 0);

    playUntilResult(tapFingers(c.offsets));
    EXPECT_EQ(murex::UnknownUtils::getOpenedUnknownMusicId(), c.opened);
    EXPECT_EQ(murex::SpecialUtils::getCurrentPoint(), c.specialPoints);
}

const float MISS = NAN;

INSTANTIATE_TEST_SUITE_P(
    Plays, HiddenAndSpecialTest,
    ::testing::Values(
        HookCase{"AClearOpeningAHiddenSongEarnsNoPoint", "1000", {PERFECT, PERFECT}, 5010, 0},
        HookCase{"AClearOpeningNothingEarnsAPoint", "2000", {PERFECT, PERFECT}, 0, 1},
        HookCase{"AFailedPlayChecksNothingAndEarnsNothing", "1000", {MISS, MISS}, 0, 0}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playscenetest
