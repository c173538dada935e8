// What a whole play comes to, through the play scene with scripted fingers: the score's
// rounding, the combo and the maximum combo, the clear type's borders and the first-clear
// bonus, and the best-of row saved for the chart. One finger per tap, at an offset from the
// tap's time chosen well inside one window (the frame adds up to 1/60 s of lateness).

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "data/WriteThrough.h"
#include "data/tables/PrivateScore.h"
#include "library/CustomLabel.h"
#include "platform/engine/text/LabelAtlas.h"
#include "play/result/ResultLayer.h"
#include "tests/play/PlaySceneTestSupport.h"

namespace playscenetest {
namespace {

using murex::NoteClearType;

// Song 1000 (a pickup song: its coins are doubled) and its chart 1003 of level 11, which
// has no audio of its own.
constexpr int SONG = 1000;
constexpr int CHART = 1003;

constexpr float PERFECT = 0.0f;
constexpr float GOOD = -0.118f;  // 0.101 to 0.118 s early
constexpr float BAD = -0.148f;   // 0.131 to 0.148 s early
const float MISS = NAN;          // no touch: the tap times out

std::vector<float> repeat(int n, float offset) { return std::vector<float>(n, offset); }
std::vector<float> operator+(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct OutcomeCase {
    const char* name;
    std::vector<float> offsets;  // one tap per entry, 0.5 s apart, with the touch's offset
    int storedState;             // the chart's row before the play, -1 for none
    int score;
    int maxCombo;
    int comboAtEnd;
    NoteClearType clear;
    const char* firstClearBonus;  // the result's amount, "" when the row is not shown
    const char* savedRow;         // note_id|score|miss_count|max_combo|state
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class PlayOutcomeTest : public PlaySceneTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PlayOutcomeTest, ThePlayComesToItsScoreComboClearAndRow) {
    const OutcomeCase& c = GetParam();
    changeMaster("UPDATE note SET data='" + tapChart(c.offsets.size()) + "' WHERE id=1003;");
    if (c.storedState >= 0) {
        murex::ScoreData row;
        row.note_id = CHART;
        row.miss_count = 5;
        row.state = c.storedState;
        murex::writeThrough(*murex::PrivateScore::getInstance(), row);
    }
    select(SONG, CHART, false);
    writeMusic(SONG, CHART, 16000);
    murex::PrivateKVS::getInstance()->finishTutorial();

    std::vector<Finger> fingers = tapFingers(c.offsets);
    startPlay();
    ASSERT_TRUE(runUntilState(murex::MusicPlayManager::Finished, 30, &fingers));

    const murex::ResultData r = manager()->getResult();
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(r.maxCombo, c.maxCombo);
    EXPECT_EQ(manager()->getCombo(), c.comboAtEnd);
    EXPECT_EQ(r.clearType, c.clear);
    EXPECT_EQ(scoreRows(), std::vector<std::string>{c.savedRow});
    murex::ResultLayer* result = play->getResultLayer();
    EXPECT_EQ(labelText(result, "score"), std::to_string(c.score));
    EXPECT_EQ(labelText(result, "maxCombo"), std::to_string(c.maxCombo));
    EXPECT_EQ(labelText(result, "bonusFirstClearAmount"), c.firstClearBonus);
}

// First clear of level 11, doubled for the pickup song: 2 x (11 x 20 + 180) = 800.
INSTANTIATE_TEST_SUITE_P(
    Plays, PlayOutcomeTest,
    ::testing::Values(
        // 2/3 of the maximum is 666666.67: rounded, not cut.
        OutcomeCase{"PerfectPerfectBad",
                    {PERFECT, PERFECT, BAD},
                    -1,
                    666667,
                    2,
                    0,
                    NoteClearType::Clear,
                    "800",
                    "1003|666667|1|2|2"},
        OutcomeCase{"ThreeHitsAMissAHit", repeat(3, PERFECT) + std::vector<float>{MISS, PERFECT},
                    -1, 800000, 3, 1, NoteClearType::Clear, "800", "1003|800000|1|3|2"},
        OutcomeCase{"AllPerfectButOneGood", repeat(3, PERFECT) + std::vector<float>{GOOD}, -1,
                    825000, 4, 4, NoteClearType::FullCombo, "800", "1003|825000|0|4|4"},
        // 16 Goods fill 0.8 of the gauge; 4 Bads leave 0.72, 4 Misses 0.68.
        OutcomeCase{"GaugeBetweenTheBordersIsAClear", repeat(16, GOOD) + repeat(4, BAD), -1, 240000,
                    16, 0, NoteClearType::Clear, "800", "1003|240000|4|16|2"},
        OutcomeCase{"GaugeJustUnderTheBorderFails", repeat(16, GOOD) + repeat(4, MISS), -1, 240000,
                    16, 0, NoteClearType::Failed, "", "1003|240000|4|16|1"},
        OutcomeCase{"AClearAfterAFailedRowIsAFirstClear", repeat(3, PERFECT), 1, 1000000, 3, 3,
                    NoteClearType::AllPerfect, "800", "1003|1000000|0|3|5"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playscenetest
