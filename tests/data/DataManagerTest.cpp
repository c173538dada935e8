/*
 * Runs the data manager against real SQLite files in a temporary device folder. The fixture puts a
 * small seed database in the package folder, and tests reach the player database through the
 * shared accessor or by constructing a manager on a file name. Outcomes are judged by the rows
 * returned, the bytes on disk, the manager's state and the statement texts SQLite traces. A trace
 * attaches only to connections opened while a log lives, so tests that inspect statements create
 * the log before anything opens the database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/UserData.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/data/DataTestSupport.h"

using vexelLib::DataManager;
using vexelLib::DataRow;
using vexelLib::DataRows;

namespace {

// The doubled quote in 'it''s' stores the key it's. The column's INTEGER affinity turns '1500'
// into the number 1500, and the NULL in row 10011 is there for the null-cell check.
const char* KVS_SQL =
    "CREATE TABLE kvs(id TEXT PRIMARY KEY,value INTEGER);"
    "INSERT INTO kvs VALUES('coin','1500'),('it''s','7');"
    "CREATE TABLE note(id INTEGER PRIMARY KEY, data TEXT);"
    "INSERT INTO note VALUES(10010,'{}'),(10011,NULL);";

class DataManagerTest : public ::testing::Test {
protected:
    // The device member already exists when this runs, so the seed is in the package folder before
    // a test first asks for a manager. A failed ASSERT here skips the test body.
    void SetUp() override { ASSERT_TRUE(device.writeSeed(KVS_SQL)); }
    // Asked again on each call instead of cached, because the accessor can hand out a different
    // manager once the file is gone.
    DataManager* player() { return DataManager::getPrivateDataManager(); }
    datatest::Device device;
};

// The cases share one connection and run in order: t is created before it is deleted from, since a
// statement that fails to compile is never traced, and each begin is ended by a rollback or commit
// before the next.
TEST_F(DataManagerTest, StatementsHaveTheirFixedTexts) {
    datatest::StatementLog log;
    const struct {
        std::function<void(DataManager&)> call;
        const char* statement;
    } cases[] = {
        {[](DataManager& m) { m.get("note", 12345, "id"); }, "SELECT * FROM note WHERE id = 12345"},
        {[](DataManager& m) { m.get("note", -3, "id"); }, "SELECT * FROM note WHERE id = -3"},
        {[](DataManager& m) { m.get("kvs", std::string("coin"), "id"); },
         "SELECT * FROM kvs WHERE id = 'coin'"},
        {[](DataManager& m) { m.getAll("kvs"); }, "SELECT * FROM kvs"},
        {[](DataManager& m) { m.insertOrUpdate("kvs", "('coin','20')"); },
         "INSERT OR REPLACE INTO kvs VALUES('coin','20')"},
        {[](DataManager& m) { m.executeQuery("CREATE TABLE IF NOT EXISTS t(a)"); },
         "CREATE TABLE IF NOT EXISTS t(a)"},
        {[](DataManager& m) { m.deleteAll("t"); }, "DELETE FROM t"},
        {[](DataManager& m) { m.beginTransaction(); }, "begin transaction;"},
        {[](DataManager& m) { m.rollback(); }, "rollback;"},
        {[](DataManager& m) { m.beginTransaction(); }, "begin transaction;"},
        {[](DataManager& m) { m.commit(); }, "commit;"},
        {[](DataManager& m) { m.isValid(); }, "pragma integrity_check"},
    };
    // Opening up front keeps any statements of the open itself out of the first case; the clear()
    // in the loop drops them.
    player()->open();
    for (const auto& c : cases) {
        log.clear();
        c.call(*player());
        // Fatal on purpose: front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(log.statements().empty()) << c.statement;
        // The check of the player database goes on to read its schema.
        EXPECT_EQ(log.statements().front(), c.statement);
    }
}

TEST_F(DataManagerTest, ReadsGiveRowsOfTextAndEmptyRowsForMisses) {
    // The value is stored as an integer but comes back as the text "1500", like every cell of a
    // DataRow.
    EXPECT_EQ(player()->get("kvs", std::string("coin"), "id"),
              (DataRow{{"id", "coin"}, {"value", "1500"}}));
    EXPECT_TRUE(player()->get("note", 12345, "id").empty());
    // The trailing blank makes this a different key, because SQLite compares text byte by byte by
    // default.
    EXPECT_TRUE(player()->get("kvs", std::string("coin "), "id").empty());
    // A NULL cell reads as the empty text.
    EXPECT_EQ(player()->get("note", 10011, "id"), (DataRow{{"id", "10011"}, {"data", ""}}));
    EXPECT_EQ(player()->getAll("note").size(), 2u);
    // The later of two result columns of one name wins.
    EXPECT_EQ(player()->select("SELECT 1 AS id, 'x' AS name, 2 AS id"),
              (DataRows{{{"id", "2"}, {"name", "x"}}}));
    // The second argument fills the ? placeholder, so the key needs no quoting.
    EXPECT_EQ(player()->select("SELECT value FROM kvs WHERE id = ?", {"coin"}),
              (DataRows{{{"value", "1500"}}}));
}

// Quotes inside a key are doubled. The key x' OR '1'='1 becomes 'x'' OR ''1''=''1', one literal
// that matches no id; without the doubling, the OR would be read as SQL and select the whole
// table.
TEST_F(DataManagerTest, TextKeysAreWrittenAsSafeLiterals) {
    datatest::StatementLog log;
    EXPECT_EQ(player()->get("kvs", std::string("it's"), "id").at("value"), "7");
    EXPECT_TRUE(log.contains("SELECT * FROM kvs WHERE id = 'it''s'"));
    EXPECT_TRUE(player()->get("kvs", std::string("x' OR '1'='1"), "id").empty());
}

// Reads report failure as no rows and writes as false, so an empty result alone can't tell a
// missing table from an empty one. The closing checks show that the same connection still reads
// both seeded rows.
TEST_F(DataManagerTest, FailingStatementsGiveEmptyResultsAndLeaveTheConnectionUsable) {
    EXPECT_TRUE(player()->select("SELECT * FROM no_such_table").empty());
    EXPECT_TRUE(player()->getAll("no_such_table").empty());
    EXPECT_FALSE(player()->executeQuery("NOT SQL AT ALL"));
    EXPECT_FALSE(player()->insertOrUpdate("no_such_table", "(1)"));
    EXPECT_TRUE(player()->isOpened());
    EXPECT_EQ(player()->getAll("kvs").size(), 2u);
}

TEST_F(DataManagerTest, ManagersOpenLazilyAtTheirFirstStatement) {
    DataManager* manager = player();
    EXPECT_FALSE(manager->isOpened());
    // The path is known before any connection exists.
    EXPECT_EQ(manager->getPath(), device.writable("data.db"));
    manager->getAll("kvs");
    EXPECT_TRUE(manager->isOpened());
    manager->close();
    EXPECT_FALSE(manager->isOpened());
    EXPECT_EQ(manager->getAll("kvs").size(), 2u);  // the next statement opens again
}

// The copy is made by the constructor, with no statement run, so the bytes can be compared before
// SQLite touches the file.
TEST_F(DataManagerTest, SeedingCopiesThePackageCopyByteForByte) {
    EXPECT_FALSE(datatest::exists(device.writable("data.db")));
    DataManager manager("data.db");
    EXPECT_EQ(datatest::readBytes(device.writable("data.db")),
              datatest::readBytes(device.package("data.db")));
    // A second construction keeps the player's file.
    datatest::runSql("INSERT INTO kvs VALUES('played','1')", device.writable("data.db"));
    // Read after runSql has closed its own connection, so the snapshot includes the added row.
    // Seeding again would lose that row and change the bytes.
    std::string played = datatest::readBytes(device.writable("data.db"));
    DataManager again("data.db");
    EXPECT_EQ(datatest::readBytes(device.writable("data.db")), played);
}

TEST_F(DataManagerTest, WithoutAPackageCopyTheFirstOpenMakesAnEmptyDatabase) {
    // SetUp has already written the seed, so it has to be taken away again here.
    std::filesystem::remove(device.package("data.db"));
    DataManager manager("data.db");
    // Constructing the manager makes no file; the first statement does, through the open it
    // triggers.
    EXPECT_FALSE(manager.isFileExist());
    EXPECT_TRUE(
        manager.executeQuery("CREATE TABLE IF NOT EXISTS kvs(id TEXT PRIMARY KEY,value INTEGER)"));
    EXPECT_TRUE(manager.isFileExist());
}

TEST_F(DataManagerTest, AFailedOpenLeavesAFailedStateWithoutRetrying) {
    // A folder where the database file should be: no connection can be made.
    std::filesystem::create_directories(device.writable("data.db"));
    // Starts at 1 so that the 0 expected later can't be an untouched value; the -1 default there
    // would reveal a missing key.
    engine::UserDefault::getInstance()->setInt(murex::DB_OPEN_FAILED_COUNT_KEY, 1);
    datatest::writeBytes(device.writable("data.backup"), "previous backup");
    DataManager manager("data.db");
    datatest::StatementLog log;

    // A true result doesn't mean there is a connection: isOpened() and isFailed() tell the
    // outcome.
    EXPECT_TRUE(manager.open());
    EXPECT_FALSE(manager.isOpened());
    EXPECT_TRUE(manager.isFailed());
    EXPECT_FALSE(manager.isValid());
    EXPECT_TRUE(manager.getAll("kvs").empty());
    EXPECT_FALSE(manager.executeQuery("CREATE TABLE t(a)"));
    // The log was alive before the open, so its being empty shows that the failed manager answered
    // each call without running a statement.
    EXPECT_TRUE(log.statements().empty());
    EXPECT_EQ(engine::UserDefault::getInstance()->getInt(murex::DB_OPEN_FAILED_COUNT_KEY, -1), 0);
    EXPECT_EQ(datatest::readBytes(device.writable("data.backup")), "previous backup");

    // close() leaves the failed state; once the obstacle is gone the next statement opens.
    // While a backup exists, the empty database made in its place is no player database.
    std::filesystem::remove(device.writable("data.db"));
    manager.close();
    // The obstacle is gone, but data.backup still exists, so the newly made empty database is
    // refused and the manager fails again.
    EXPECT_FALSE(manager.executeQuery("CREATE TABLE t(a)"));
    EXPECT_TRUE(manager.isFailed());
    EXPECT_EQ(datatest::readBytes(device.writable("data.backup")), "previous backup");
    // Both files have to go: the empty database left by the refused open, and the backup that
    // caused the refusal.
    std::filesystem::remove(device.writable("data.db"));
    std::filesystem::remove(device.writable("data.backup"));
    manager.close();
    EXPECT_TRUE(manager.executeQuery("CREATE TABLE t(a)"));
    EXPECT_FALSE(manager.isFailed());
}

// No master database is written for this device, so the path is empty and lookups give empty
// results instead of an error.
TEST_F(DataManagerTest, MissingMasterReadsAsEmptyTables) {
    DataManager* master = DataManager::getMasterDataManager();
    EXPECT_EQ(master->getPath(), "");
    EXPECT_FALSE(master->isFileExist());
    EXPECT_TRUE(master->getAll("music").empty());
    EXPECT_TRUE(master->get("music", 1000, "id").empty());
}

// The limits are inclusive: a master exactly at both maxima passes, and one song or one chart more
// fails. The failing cases hold the other count at 10, so only one limit is tested at a time.
TEST_F(DataManagerTest, AMasterBeyondTheCatalogueBoundsFailsItsCheck) {
    const struct {
        int songs, charts;
        bool valid;
    } cases[] = {
        {DataManager::MAX_MASTER_SONGS, DataManager::MAX_MASTER_CHARTS, true},
        {DataManager::MAX_MASTER_SONGS + 1, 10, false},
        {10, DataManager::MAX_MASTER_CHARTS + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.songs) + " songs, " + std::to_string(c.charts) + " charts");
        // Without this the second round's CREATE TABLE would fail on the tables of the first. In
        // the first round there is nothing to remove, which is no error.
        std::filesystem::remove(device.package("master.db"));
        // Each recursive query counts from 1 to the wanted number and inserts one row per step,
        // with song ids 10, 20, 30 and so on.
        ASSERT_TRUE(device.writeMaster(
            "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT);"
            "CREATE TABLE note(id INTEGER PRIMARY KEY, data TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(c.songs) +
            ") INSERT INTO music SELECT i * 10, 'song' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(c.charts) + ") INSERT INTO note SELECT i, '{}' FROM n;"));
        // Drops the manager of the previous round, so the accessor looks at the new file.
        device.start();
        EXPECT_EQ(DataManager::getMasterDataManager()->isValid(), c.valid);
    }
}

TEST_F(DataManagerTest, AMasterWhoseFileHasGoneIsReplacedAndTheOldOneStaysUsable) {
    // The asset update's copy ahead of the package copy.
    const std::string storage = device.writable("tessaroll.manifest/");
    std::filesystem::create_directories(storage);
    ASSERT_TRUE(
        datatest::runSql("CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT);"
                         "INSERT INTO music VALUES(1000,'updated')",
                         storage + "master.db"));
    ASSERT_TRUE(
        device.writeMaster("CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO music VALUES(1000,'packaged')"));
    engine::FileUtils::getInstance()->addSearchPath(storage, true);

    DataManager* first = DataManager::getMasterDataManager();
    EXPECT_EQ(first->getPath(), storage + "master.db");
    EXPECT_EQ(first->get("music", 1000, "id").at("name"), "updated");
    // While the file is there, repeated calls give the same manager.
    EXPECT_EQ(DataManager::getMasterDataManager(), first);

    engine::FileUtils::getInstance()->removeDirectory(storage);
    DataManager* second = DataManager::getMasterDataManager();
    // The comparison means something only because the first manager is still alive; a freed one's
    // address could be used again.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getPath(), device.package("master.db"));
    EXPECT_EQ(second->get("music", 1000, "id").at("name"), "packaged");
    // The replaced manager is closed but alive: a table holding it can still ask.
    EXPECT_FALSE(first->isOpened());
    // It finds no rows, as its own file is gone, and doesn't switch to the package copy.
    EXPECT_TRUE(first->get("music", 1000, "id").empty());
}

TEST_F(DataManagerTest, RemoveFileClosesAndDeletes) {
    DataManager* manager = player();
    manager->getAll("kvs");
    manager->removeFile();
    EXPECT_FALSE(manager->isOpened());
    // Checked before the accessor is called again, since that call would put a seeded file back at
    // the same path.
    EXPECT_FALSE(manager->isFileExist());
    // The accessor notices and seeds a new file.
    DataManager* fresh = player();
    EXPECT_NE(fresh, manager);
    EXPECT_TRUE(fresh->isFileExist());
}

}  // namespace
