// The player database's check, restore and backup sequence over consecutive starts.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "data/DataManager.h"
#include "data/UserData.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/data/DataTestSupport.h"

using vexelLib::DataManager;

namespace {

enum class File { NONE, EMPTY, SEED, GOOD, OTHER, GARBAGE, TRUNCATED, DAMAGED };

const char* nameOf(File file) {
    switch (file) {
        case File::NONE:
            return "none";
        case File::EMPTY:
            return "empty";
        case File::SEED:
            return "seed";
        case File::GOOD:
            return "good";
        case File::OTHER:
            return "other";
        case File::GARBAGE:
            return "garbage";
        case File::TRUNCATED:
            return "truncated";
        case File::DAMAGED:
            return "damaged";
    }
    return "?";
}

// A player database of many pages holding the given coins.
std::string playerSql(int coin) {
    return datatest::seedSql() + "INSERT INTO kvs VALUES('coin'," + std::to_string(coin) +
           ");"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
           "INSERT INTO score SELECT i, i * 100, 0, i, 0, 2, 1 FROM n;";
}

// The bytes of each kind of file, made once per test in a folder of its own.
class Files {
public:
    Files() {
        make(File::GOOD, playerSql(111));
        make(File::OTHER, playerSql(222));
        make(File::SEED, datatest::seedSql());
        std::string good = bytes(File::GOOD);
        _truncated = good.substr(0, good.size() / 2);
        _garbage.clear();
        for (int i = 0; i < 1024; ++i) _garbage += "garbage!";
        // An index whose schema entry is gone: the pragma still runs, but its pages are
        // never used, so it reports rows of errors.
        make(File::DAMAGED, playerSql(333) +
                                "CREATE INDEX score_by_score ON score(score);"
                                "PRAGMA writable_schema=ON;"
                                "DELETE FROM sqlite_master WHERE name='score_by_score';"
                                "PRAGMA writable_schema=OFF;");
    }

    std::string bytes(File file) const {
        switch (file) {
            case File::NONE:
            case File::EMPTY:
                return "";
            case File::GARBAGE:
                return _garbage;
            case File::TRUNCATED:
                return _truncated;
            default:
                return datatest::readBytes(path(file));
        }
    }

    // The hot journal of an interrupted transaction on another database with the same
    // page size: rolled into a restored file, it would overwrite its pages.
    std::string strangerJournal() const {
        const std::string stranger = _dir.path() + "stranger.db";
        datatest::runSql(
            "CREATE TABLE junk(a);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO junk SELECT randomblob(100) FROM n;",
            stranger);
        sqlite3* db = nullptr;
        sqlite3_open(stranger.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size=2; BEGIN; CREATE TABLE more(b);"
                     "UPDATE junk SET a = randomblob(100);",
                     nullptr, nullptr, nullptr);
        std::string journal = datatest::readBytes(stranger + "-journal");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return journal;
    }

private:
    std::string path(File file) const { return _dir.path() + nameOf(file) + ".db"; }
    void make(File file, const std::string& sql) {
        if (!datatest::runSql(sql, path(file))) ADD_FAILURE() << "fixture " << nameOf(file);
    }

