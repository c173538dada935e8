/*
 * Checks the player tables, which keep their rows in memory above a SQLite file: how they are
 * created, filled, read and written through. Starting the device drops the table instances, so the
 * next getInstance builds its table from the file again. The statement log shows which SQL ran and
 * direct queries show what the file holds; together they tell an answer from memory from one that
 * was read, and a cached change from a stored one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/WriteThrough.h"
#include "data/records/MusicData.h"
#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateMusicHash.h"
#include "data/tables/PrivateScore.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;
using playertest::cell;
using playertest::query;

namespace {

using Rows = std::vector<std::string>;

}  // namespace

// Each table is made, when missing, by the one statement of the seed database, and gets
// its columns in that order.
TEST(PlayerTablesTest, EachTableIsCreatedWithTheSeedStatementAndColumnOrder) {
    // The make functions only ask for the instance, since creating the table is a side effect of
    // that first access.
    const struct {
        const char* table;
        std::function<void()> make;
        const char* statement;
        const char* columns;
    } cases[] = {
        {"score", [] { PrivateScore::getInstance(); },
         "CREATE TABLE IF NOT EXISTS score(note_id INTEGER PRIMARY KEY,score INTEGER,"
         "miss_count INTEGER,max_combo INTEGER,rank INTEGER,state INTEGER,unlocked INTEGER)",
         "note_id|score|miss_count|max_combo|rank|state|unlocked"},
        {"course_score", [] { PrivateCourseScore::getInstance(); },
         "CREATE TABLE IF NOT EXISTS course_score(course_id INTEGER PRIMARY KEY,"
         "achievement INTEGER,state INTEGER,unlocked INTEGER)",
         "course_id|achievement|state|unlocked"},
        {"favorite_music", [] { PrivateFavoriteMusic::getInstance(); },
         "CREATE TABLE IF NOT EXISTS favorite_music(id INTEGER PRIMARY KEY,is_favorite INTEGER)",
         "id|is_favorite"},
        {"music_hash", [] { PrivateMusicHash::getInstance(); },
         "CREATE TABLE IF NOT EXISTS music_hash(id INTEGER PRIMARY KEY,music_hash TEXT,"
         "note_hash TEXT,preview_hash TEXT)",
         "id|music_hash|note_hash|preview_hash"},
        {"kvs", [] { PrivateKVS::getInstance(); },
         "CREATE TABLE IF NOT EXISTS kvs(id TEXT PRIMARY KEY,value INTEGER)", "id|value"},
    };
    const std::string seed = datatest::seedSql();
    for (const auto& c : cases) {
        // A new device for each case drops the player tables of the previous one at its end, so
        // each getInstance starts from nothing.
        playertest::PlayerDevice device;  // no seed: the player database starts empty
        datatest::StatementLog log;
        c.make();
        // The closing semicolon and newline make this a match up to the end of the statement, so a
        // seed statement with further text after it would fail. It keeps the seed and the code's
        // own statement in step.
        EXPECT_NE(seed.find(std::string(c.statement) + ";\n"), std::string::npos) << c.table;
        EXPECT_EQ(playertest::statementsStartingWith(log, "CREATE"), Rows{c.statement});
        // The order matters because rows are inserted as bare value tuples; cid is the position of
        // the column in the table.
        std::string columns;
        for (const std::string& row :
             query(device.playerPath(), std::string("SELECT name FROM pragma_table_info('") +
                                            c.table + "') ORDER BY cid")) {
            columns += (columns.empty() ? "" : "|") + row;
        }
        EXPECT_EQ(columns, c.columns) << c.table;
    }
}

TEST(PlayerTablesTest, TablesFillWholeFromAnExistingDatabase) {
    playertest::PlayerDevice device;
    datatest::StatementLog log;
    // The rows go in as 30 and then 10 but are expected as 10, 30: an INTEGER PRIMARY KEY is
    // SQLite's rowid, and a table scan walks it upwards. The NULL note_hash must read as an empty
    // text.
    ASSERT_TRUE(device.writeSeed(datatest::seedSql() +
                                 "INSERT INTO score VALUES(30,1,0,0,0,1,0),(10,2,0,0,0,2,1);"
                                 "INSERT INTO music_hash VALUES(10010,'1a2b',NULL,'3c4d');"));
    std::vector<int> ids;
    for (const ScoreData& record : PrivateScore::getInstance()->getAll())
        ids.push_back(record.note_id);
    EXPECT_EQ(ids, (std::vector<int>{10, 30}));  // the fill's row order
    // Emptied after the fill, so that a SELECT on score seen from here on would mean that get(10)
    // went back to the database.
    log.clear();
    EXPECT_TRUE(PrivateScore::getInstance()->get(10).unlocked);
    const MusicHashData hashes = PrivateMusicHash::getInstance()->get(10010);
    EXPECT_EQ(hashes.music_hash, "1a2b");
    EXPECT_EQ(hashes.note_hash, "");
    EXPECT_EQ(hashes.preview_hash, "3c4d");
    EXPECT_TRUE(playertest::statementsStartingWith(log, "SELECT * FROM score").empty());
}

TEST(PlayerTablesTest, FavouriteMarksAreWrittenThroughOnEveryCall) {
    datatest::StatementLog log;
    playertest::PlayerDevice device;
    PrivateFavoriteMusic* favorites = PrivateFavoriteMusic::getInstance();
    EXPECT_TRUE(favorites->getAll().empty());
    EXPECT_EQ(cell(device.playerPath(),
                   "SELECT count(*) FROM sqlite_master WHERE name = 'favorite_music'"),
              "1");
    // This miss reads the row once. Without it, the setFavorite below would log a SELECT before
    // its INSERT, as it does for song 2000 further down.
    EXPECT_FALSE(favorites->isFavorite(1000));

    log.clear();
    favorites->setFavorite(1000, true);
    // The miss of isFavorite is remembered: no second read of the row.
    EXPECT_EQ(log.statements(), (Rows{"INSERT OR REPLACE INTO favorite_music VALUES(1000,'1')"}));
    log.clear();
    EXPECT_TRUE(favorites->isFavorite(1000));
    EXPECT_TRUE(log.statements().empty());  // answered from the cache
    EXPECT_EQ(query(device.playerPath(), "SELECT * FROM favorite_music"), Rows{"1000|1"});

    log.clear();
    // Marks differ here from the settings of PrivateKVS, which skip the write when the value is
    // unchanged.
    favorites->setFavorite(1000, true);   // unchanged, still written
    favorites->setFavorite(2000, false);  // a song that never had a row
    EXPECT_EQ(log.statements(), (Rows{"INSERT OR REPLACE INTO favorite_music VALUES(1000,'1')",
                                      "SELECT * FROM favorite_music WHERE id = 2000",
                                      "INSERT OR REPLACE INTO favorite_music VALUES(2000,'0')"}));
    EXPECT_EQ(query(device.playerPath(), "SELECT * FROM favorite_music ORDER BY id"),
              (Rows{"1000|1", "2000|0"}));
}

// The copy is taken before the mark is set, so it can see the change only if the mark is looked up
// by song id and not held in the record. A record built later from the same id agrees for the same
// reason.
TEST(PlayerTablesTest, EveryCopyOfASongRecordSharesTheFavouriteMark) {
    playertest::PlayerDevice device;
    MusicData one(vexelLib::DataRow{{"id", "1230"}});
    MusicData other = one;
    EXPECT_FALSE(other.isFavorite());
    one.setFavorite(true);
    EXPECT_TRUE(other.isFavorite());
    EXPECT_TRUE(MusicData(vexelLib::DataRow{{"id", "1230"}}).isFavorite());
    other.setFavorite(false);
    EXPECT_FALSE(one.isFavorite());
    EXPECT_EQ(query(device.playerPath(), "SELECT * FROM favorite_music"), Rows{"1230|0"});
}

TEST(PlayerTablesTest, AChartUnlockedBeforeItWasPlayedGetsAZeroRow) {
    datatest::StatementLog log;
    playertest::PlayerDevice device;
    ASSERT_TRUE(device.writeSeed(datatest::seedSql()));
    PrivateScore* scores = PrivateScore::getInstance();
    ScoreData record = scores->get(1234);
    EXPECT_EQ(record.score, 0);
    EXPECT_EQ(record.state, 0);
    EXPECT_FALSE(record.unlocked);

    log.clear();
    // The tuple takes its primary key from note_id, so the id is set by hand before the write; at
    // the default of 0 the row would be stored under key 0.
    record.note_id = 1234;
    record.unlocked = true;
    // One INSERT and no SELECT: the get above has already settled that the row is missing.
    EXPECT_TRUE(writeThrough(*scores, record));
    EXPECT_EQ(log.statements(), Rows{"INSERT OR REPLACE INTO score VALUES(1234,0,0,0,0,0,1)"});
    EXPECT_EQ(query(device.playerPath(), "SELECT * FROM score"), Rows{"1234|0|0|0|0|0|1"});
    EXPECT_TRUE(scores->getFromCache(1234)->unlocked);

    // The new start discards the cached record, so the flag can only come from the file.
    device.start();
    EXPECT_TRUE(PrivateScore::getInstance()->get(1234).unlocked);
}

// The cache is changed first: when the statement fails the value still holds for the run.
TEST(PlayerTablesTest, AFailedWriteLeavesTheCachedValueForTheRun) {
    playertest::PlayerDevice device;
    PrivateCourseScore* courses = PrivateCourseScore::getInstance();
    // The instance has to exist first, because getInstance creates the table when it is missing.
    // Dropped behind its back, the table makes the next write fail while the cache lives on.
    ASSERT_TRUE(
        vexelLib::DataManager::getPrivateDataManager()->executeQuery("DROP TABLE course_score"));
    CourseScoreData record = courses->get(3);
    record.course_id = 3;
    record.achievement = 92;
    EXPECT_FALSE(writeThrough(*courses, record));
    EXPECT_EQ(courses->get(3).achievement, 92);
    // The new start creates the table again, empty, so the value kept only in memory is gone and
    // the default returns.
    device.start();
    EXPECT_EQ(PrivateCourseScore::getInstance()->get(3).achievement, 0);
}
