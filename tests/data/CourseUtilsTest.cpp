/*
 * Checks how a course run moves through its stages and adds up its results, against a small master
 * database. The course functions take no course or chart as arguments: they work on the selection
 * in GlobalVariables, so each test sets that first and reads it back after a move. The cases cover
 * full and short courses, songs with missing charts, a retry and selections outside the course.
 */
#include <gtest/gtest.h>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;

namespace {

// A chart id is the song id plus the difficulty index from 0, so 10012 is the third chart of song
// 10010. The gaps are deliberate cases: song D has no fifth chart although course 1 ends with
// 10034, song E has only its first and third, and courses 2 and 3 fill just two of four stages.
const char* MASTER_SQL =
    "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, level_1 INTEGER, level_2 INTEGER,"
    " level_3 INTEGER, level_4 INTEGER, level_5 INTEGER, note_id_1 INTEGER, note_id_2 INTEGER,"
    " note_id_3 INTEGER, note_id_4 INTEGER, note_id_5 INTEGER);"
    "INSERT INTO music VALUES"
    " (10000, 'A', 1, 2, 3, 4, 5, 10000, 10001, 10002, 10003, 10004),"
    " (10010, 'B', 2, 4, 6, 8, 10, 10010, 10011, 10012, 10013, 10014),"
    " (10020, 'C', 3, 6, 9, 12, 15, 10020, 10021, 10022, 10023, 10024),"
    " (10030, 'D', 4, 8, 12, 16, 0, 10030, 10031, 10032, 10033, 0),"
    " (10040, 'E', 5, 0, 11, 0, 0, 10040, 0, 10042, 0, 0);"
    "CREATE TABLE note(id INTEGER PRIMARY KEY, data TEXT);"
    "INSERT INTO note VALUES(10001, 'one'), (10012, 'two'), (10023, 'three'), (10034, 'four');"
    "CREATE TABLE course(id INTEGER PRIMARY KEY, name TEXT, music1 INTEGER, music2 INTEGER,"
    " music3 INTEGER, music4 INTEGER, version INTEGER);"
    "INSERT INTO course VALUES(1, 'Four', 10001, 10012, 10023, 10034, 1),"
    " (2, 'Two', 10001, 10012, 0, 0, 1), (3, 'Gap', 10042, 10001, 0, 0, 1);";

class CourseUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.writeMaster(MASTER_SQL)); }
    GlobalVariables* selection() { return GlobalVariables::getInstance(); }
    // Derives song and difficulty from the chart id, which works because the song ids here end in
    // 0: 10023 gives song 10020 and index 3.
    void select(int courseId, int noteId) {
        selection()->setSelectedCourseId(courseId);
        selection()->setSelectedNoteId(noteId);
        selection()->setSelectedMusicId(noteId / 10 * 10);
        selection()->setSelectedLevelIndex(noteId % 10);
    }
    playertest::PlayerDevice device;
};

}  // namespace

TEST_F(CourseUtilsTest, CourseModeIsACourseIdAboveZero) {
    for (int id : {0, -1}) {
        selection()->setSelectedCourseId(id);
        EXPECT_FALSE(CourseUtils::isCourseMode()) << id;
    }
    selection()->setSelectedCourseId(1);
    EXPECT_TRUE(CourseUtils::isCourseMode());
}

TEST_F(CourseUtilsTest, FollowsTheFourStagesOfACourse) {
    select(1, 10001);
    const struct {
        int index;
        int musicId;
        const char* chart;
        bool last;
    } stages[] = {
        {0, 10000, "one", false},
        {1, 10010, "two", false},
        {2, 10020, "three", false},
        {3, 10030, "four", true},
    };
    for (const auto& stage : stages) {
        EXPECT_EQ(CourseUtils::getMusicIndexInCourse(), stage.index);
        EXPECT_EQ(CourseUtils::getCurrentMusic().id, stage.musicId);
        EXPECT_EQ(CourseUtils::getCurrentNote().data, stage.chart);
        EXPECT_EQ(CourseUtils::isLast(), stage.last);
        EXPECT_EQ(selection()->getSelectedMusicId(), stage.musicId);
        CourseUtils::setResult(90, 500, 20, 3, 1, 524);
        // No move after the last stage, so the checks below still see chart 10034 selected.
        if (!stage.last) CourseUtils::nextMusic();
    }
    EXPECT_EQ(selection()->getSelectedNoteId(), 10034);
    // select() set index 1 for the first chart, so a 4 here shows that nextMusic() updates the
    // difficulty along with the chart.
    EXPECT_EQ(selection()->getSelectedLevelIndex(), 4);
    EXPECT_EQ(CourseUtils::getResults().size(), 4u);
    // Chart 10001 takes level_2 of song A, 10012 level_3 of B and 10023 level_4 of C. Chart 10034
    // would take level_5 of D, which is 0.
    EXPECT_EQ(CourseUtils::getCourseMusicLevels(), (std::vector<int>{2, 6, 12, 0}));
    EXPECT_EQ(CourseUtils::getCurrentCourse().name, "Four");
}