    datatest::TempDir _dir;
    std::string _truncated;
    std::string _garbage;
};

int storedCounter() {
    return engine::UserDefault::getInstance()->getInt(murex::DB_OPEN_FAILED_COUNT_KEY, -1);
}

// The coins of the player database as this run reads them; -1 when it reads nothing.
int coinsOfThisRun() {
    vexelLib::DataRow row =
        DataManager::getPrivateDataManager()->get("kvs", std::string("coin"), "id");
    return row.empty() ? -1 : std::stoi(row["value"]);
}

struct StartCase {
    const char* name;
    File dataBefore, backupBefore;
    int counterBefore;
    File dataAfter, backupAfter;
    int counterAfter;
    int coins;  // read by this run; -1: the run goes on without player data
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class DataManagerStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(DataManagerStartTest, OneStart) {
    const StartCase& c = GetParam();
    Files files;
    datatest::Device device;
    datatest::writeBytes(device.package("data.db"), files.bytes(File::SEED));
    if (c.dataBefore != File::NONE) {
        datatest::writeBytes(device.writable("data.db"), files.bytes(c.dataBefore));
    }
    if (c.backupBefore != File::NONE) {
        datatest::writeBytes(device.writable("data.backup"), files.bytes(c.backupBefore));
    }
    engine::UserDefault::getInstance()->setInt(murex::DB_OPEN_FAILED_COUNT_KEY, c.counterBefore);

    device.start();
    DataManager::getPrivateDataManager()->open();

    EXPECT_EQ(coinsOfThisRun(), c.coins);
    EXPECT_EQ(storedCounter(), c.counterAfter);
    EXPECT_TRUE(datatest::readBytes(device.writable("data.db")) == files.bytes(c.dataAfter))
        << "data.db is not " << nameOf(c.dataAfter);
    EXPECT_EQ(datatest::exists(device.writable("data.backup")), c.backupAfter != File::NONE);
    EXPECT_TRUE(datatest::readBytes(device.writable("data.backup")) == files.bytes(c.backupAfter))
        << "data.backup is not " << nameOf(c.backupAfter);
    EXPECT_FALSE(datatest::exists(device.writable("data.db-journal")));
    // Only the databases and the preference store: no temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(device.writablePath())) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "data.db" || name == "data.backup" || name == "preferences.json")
            << name;
    }
}

const StartCase START_CASES[] = {
    // name, data.db, backup, counter -> data.db, backup, counter, coins
    {"FirstStartSeedsAndBacksUp", File::NONE, File::NONE, 0, File::SEED, File::SEED, 0, -1},
    {"SoundWithBackup", File::GOOD, File::OTHER, 1, File::GOOD, File::GOOD, 0, 111},
    {"SoundWithoutBackup", File::GOOD, File::NONE, 0, File::GOOD, File::GOOD, 0, 111},
    {"GarbageFirstFailedStart", File::GARBAGE, File::OTHER, 0, File::GARBAGE, File::OTHER, 1, -1},
    {"GarbageSecondFailedStartRestores", File::GARBAGE, File::OTHER, 1, File::OTHER, File::OTHER, 0,
     222},
    {"TruncatedFirstFailedStart", File::TRUNCATED, File::OTHER, 0, File::TRUNCATED, File::OTHER, 1,
     -1},
    {"TruncatedSecondFailedStartRestores", File::TRUNCATED, File::OTHER, 1, File::OTHER,
     File::OTHER, 0, 222},
    {"DamagedButRunsThePragmaNeverReplacesTheBackup", File::DAMAGED, File::OTHER, 0, File::DAMAGED,
     File::OTHER, 1, -1},
    {"DamagedButRunsThePragmaRestores", File::DAMAGED, File::OTHER, 1, File::OTHER, File::OTHER, 0,
     222},
    {"GarbageWithoutBackupIsAcceptedUnchecked", File::GARBAGE, File::NONE, 0, File::GARBAGE,
     File::NONE, 0, -1},
    // SQLite would take a file of no bytes for a sound empty database: it counts as damaged.
    {"EmptyFirstFailedStart", File::EMPTY, File::OTHER, 0, File::EMPTY, File::OTHER, 1, -1},
    {"EmptySecondFailedStartRestores", File::EMPTY, File::OTHER, 1, File::OTHER, File::OTHER, 0,
     222},
    {"DamagedWithoutBackupIsNeverBackedUp", File::DAMAGED, File::NONE, 0, File::DAMAGED, File::NONE,
     0, 333},
};

INSTANTIATE_TEST_SUITE_P(Starts, DataManagerStartTest, ::testing::ValuesIn(START_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal left beside the damaged file (here: one that another connection's lock kept
// from being rolled into it) must not be rolled into the restored file.
TEST(DataManagerRestoreTest, RestoreDropsTheDamagedFilesStaleJournal) {
    Files files;
    datatest::Device device;
    datatest::writeBytes(device.package("data.db"), files.bytes(File::SEED));
    datatest::writeBytes(device.writable("data.db"), files.bytes(File::DAMAGED));
    datatest::writeBytes(device.writable("data.backup"), files.bytes(File::OTHER));
    engine::UserDefault::getInstance()->setInt(murex::DB_OPEN_FAILED_COUNT_KEY, 1);
    device.start();

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(device.writable("data.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string journal = files.strangerJournal();
    ASSERT_GT(journal.size(), 4096u);
    datatest::writeBytes(device.writable("data.db-journal"), journal);

    DataManager::getPrivateDataManager()->open();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(storedCounter(), 0);
    EXPECT_FALSE(datatest::exists(device.writable("data.db-journal")));
    EXPECT_EQ(coinsOfThisRun(), 222);
    EXPECT_TRUE(DataManager::getPrivateDataManager()->isValid());
    EXPECT_TRUE(datatest::readBytes(device.writable("data.db")) == files.bytes(File::OTHER));
}

TEST(DataManagerStartSequenceTest, TwoDamagedStartsRestoreAndTheThirdIsSound) {
    Files files;
    datatest::Device device;
    datatest::writeBytes(device.package("data.db"), files.bytes(File::SEED));
    datatest::writeBytes(device.writable("data.db"), files.bytes(File::GOOD));

    device.start();
    EXPECT_EQ(coinsOfThisRun(), 111);
    EXPECT_TRUE(datatest::readBytes(device.writable("data.backup")) == files.bytes(File::GOOD));

    datatest::writeBytes(device.writable("data.db"), files.bytes(File::GARBAGE));
    device.start();
    EXPECT_EQ(coinsOfThisRun(), -1);
    EXPECT_EQ(storedCounter(), 1);

    device.start();
    EXPECT_EQ(coinsOfThisRun(), 111);
    EXPECT_EQ(storedCounter(), 0);

    device.start();
    EXPECT_EQ(coinsOfThisRun(), 111);
    EXPECT_EQ(storedCounter(), 0);
    EXPECT_TRUE(datatest::readBytes(device.writable("data.db")) == files.bytes(File::GOOD));
    EXPECT_TRUE(datatest::readBytes(device.writable("data.backup")) == files.bytes(File::GOOD));
}

}  // namespace
