/*
 * Opens the records popup over song selection, taps through its categories and versions, and
 * compares the labels and sprite frames shown with the databases. Expected totals are asked of the
 * master database by SQL, while the expected counts follow from rows that a test writes into the
 * player database. A test that needs such rows writes them before it enters song selection. Taps
 * go to fixed points, so the popup must have finished sliding in first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "library/CustomLabel.h"
#include "library/SequentialToggleButton.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "select/popups/ProfilePopup.h"
#include "tests/select/PopupFixture.h"
#include "tests/support/DataLayerReset.h"

using murex::ProfilePopup;

namespace {

// Charts of a category in the demo master database, asked of its own columns: chart k of a
// song is column note_id_k with level level_k (difficulty index k - 1).
std::string allChartsSql() {
    // Starting from 0 lets each pass append the same kind of term, so the whole sum comes back as
    // a single cell.
    std::string sql = "SELECT 0";
    for (int k = 1; k <= 5; ++k)
        sql += " + (SELECT count(*) FROM music WHERE note_id_" + std::to_string(k) + " > 0)";
    return sql;
}
std::string difficultySql(int index, bool chaos) {
    // The index counts from 0 and the columns from 1: index 4 reads note_id_5. IFNULL is needed
    // because in SQL a NULL chaos compared with 0 is not true, and those songs would drop out of
    // the count.
    return "SELECT count(*) FROM music WHERE note_id_" + std::to_string(index + 1) + " > 0 AND " +
           (chaos ? "chaos != 0" : "IFNULL(chaos, 0) = 0");
}
std::string levelSql(int level) {
    // Each term tests the note id and the level of the same chart k. A song with two charts of one
    // level thus counts twice, and a level given for a missing chart counts nothing.
    std::string sql = "SELECT 0";
    for (int k = 1; k <= 5; ++k)
        sql += " + (SELECT count(*) FROM music WHERE note_id_" + std::to_string(k) +
               " > 0 AND level_" + std::to_string(k) + " = " + std::to_string(level) + ")";
    return sql;
}

// What the chart records show, bottom row up: ranks D to S+, clear types failed to all perfect.
struct Counts {
    std::vector<std::string> ranks;
    std::vector<std::string> clears;
};

class ProfilePopupTest : public selecttest::PopupTest {
protected:
    ProfilePopup* openRecords() {
        ProfilePopup* records = ProfilePopup::create();
        if (records) {
            records->open(true);
            // The extra 0.1 s carries the popup past the end of its slide, so that the fixed tap
            // points meet its buttons. When create() fails, null is returned without waiting, and
            // callers assert on it before use.
            wait(ProfilePopup::SLIDE_DURATION + 0.1);
        }
        return records;
    }
    void tapCategory() { tapAt(-280, -10); }
    void tapVersion() { tapAt(-280, 125); }
    static Counts counts(const ProfilePopup* records) {
        Counts out;
        // The popup lists its top row first. Reading backwards puts D at index 0 and S+ at index
        // 5, the order in which the expected lists are written.
        const auto& ranks = records->getRankLabels();
        for (auto it = ranks.rbegin(); it != ranks.rend(); ++it)
            out.ranks.push_back((*it)->getString());
        const auto& clears = records->getClearTypeLabels();
        for (auto it = clears.rbegin(); it != clears.rend(); ++it)
            out.clears.push_back((*it)->getString());
        return out;
    }
    static std::string examFrame(const ProfilePopup* records) {
        return records->getExamRankSprite()->getSpriteFrame()->getName();
    }
    static std::string overlay(const vexelLib::SequentialToggleButton* button) {
        return button->getOverlay()->getSpriteFrame()->getName();
    }
};

TEST_F(ProfilePopupTest, ANewPlayerHasNoCountsButEveryCategoryItsTotal) {
    enterSongSelection();
    ProfilePopup* records = openRecords();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(examFrame(records), "music_select_records_dan_nodata.png");
    EXPECT_EQ(records->getPercentLabel()->getString(), "0%");

    // The order must be the one in which the category button cycles: entry 0 is all charts, 1 to 5
    // the difficulties without chaos, 6 and 7 the two chaos ones, 8 to 19 the levels 1 to 12.
    std::vector<std::string> expectedTotals = {master(allChartsSql())};
    for (int d = 0; d < 5; ++d) expectedTotals.push_back(master(difficultySql(d, false)));
    for (int d = 0; d < 2; ++d) expectedTotals.push_back(master(difficultySql(d, true)));
    for (int level = 1; level <= 12; ++level) expectedTotals.push_back(master(levelSql(level)));
    // The demo pack has a song without a NORMAL chart: it is not counted there.
    EXPECT_NE(expectedTotals[2], expectedTotals[1]);

    const std::vector<std::string> zeros6(6, "0"), zeros5(5, "0");
    for (size_t i = 0; i < expectedTotals.size(); ++i) {
        EXPECT_EQ(records->getTotalLabel()->getString(), expectedTotals[i]) << "category " << i;
        const Counts shown = counts(records);
        EXPECT_EQ(shown.ranks, zeros6) << i;
        EXPECT_EQ(shown.clears, zeros5) << i;
        // The tap comes after the checks, so pass i looks at category i and the last pass makes
        // the wrap.
        tapCategory();
    }
    // Twenty entries: back at all charts.
    EXPECT_EQ(records->getCategoryButton()->getIndex(), 0);
    EXPECT_EQ(records->getTotalLabel()->getString(), expectedTotals[0]);
}

TEST_F(ProfilePopupTest, RanksAndClearTypesAreCountedPerCategory) {
    // note_id, score, miss_count, max_combo, rank, state, unlocked
    writePlayer(
        "INSERT INTO score VALUES"
        "(1000, 990000, 0, 100, 0, 5, 1),"  // EASY, level 2: S+, all perfect
        "(1001, 960000, 0, 200, 0, 4, 1),"  // NORMAL, level 5: S, full combo
        "(1002, 850000, 3, 150, 0, 3, 1),"  // HARD, level 8: B, hard clear
        "(1010, 700000, 9, 80, 0, 2, 1),"   // EASY, level 3: C, clear
        "(1032, 910000, 2, 300, 0, 2, 1),"  // HARD of the song without NORMAL, level 9: A
        "(1040, 500000, 40, 30, 0, 1, 1),"  // CHAOS, level 12: D, failed
        "(1011, 0, 0, 0, 0, 0, 1);");       // unlocked with coins, never played
    // The rank column is 0 in all the rows above, so the six different ranks expected below can't
    // come from it; they go with the scores.
    enterSongSelection();
    ProfilePopup* records = openRecords();
    ASSERT_NE(records, nullptr);

    // Clear entry i counts the rows with state i + 1, from 1 for failed to 5 for all perfect. Two
    // rows have state 2, hence the "2" in category 0, and the row with state 0 falls into no
    // column. A level stands at category 7 + level, so level 2 is 9 and level 12 is 19.
    const struct {
        int category;
        Counts expected;  // ranks D, C, B, A, S, S+; clears failed, clear, hard, FC, AP
    } cases[] = {
        {0, {{"1", "1", "1", "1", "1", "1"}, {"1", "2", "1", "1", "1"}}},
        {1, {{"0", "1", "0", "0", "0", "1"}, {"0", "1", "0", "0", "1"}}},   // EASY
        {2, {{"0", "0", "0", "0", "1", "0"}, {"0", "0", "0", "1", "0"}}},   // NORMAL
        {3, {{"0", "0", "1", "1", "0", "0"}, {"0", "1", "1", "0", "0"}}},   // HARD
        {4, {{"0", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0"}}},   // EXTRA
        {6, {{"1", "0", "0", "0", "0", "0"}, {"1", "0", "0", "0", "0"}}},   // CHAOS
        {7, {{"0", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0"}}},   // CHAOS+
        {9, {{"0", "0", "0", "0", "0", "1"}, {"0", "0", "0", "0", "1"}}},   // level 2
        {10, {{"0", "1", "0", "0", "0", "0"}, {"0", "1", "0", "0", "0"}}},  // level 3
        {12, {{"0", "0", "0", "0", "1", "0"}, {"0", "0", "0", "1", "0"}}},  // level 5
        {16, {{"0", "0", "0", "1", "0", "0"}, {"0", "1", "0", "0", "0"}}},  // level 9
        {19, {{"1", "0", "0", "0", "0", "0"}, {"1", "0", "0", "0", "0"}}},  // level 12
    };
    // The button only moves forward, so the cases must be listed by rising category. Going from 4
    // to 6 takes two taps, which passes over 5 unchecked.
    int at = 0;
    for (const auto& c : cases) {
        while (at < c.category) {
            tapCategory();
            ++at;
        }
        const Counts shown = counts(records);
        EXPECT_EQ(shown.ranks, c.expected.ranks) << "category " << c.category;
        EXPECT_EQ(shown.clears, c.expected.clears) << "category " << c.category;
    }
    // The coin-unlocked chart adds to the totals only.
    tapCategory();  // back at all charts after level 12
    EXPECT_EQ(records->getTotalLabel()->getString(), master(allChartsSql()));
}

TEST_F(ProfilePopupTest, LevelThirteenIsListedAboveRequiredVersion251) {
    // The values 251 and 252 lie on the two sides of the limit. The entries include the one for
    // all charts, so the last is reached after entries - 1 taps: 19 taps lead to level 12, and 20
    // taps to level 13.
    const struct {
        int requiredVersion;
        size_t entries;
        const char* last;
    } cases[] = {
        {0, 20, "music_select_records_category_lv_12.png"},
        {251, 20, "music_select_records_category_lv_12.png"},
        {252, 21, "music_select_records_category_lv_13.png"},
    };
    enterSongSelection();
    for (const auto& c : cases) {
        // The version is set before the popup is created, and each case opens a new popup in the
        // same scene.
        murex::GlobalVariables::getInstance()->setRequiredVersion(c.requiredVersion);
        ProfilePopup* records = openRecords();
        ASSERT_NE(records, nullptr);
        vexelLib::SequentialToggleButton* button = records->getCategoryButton();
        EXPECT_EQ(overlay(button), "music_select_records_category_all.png");
        for (size_t i = 1; i < c.entries; ++i) tapCategory();
        EXPECT_EQ(overlay(button), c.last) << c.requiredVersion;
        tapCategory();
        EXPECT_EQ(button->getIndex(), 0) << c.requiredVersion;
        EXPECT_EQ(overlay(button), "music_select_records_category_all.png");
        tapAt(352, 184);  // close
        wait(ProfilePopup::SLIDE_DURATION + 0.1);
        EXPECT_FALSE(records->isVisible());
        // Closing hides this popup but does not remove it, so those of earlier cases are still
        // children of the scene when the next one opens.
        EXPECT_EQ(records->getParent(), scene);
    }
}

TEST_F(ProfilePopupTest, TheExamShowsTheHighestClearedCourseOfTheVersion) {
    // Version 1 gets two more courses: ids 1, 11 and 12 are its positions 1 to 3.
    writeMaster(
        "INSERT INTO course(id,name,name_en,sub_name,sub_name_en,point,music1,music2,music3,"
        "music4,version,gauge_level,achievement_level) VALUES"
        "(12,'c12','c12','','',0,1000,1010,1020,1030,1,100,100),"
        "(11,'c11','c11','','',0,1000,1010,1020,1030,1,100,100);");
    // The number in the frame name is the course's position within its version, not its id: course
    // 12 is third in version 1 and gives dan_3. State 1 does not count as cleared, so with
    // (12,40,1,1) the popup falls back to course 1 and its 87%. The order in which the rows are
    // written does not matter, as the case with 11 before 1 shows.
    const struct {
        const char* courseScores;  // course_id, achievement, state, unlocked
        bool english;
        const char* frame;
        const char* percent;
    } cases[] = {
        {"", true, "music_select_records_dan_nodata.png", "0%"},
        {"(1,87,2,1)", true, "music_select_records_dan_1_en.png", "87%"},
        {"(1,87,2,1)", false, "music_select_records_dan_1_ja.png", "87%"},
        {"(1,87,2,1),(12,93,2,1)", true, "music_select_records_dan_3_en.png", "93%"},
        {"(1,87,2,1),(12,40,1,1)", true, "music_select_records_dan_1_en.png", "87%"},
        {"(11,100,5,1),(1,60,2,1)", true, "music_select_records_dan_2_en.png", "100%"},
        {"(1,50,1,1)", true, "music_select_records_dan_nodata.png", "0%"},
    };
    for (const auto& c : cases) {
        // The data layer is dropped before its file is deleted, so that nothing loaded from the
        // old file carries over. Several cases insert course 1, so the rows of the previous case
        // must be gone.
        testsupport::dropDataLayer();
        std::filesystem::remove(playerPath());
        std::filesystem::remove(writablePath() + "data.backup");
        // An INSERT without values would be a syntax error, so the empty case sends just ";".
        writePlayer(std::string(*c.courseScores ? "INSERT INTO course_score VALUES" : "") +
                    c.courseScores + ";");
        setEnglish(c.english);
        enterSongSelection();
        ProfilePopup* records = openRecords();
        ASSERT_NE(records, nullptr);
        // Newest version first: 3, whose only course is not cleared.
        EXPECT_EQ(overlay(records->getVersionButton()), "music_select_records_dan_ver_3.png");
        EXPECT_EQ(examFrame(records), "music_select_records_dan_nodata.png");
        // The tap wraps from the newest version to the oldest, from 3 to 1, and the next tap goes
        // on to 2.
        tapVersion();
        EXPECT_EQ(overlay(records->getVersionButton()), "music_select_records_dan_ver_1.png");
        EXPECT_EQ(examFrame(records), c.frame) << c.courseScores;
        EXPECT_EQ(records->getPercentLabel()->getString(), c.percent) << c.courseScores;
        tapVersion();  // version 2 holds nothing cleared
        EXPECT_EQ(examFrame(records), "music_select_records_dan_nodata.png");
        EXPECT_EQ(records->getPercentLabel()->getString(), "0%");
    }
}

TEST_F(ProfilePopupTest, TheNewestVersionIsShownFirst) {
    writePlayer("INSERT INTO course_score VALUES(3,75,3,1);");
    enterSongSelection();
    ProfilePopup* records = openRecords();
    ASSERT_NE(records, nullptr);
    // Course 3 is the only one of version 3, so it has position 1 there and shows dan_1. No tap is
    // made before this check.
    EXPECT_EQ(examFrame(records), "music_select_records_dan_1_en.png");
    EXPECT_EQ(records->getPercentLabel()->getString(), "75%");
}

}  // namespace