// A chart's level is that of its difficulty (chart id - song id), also on a song lacking
// charts below it.
TEST_F(CourseUtilsTest, TheLevelsAreThoseOfTheChartsDifficulties) {
    select(3, 10042);
    EXPECT_EQ(selection()->getSelectedLevelIndex(), 2);
    // 10042 - 10040 = 2 picks level_3, which is 11. Counting only the charts that song E has would
    // give index 1 and level 0. The two unused stages count as 0.
    EXPECT_EQ(CourseUtils::getCourseMusicLevels(), (std::vector<int>{11, 2, 0, 0}));
}

// A course whose last stages have no chart ends with its last chart.
TEST_F(CourseUtilsTest, ACourseOfTwoSongsEndsWithItsSecond) {
    select(2, 10001);
    EXPECT_FALSE(CourseUtils::isLast());
    CourseUtils::nextMusic();
    EXPECT_EQ(selection()->getSelectedNoteId(), 10012);
    EXPECT_EQ(CourseUtils::getMusicIndexInCourse(), 1);
    EXPECT_TRUE(CourseUtils::isLast());
}

TEST_F(CourseUtilsTest, RetryEmptiesTheResultsAndSelectsTheFirstStage) {
    // Starts at the third stage with a result stored, so that both the emptying and the move back
    // can be seen.
    select(1, 10023);
    CourseUtils::setResult(100, 1, 2, 3, 4, 5);
    CourseUtils::retry();
    EXPECT_TRUE(CourseUtils::getResults().empty());
    EXPECT_EQ(selection()->getSelectedNoteId(), 10001);
    EXPECT_EQ(selection()->getSelectedMusicId(), 10000);
    EXPECT_EQ(selection()->getSelectedLevelIndex(), 1);
    EXPECT_EQ(CourseUtils::getMusicIndexInCourse(), 0);
}

// After forceEnd, or with a chart that is not in the course, nothing reads outside the
// course's lists: the current song and chart are empty records.
TEST_F(CourseUtilsTest, OutsideTheCourseTheCurrentSongAndChartAreEmpty) {
    // isLast() differs between the cases: a course that has charts counts as ended when the
    // selected chart is not among them, while a course without charts does not.
    const struct {
        int courseId;
        int noteId;
        bool forceEnd;
        bool last;
    } cases[] = {
        {1, 10023, true, true},    // ended early
        {1, 10011, false, true},   // a chart of another course
        {9, 10001, false, false},  // a course without a row has no charts
        {0, 10001, false, false},
    };
    for (const auto& c : cases) {
        select(c.courseId, c.noteId);
        if (c.forceEnd) {
            CourseUtils::forceEnd();
            EXPECT_EQ(selection()->getSelectedNoteId(), 0);
        }
        EXPECT_EQ(CourseUtils::getMusicIndexInCourse(), CourseUtils::NOT_IN_COURSE);
        EXPECT_EQ(CourseUtils::isLast(), c.last);
        EXPECT_EQ(CourseUtils::getCurrentMusic().id, 0);
        EXPECT_EQ(CourseUtils::getCurrentNote().id, 0);
        EXPECT_EQ(CourseUtils::getCurrentNote().data, "");
        const int before = selection()->getSelectedNoteId();
        CourseUtils::nextMusic();  // no stage to move to: the selection stays
        EXPECT_EQ(selection()->getSelectedNoteId(), before);
    }
    // Without a first stage to go to, retry() leaves the selected chart alone.
    select(9, 10001);
    CourseUtils::retry();
    EXPECT_EQ(selection()->getSelectedNoteId(), 10001);
    EXPECT_TRUE(CourseUtils::getCourseMusicLevels().empty());
}

TEST_F(CourseUtilsTest, TotalAchievementIsOverFourStages) {
    // The sum is divided by four however many results there are, and the fraction is dropped: 345
    // / 4 gives 86, 195 / 4 gives 48 and 3 / 4 gives 0.
    const struct {
        std::vector<int> achievements;
        int total;
    } cases[] = {
        {{100, 95, 80, 70}, 86},     {{100, 95}, 48}, {{100, 100}, 50}, {{}, 0}, {{3}, 0},
        {{100, 100, 100, 100}, 100},
    };
    for (const auto& c : cases) {
        // Results add up across calls, so each case has to start from an empty list.
        CourseUtils::clear();
        for (int a : c.achievements) CourseUtils::setResult(a, 0, 0, 0, 0, 0);
        EXPECT_EQ(CourseUtils::getTotalAchievement(), c.total);
    }
    CourseUtils::clear();
    // The values all differ, so two counts stored in each other's field would fail the checks.
    CourseUtils::setResult(90, 500, 20, 3, 1, 524);
    const CourseResult entry = CourseUtils::getResults().at(0);
    EXPECT_EQ(entry.achievement, 90);
    EXPECT_EQ(entry.perfectCount, 500);
    EXPECT_EQ(entry.greatCount, 20);
    EXPECT_EQ(entry.goodCount, 3);
    EXPECT_EQ(entry.missCount, 1);
}
