/*
 * Sends analytics events through the Java bridge and checks the lines that the default Java side
 * writes to its log file. The fixture writes a small master database, from which song and course
 * ids are turned into the names in the events. The label builders are also called directly, and
 * one test looks at the recorded bridge call instead of the log. Loaded tables outlive a test, so
 * they are dropped both before and after it.
 */
#include <sqlite3.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "library/Analytics.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/library/BridgeTestSupport.h"

using namespace vexelLib;
using murex::NoteClearType;

namespace {

// Song 1230 fills its five chart cells, while song 1240 has charts in cells 1 and 3 only, with 0
// for an empty cell. That gap lets a test tell a place in the list from a cell number. The course
// differs in name and name_en, so an event shows which column was used.
const char* MASTER_SQL =
    "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, note_id_1 INTEGER,"
    " note_id_2 INTEGER, note_id_3 INTEGER, note_id_4 INTEGER, note_id_5 INTEGER);"
    "INSERT INTO music VALUES (1230, 'Night Parade', 1230, 1231, 1232, 1233, 1234),"
    " (1240, '白い坂道', 1240, 0, 1242, 0, 0);"
    "CREATE TABLE course(id INTEGER PRIMARY KEY, name TEXT, name_en TEXT);"
    "INSERT INTO course VALUES (7, '初級コース', 'Beginner Course');";

class AnalyticsTest : public bridgetest::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        const std::string package = temp.str() + "pack/";
        std::filesystem::create_directories(package);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((package + "master.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, MASTER_SQL, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Rows kept from an earlier test would hide the new master.db, so the tables go before the
        // search path points to it.
        dropTables();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetForTest();
        files->setSearchPaths({package});
        files->setWritablePath(writable);
        // The writable path has to be set before this point, as events() looks for the log in that
        // folder.
        engine::UserDefault::getInstance()->reopenForTest();
        startDefaultJavaSide();
    }
    void TearDown() override {
        dropTables();
        engine::FileUtils::getInstance()->resetForTest();
        BridgeFixture::TearDown();
    }
    static void dropTables() {
        murex::MasterMusic::resetForTest();
        murex::MasterCourse::resetForTest();
        DataManager::resetInstancesForTest();
    }
    // Reads the whole log and does not clear it, so an expected list holds the test's events so
    // far, in order.
    std::vector<std::string> events() {
        return bridgetest::readLines(writable + engine::DefaultJavaSide::ANALYTICS_LOG_FILE);
    }
};

// Note 1232 is third in the song's list, hence "Hard". One start gives two events, and their order
// is checked too.
TEST_F(AnalyticsTest, AChartStartSendsTheChartLabelThenTheSongName) {
    Analytics::sendMusicPlay(1230, 1232);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "select_content\tcontent_type=Music\titem_id=Night Parade (Hard)",
                            "select_content\tcontent_type=Music\titem_id=Night Parade",
                        }));
}

TEST_F(AnalyticsTest, TheDifficultyIsThePositionInTheSongsChartList) {
    const struct {
        int music, note;
        const char* label;
    } cases[] = {
        {1230, 1230, "Night Parade (Easy)"},
        {1230, 1231, "Night Parade (Normal)"},
        {1230, 1232, "Night Parade (Hard)"},
        {1230, 1233, "Night Parade (Extra)"},
        {1230, 1234, "Night Parade (Extra+)"},
        {1230, 1239, "Night Parade (None)"},
        // The list skips the empty cell, so the third chart is listed second.
        {1240, 1242, "白い坂道 (Normal)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Analytics::makeMusicLabel(c.music, c.note), c.label) << c.note;
}

// Only 1 to 5 have a label. The casts of 6 and -1 check that values outside that range give an
// empty string.
TEST_F(AnalyticsTest, ClearLabels) {
    const struct {
        int type;
        const char* label;
    } cases[] = {{0, ""},           {1, "Failed"},      {2, "Clear"}, {3, "Hard"},
                 {4, "Full Combo"}, {5, "All Perfect"}, {6, ""},      {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Analytics::makeClearLabel(static_cast<NoteClearType>(c.type)), c.label) << c.type;
}

TEST_F(AnalyticsTest, ASongResultPostsTheChartLabelClearLabelAndScore) {
    murex::ResultData result;
    result.musicId = 1230;
    result.noteId = 1231;
    result.clearType = NoteClearType::FullCombo;
    result.score = 987654;
    Analytics::sendResult(result);
    EXPECT_EQ(events(), std::vector<std::string>{"post_score\tlevel=Night Parade "
                                                 "(Normal)\tclear_type=Full Combo\tscore=987654"});
}

// A failed course with score 0 is still posted.
TEST_F(AnalyticsTest, ACourseStartAndResultUseTheCourseName) {
    Analytics::sendCoursePlay(7);
    Analytics::sendCourseResult(7, NoteClearType::Clear, 850);
    Analytics::sendCourseResult(7, NoteClearType::Failed, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "select_content\tcontent_type=Course\titem_id=初級コース",
                            "post_score\tlevel=初級コース\tclear_type=Clear\tscore=850",
                            "post_score\tlevel=初級コース\tclear_type=Failed\tscore=0",
                        }));
}

TEST_F(AnalyticsTest, EachEventIsOneCallOfTheHostActivity) {
    // Discards the calls recorded during set-up, so that the list below holds only the one made
    // here.
    bridgetest::takeCalls();
    Analytics::sendCourseResult(7, NoteClearType::AllPerfect, 1000000);
    EXPECT_EQ(
        bridgetest::takeCalls(),
        std::vector<std::string>{
            "call jp/vexel/tessaroll/AppActivity.sendEventPostScore(Ljava/lang/String;Ljava/"
            "lang/String;Ljava/lang/String;)V (\"初級コース\", \"All Perfect\", \"1000000\")"});
}

}  // namespace
