/*
 * Runs the master tables against a small SQLite master written for each test. The keyword search
 * copies song keywords into an attached in-memory database, matches them there, and keeps the
 * matching ids in static state that isValidMusicId() consults afterwards. The other tables are
 * filled from the master when first asked. The last test does without a master and expects empty
 * results instead of failures.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterMusicKeyword.h"
#include "data/tables/MasterNote.h"
#include "tests/data/DataTestSupport.h"

using namespace murex;

namespace {

// The two single quotes in a row are SQL's way to write one, so song 20 holds "it's raining".
// char(9) puts a tab between the two parts of each keyword. The course table is left empty for the
// version test.
const char* MASTER_SQL =
    "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, keyword TEXT);"
    "INSERT INTO music VALUES"
    " (10, 'Alpha', 'alpha' || char(9) || 'ABC band'),"
    " (20, 'Rain', 'it''s raining' || char(9) || 'kite'),"
    " (30, 'Percent', '100% sure' || char(9) || 'kite'),"
    " (40, 'Plain', 'plain' || char(9) || 'under_score');"
    "CREATE TABLE note(id INTEGER PRIMARY KEY, data TEXT);"
    "INSERT INTO note VALUES(10, '{}');"
    "CREATE TABLE course(id INTEGER PRIMARY KEY, version INTEGER);";

// A fatal failure in SetUp() keeps the test body from running, so no test goes on without its
// master.
class MasterTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.writeMaster(MASTER_SQL)); }
    MasterMusicKeyword* keywords() { return MasterMusicKeyword::getInstance(); }
    bool valid(int id) { return keywords()->isValidMusicId(id); }
    datatest::Device device;
};

TEST_F(MasterTablesTest, KeywordSearchMatchesWithLikeRules) {
    // If the underscore were a wildcard, "r_in" would match "raining" in song 20. "r_s" is found
    // literally in "under_score", and the tab matches all four songs because each keyword contains
    // one.
    const struct {
        const char* text;
        bool m10, m20, m30, m40;
    } cases[] = {
        {"abc", true, false, false, false},   // letters without regard to case
        {"it's", false, true, false, false},  // the quote is an ordinary character
        {"'", false, true, false, false},     {"100%", false, false, true, false},
        {"%", false, false, true, false},      // percent matches only itself
        {"r_in", false, false, false, false},  // so does the underscore
        {"_", false, false, false, true},     {"r_s", false, false, false, true},
        {"\\", false, false, false, false},  // the escape character is plain too
        {"zzz", false, false, false, false},  {"\t", true, true, true, true},
    };
    for (const auto& c : cases) {
        // All cases share one master, so each search must also replace the matches of the one
        // before: "abc" allows song 10 and the next case expects it gone.
        keywords()->search(c.text);
        EXPECT_EQ(MasterMusicKeyword::searchKeyword, c.text);
        EXPECT_EQ(valid(10), c.m10) << c.text;
        EXPECT_EQ(valid(20), c.m20) << c.text;
        EXPECT_EQ(valid(30), c.m30) << c.text;
        EXPECT_EQ(valid(40), c.m40) << c.text;
        EXPECT_FALSE(valid(12345)) << c.text;
    }
}

TEST_F(MasterTablesTest, EveryIdIsValidBeforeASearchAndAfterAnEmptyOne) {
    EXPECT_TRUE(valid(10));
    EXPECT_TRUE(valid(12345));
    keywords()->search("zzz");
    EXPECT_FALSE(valid(10));
    // Neither "zzz" nor the empty text matches a song, but the first forbids ids and the second
    // allows them. An empty match set alone therefore cannot decide validity.
    keywords()->search("");
    EXPECT_TRUE(MasterMusicKeyword::matchedMusicIds.empty());
    EXPECT_TRUE(valid(10));
    EXPECT_TRUE(valid(-1));
    EXPECT_TRUE(keywords()->getAll().empty());  // the template cache is never used
}

TEST_F(MasterTablesTest, SearchBindsThePatternAndCopiesIntoTheAttachedCache) {
    // The log has to exist before the search to see its statements. The typed text appears in the
    // pattern statement just as a bound parameter; were it part of the SQL, OR 1=1 would make
    // songs 10 and 40 match.
    datatest::StatementLog log;
    keywords()->search("x' OR 1=1 --");
    EXPECT_TRUE(log.contains("ATTACH \":memory:\" AS cache"));
    EXPECT_TRUE(log.contains("CREATE TABLE cache.music_keyword AS SELECT id, keyword FROM music"));
    EXPECT_TRUE(
        log.contains("SELECT id FROM cache.music_keyword WHERE keyword LIKE ? ESCAPE '\\'"));
    EXPECT_FALSE(valid(10));
    EXPECT_FALSE(valid(40));
}

TEST_F(MasterTablesTest, SearchAfterTheMasterConnectionReopenedAttachesAgain) {
    keywords()->search("alpha");
    ASSERT_TRUE(valid(10));
    // An attached in-memory database disappears with its connection, so the next search has to
    // attach and fill the cache again.
    vexelLib::DataManager::getMasterDataManager()->close();
    keywords()->search("rain");
    EXPECT_TRUE(valid(20));
    EXPECT_FALSE(valid(10));
}

TEST_F(MasterTablesTest, NewestCourseVersion) {
    EXPECT_EQ(MasterCourse::getInstance()->getNewestVersion(), 0);
    // The reset comes before each change of rows, so that the next request works from the table as
    // it then stands.
    MasterCourse::resetForTest();
    vexelLib::DataManager::getMasterDataManager()->executeQuery(
        "INSERT INTO course VALUES(1, 1), (2, 3), (3, 2)");
    EXPECT_EQ(MasterCourse::getInstance()->getNewestVersion(), 3);
    MasterCourse::resetForTest();
    vexelLib::DataManager::getMasterDataManager()->executeQuery(
        "DELETE FROM course; INSERT INTO course VALUES(1, -4)");
    // The one version left is -4, and the result is 0, not the negative number.
    EXPECT_EQ(MasterCourse::getInstance()->getNewestVersion(), 0);
}

TEST_F(MasterTablesTest, TablesFillWholeAtTheirFirstRequest) {
    EXPECT_EQ(MasterMusic::getInstance()->getAll().size(), 4u);
    EXPECT_EQ(MasterMusic::getInstance()->get(20).name, "Rain");
    EXPECT_EQ(MasterNote::getInstance()->get(10).data, "{}");
    EXPECT_EQ(MasterNote::getInstance()->getTableName(), "note");
    EXPECT_EQ(MasterNote::getInstance()->getKeyColumnName(), "id");
}

TEST(MasterTablesWithoutMasterTest, AMissingMasterGivesEmptyTablesAndNoMatches) {
    datatest::Device device;
    EXPECT_TRUE(MasterMusic::getInstance()->getAll().empty());
    EXPECT_EQ(MasterMusic::getInstance()->get(1000).id, 0);
    EXPECT_EQ(MasterCourse::getInstance()->getNewestVersion(), 0);
    // A search without a master finds nothing and so forbids the id, unlike an empty search, which
    // allows it.
    MasterMusicKeyword::getInstance()->search("a");
    EXPECT_FALSE(MasterMusicKeyword::getInstance()->isValidMusicId(1000));
}

}  // namespace
