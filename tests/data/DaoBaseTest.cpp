/*
 * Checks a table cache that loads its rows when it is constructed and afterwards serves records
 * from memory. Each test starts on a database newly seeded by the fixture, then looks up, inserts,
 * clears or reloads and compares the cached ids in order. Where it matters whether the database
 * was asked, a statement log is started before the table is built and cleared just before the
 * lookups under test. A miss leaves a record built from an empty row, so several checks expect one
 * extra record at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/DaoBase.h"
#include "data/tables/MasterMusic.h"
#include "library/Utility.h"
#include "tests/data/DataTestSupport.h"

using vexelLib::DaoBase;
using vexelLib::DataManager;
using vexelLib::DataRow;

namespace {

// Built from an empty row it has id 0 and an empty name, which is how the tests recognize a miss.
// Its key is the id as text, so the records of different misses share the key of id 0.
struct Item : vexelLib::BaseData {
    Item() = default;
    explicit Item(const DataRow& row) : id(_int(row, "id")), name(_text(row, "name")) {}
    Item(int id, std::string name) : id(id), name(std::move(name)) {}
    std::string getPrimaryKey() const override { return vexelLib::Utility::toString<int>(id); }
    int id = 0;
    std::string name;
};

struct Setting : vexelLib::BaseData {
    Setting() = default;
    explicit Setting(const DataRow& row) : id(_text(row, "id")), value(_int(row, "value")) {}
    std::string getPrimaryKey() const override { return id; }
    std::string id;
    int value = 0;
};

// Keeps the cache's own order, so comparing the result checks positions as well as content.
std::vector<int> idsOf(const std::vector<Item>& items) {
    std::vector<int> ids;
    for (const Item& item : items) ids.push_back(item.id);
    return ids;
}

class DaoBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows go in as 30, 10, 20, but SQLite stores them by their INTEGER PRIMARY KEY, so a
        // plain SELECT gives 10, 20, 30.
        ASSERT_TRUE(
            device.writeSeed("CREATE TABLE item(id INTEGER PRIMARY KEY, name TEXT);"
                             "INSERT INTO item VALUES(30,'c'),(10,'a'),(20,'b');"
                             "CREATE TABLE kvs(id TEXT PRIMARY KEY, value INTEGER);"
                             "INSERT INTO kvs VALUES('coin',5);"));
    }
    DataManager& player() { return *DataManager::getPrivateDataManager(); }
    datatest::Device device;
};

TEST_F(DaoBaseTest, FillsInRowOrderAndAnswersFromMemory) {
    // Must exist before the table, whose constructor already issues the SELECT.
    datatest::StatementLog log;
    DaoBase<Item, int> table(player(), "item", "id");
    EXPECT_TRUE(log.contains("SELECT * FROM item"));
    log.clear();
    EXPECT_EQ(idsOf(table.getAll()), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(table.get(20).name, "b");
    ASSERT_NE(table.getFromCache(30), nullptr);
    EXPECT_EQ(table.getFromCache(30)->name, "c");
    EXPECT_EQ(table.getFromCache(40), nullptr);
    EXPECT_TRUE(log.statements().empty());
}

TEST_F(DaoBaseTest, InsertCacheReplacesInPlaceOrAppends) {
    DaoBase<Item, int> table(player(), "item", "id");
    table.insertCache(Item(20, "changed"));
    EXPECT_EQ(idsOf(table.getAll()), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(table.get(20).name, "changed");
    // A key not yet cached goes to the end even when it is the smallest: the order is not sorted
    // again.
    table.insertCache(Item(5, "new"));
    EXPECT_EQ(idsOf(table.getAll()), (std::vector<int>{10, 20, 30, 5}));
    // The database is not touched by the cache.
    EXPECT_EQ(player().get("item", 20, "id").at("name"), "b");
}

// A table read whole knows every key it lacks has no row: a miss asks the database nothing.
TEST_F(DaoBaseTest, ATableReadWholeAnswersAMissWithoutARead) {
    datatest::StatementLog log;
    DaoBase<Item, int> table(player(), "item", "id");
    EXPECT_TRUE(table.isReadWhole());
    // Stored by plain SQL, so the cache doesn't learn of it. That get(40) still gives id 0 shows
    // that the row was not looked up.
    player().executeQuery("INSERT INTO item VALUES(40,'behind the cache')");
    log.clear();
    EXPECT_EQ(table.get(40).id, 0);
    // This second miss makes another record of id 0, which replaces the first, so the list below
    // ends in a single 0.
    EXPECT_EQ(table.find(41).id, 0);
    EXPECT_TRUE(log.statements().empty());
    // The miss caches the empty row's record under its own key, as a read without a row does.
    EXPECT_EQ(idsOf(table.getAll()), (std::vector<int>{10, 20, 30, 0}));
}

TEST_F(DaoBaseTest, AfterCacheClearAMissReadsTheRowAndCachesIt) {
    datatest::StatementLog log;
    DaoBase<Item, int> table(player(), "item", "id");
    table.cacheClear();
    EXPECT_FALSE(table.isReadWhole());
    // Putting all three rows back by hand does not make the table count as read whole, so key 40
    // still has to be looked up.
    table.insertCache(Item(10, "a"));
    table.insertCache(Item(20, "b"));
    table.insertCache(Item(30, "c"));
    player().executeQuery("INSERT INTO item VALUES(40,'behind the cache')");
    log.clear();
    EXPECT_EQ(table.get(40).name, "behind the cache");
    EXPECT_EQ(log.statements(), std::vector<std::string>{"SELECT * FROM item WHERE id = 40"});
    log.clear();
    EXPECT_EQ(table.get(40).name, "behind the cache");
    EXPECT_TRUE(log.statements().empty());
    EXPECT_EQ(idsOf(table.getAll()), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(DaoBaseTest, AMissWithoutARowCachesOneRecordOfIdZero) {
    ASSERT_TRUE(
        device.writeMaster("CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO music VALUES(10,'a'),(20,'b');"));
    murex::MasterMusic* music = murex::MasterMusic::getInstance();
    EXPECT_EQ(music->get(999).id, 0);
    EXPECT_EQ(music->get(998).id, 0);
    std::vector<murex::MusicData> all = music->getAll();
    // Two rows plus one record of id 0 shared by the misses of 999 and 998.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].id, 0);
    EXPECT_TRUE(all[2].level_list.empty());
}

TEST_F(DaoBaseTest, AMissWithoutARowIsRememberedUntilThatKeyIsWritten) {
    datatest::StatementLog log;
    DaoBase<Item, int> table(player(), "item", "id");
    table.cacheClear();  // no longer read whole: misses read rows
    log.clear();
    EXPECT_EQ(table.get(50).id, 0);
    // The cached record has id 0 and can't answer for 50, so the missing key itself is remembered:
    // two calls, one statement.
    EXPECT_EQ(table.get(50).name, "");
    EXPECT_EQ(log.statements(), std::vector<std::string>{"SELECT * FROM item WHERE id = 50"});
    log.clear();

    // A writer caches its record first: the key is then known at once.
    table.insertCache(Item(50, "written"));
    EXPECT_EQ(table.get(50).name, "written");
    EXPECT_TRUE(log.statements().empty());

    // Reloading forgets what was missing: a row stored meanwhile is read.
    EXPECT_EQ(table.get(60).id, 0);
    player().executeQuery("INSERT INTO item VALUES(60,'stored')");
    // The remembered miss wins over the row just stored, until the reload below.
    EXPECT_EQ(table.get(60).id, 0);
    table.createCache();
    log.clear();
    EXPECT_EQ(table.get(60).name, "stored");
    EXPECT_TRUE(log.statements().empty()) << "createCache read the whole table";
    EXPECT_EQ(table.get(70).id, 0);
    EXPECT_TRUE(log.statements().empty()) << "the table was read whole again";
    table.cacheClear();
    log.clear();
    // Clearing drops the remembered miss and the read-whole state together, so 70 is asked for
    // again.
    EXPECT_EQ(table.get(70).id, 0);
    EXPECT_EQ(log.statements(), std::vector<std::string>{"SELECT * FROM item WHERE id = 70"});
}

TEST_F(DaoBaseTest, TextKeysCompareExactly) {
    DaoBase<Setting, std::string> table(player(), "kvs", "id");
    EXPECT_EQ(table.get("coin").value, 5);
    EXPECT_EQ(table.getFromCache("coin "), nullptr);
    Setting missing = table.get("coin ");
    EXPECT_EQ(missing.id, "");
    EXPECT_EQ(table.getAll().size(), 2u);  // "coin" and the empty-key record of the miss
}

TEST_F(DaoBaseTest, AMissingTableLeavesAnEmptyCache) {
    DaoBase<Item, int> table(player(), "no_such_table", "id");
    EXPECT_FALSE(table.isReadWhole()) << "a failed read knows nothing of missing keys";
    EXPECT_TRUE(table.getAll().empty());
    EXPECT_EQ(table.get(10).id, 0);
    // The reload fails again and also drops whatever the miss of 10 cached.
    table.createCache();
    EXPECT_TRUE(table.getAll().empty());
    table.cacheClear();
    // Key 0 is the one a miss's empty record would carry.
    EXPECT_EQ(table.getFromCache(0), nullptr);
}

// Reads answer from the cache in place; a shared record outlives a reload of the table.
TEST_F(DaoBaseTest, FoundAndSharedRecordsAreTheCachedOnes) {
    DaoBase<Item, int> table(player(), "item", "id");
    const Item& found = table.find(20);
    EXPECT_EQ(&found, table.getFromCache(20));
    EXPECT_EQ(&table.records()[1], &found);
    std::shared_ptr<const Item> shared = table.share(found);
    // A thousand appends would force a plain vector of records to reallocate and leave the
    // reference dangling.
    for (int id = 100; id < 1100; ++id) table.insertCache(Item(id, "more"));  // appends
    EXPECT_EQ(&found, table.getFromCache(20)) << "appending moves no record";
    // Replacing writes into the existing record, so the holder of the shared pointer sees the new
    // name.
    table.insertCache(Item(20, "changed"));
    EXPECT_EQ(shared->name, "changed");
    table.createCache();
    EXPECT_EQ(shared->name, "changed") << "the holder keeps the record it shared";
    // The reload takes "b" from the database, where insertCache never stored "changed".
    EXPECT_EQ(table.get(20).name, "b");
    EXPECT_NE(shared.get(), table.getFromCache(20));
}

}  // namespace
