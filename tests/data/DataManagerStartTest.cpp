// The player database's check, restore and backup sequence over consecutive starts.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/DataManager.h"
#include "data/UserData.h"
#include "library/HostClasses.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/jni/JavaSide.h"
#include "tests/data/DataTestSupport.h"

using vexelLib::DataManager;

namespace {

enum class File {
    NONE,
    EMPTY,
    SEED,
    GOOD,
    OTHER,
    GARBAGE,
    TRUNCATED,
    DAMAGED,
    EMPTY_SCHEMA,  // a sound SQLite file without any table
    FOREIGN,       // another application's database
    NO_UNLOCKED,   // "score" short of its column "unlocked"
    NO_VALUE,      // "kvs" short of its column "value"
    SWAPPED,       // "kvs" with its two columns the other way round
    SCORE_VIEW,    // a view where "score" should be
    OLDER,         // a file from before three of the tables existed: sound
    TRIGGER,       // the game's tables with a trigger that wipes the scores
    CHECK_RULE,    // "score" with a CHECK rule that fails every write
    EXTRA_INDEX    // the game's tables with an index of their own
};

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
        case File::EMPTY_SCHEMA:
            return "empty_schema";
        case File::FOREIGN:
            return "foreign";
        case File::NO_UNLOCKED:
            return "no_unlocked";
        case File::NO_VALUE:
            return "no_value";
        case File::SWAPPED:
            return "swapped";
        case File::SCORE_VIEW:
            return "score_view";
        case File::OLDER:
            return "older";
        case File::TRIGGER:
            return "trigger";
        case File::CHECK_RULE:
            return "check_rule";
        case File::EXTRA_INDEX:
            return "extra_index";
    }
    return "?";
}

// What a run reads of the player: the coins and the number of score rows (-1: nothing).
struct Player {
    int coins;
    int scores;
};

Player playerOf(File file) {
    switch (file) {
        case File::GOOD:
            return {111, 3000};
        case File::OTHER:
            return {222, 2000};
        case File::DAMAGED:
            return {333, 3000};
        case File::NO_UNLOCKED:
            return {444, 1000};
        case File::OLDER:
            return {555, 1500};
        case File::SEED:
            return {-1, 0};
        default:
            return {-1, -1};
    }
}

// Rows of score and the coin setting, to follow the given table statements.
std::string playerRows(Player player,
                       const std::string& scoreValues = "i, i * 100, 0, i, 0, 2, 1") {
    return "INSERT INTO kvs VALUES('coin'," + std::to_string(player.coins) +
           ");"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(player.scores) + ") INSERT INTO score SELECT " + scoreValues + " FROM n;";
}

// A player database of many pages.
std::string playerSql(File file) { return datatest::seedSql() + playerRows(playerOf(file)); }

// The bytes of each kind of file, made once per test in a folder of its own.
class Files {
public:
    Files() {
        make(File::GOOD, playerSql(File::GOOD));
        make(File::OTHER, playerSql(File::OTHER));
        make(File::SEED, datatest::seedSql());
        make(File::EMPTY_SCHEMA, "CREATE TABLE gone(a); DROP TABLE gone;");
        make(File::FOREIGN,
             "CREATE TABLE contacts(id INTEGER PRIMARY KEY, name TEXT, phone TEXT);"
             "INSERT INTO contacts VALUES(1, 'Ann', '555-0100');");
        make(File::NO_UNLOCKED,
             "CREATE TABLE score(note_id INTEGER PRIMARY KEY,score INTEGER,miss_count INTEGER,"
             "max_combo INTEGER,rank INTEGER,state INTEGER);"
             "CREATE TABLE kvs(id TEXT PRIMARY KEY,value INTEGER);" +
                 playerRows(playerOf(File::NO_UNLOCKED), "i, i * 100, 0, i, 0, 2"));
        make(File::NO_VALUE, datatest::seedSql() +
                                 "DROP TABLE kvs; CREATE TABLE kvs(id TEXT PRIMARY KEY);"
                                 "INSERT INTO kvs VALUES('coin');");
        make(File::SWAPPED, datatest::seedSql() +
                                "DROP TABLE kvs; CREATE TABLE kvs(value INTEGER, id TEXT PRIMARY "
                                "KEY); INSERT INTO kvs VALUES(666, 'coin');");
        make(File::SCORE_VIEW,
             "CREATE TABLE kvs(id TEXT PRIMARY KEY,value INTEGER);"
             "INSERT INTO kvs VALUES('coin', 777);"
             "CREATE VIEW score AS SELECT 1 AS note_id, 2 AS score, 0 AS miss_count,"
             " 0 AS max_combo, 0 AS rank, 0 AS state, 0 AS unlocked;");
        make(File::OLDER,
             "CREATE TABLE score(note_id INTEGER PRIMARY KEY,score INTEGER,miss_count INTEGER,"
             "max_combo INTEGER,rank INTEGER,state INTEGER,unlocked INTEGER);"
             "CREATE TABLE kvs(id TEXT PRIMARY KEY,value INTEGER);" +
                 playerRows(playerOf(File::OLDER)));
        make(File::TRIGGER,
             playerSql(File::GOOD) +
                 "CREATE TRIGGER wipe AFTER INSERT ON kvs BEGIN DELETE FROM score; END;");
        make(File::CHECK_RULE,
             "CREATE TABLE score(note_id INTEGER PRIMARY KEY,score INTEGER CHECK(score < 0),"
             "miss_count INTEGER,max_combo INTEGER,rank INTEGER,state INTEGER,unlocked INTEGER);"
             "CREATE TABLE kvs(id TEXT PRIMARY KEY,value INTEGER);"
             "INSERT INTO kvs VALUES('coin', 888);");
        make(File::EXTRA_INDEX, playerSql(File::GOOD) + "CREATE INDEX by_score ON score(score);");
        std::string good = bytes(File::GOOD);
        _truncated = good.substr(0, good.size() / 2);
        _garbage.clear();
        for (int i = 0; i < 1024; ++i) _garbage += "garbage!";
        // An index whose schema entry is gone: the pragma still runs, but its pages are
        // never used, so it reports rows of errors.
        make(File::DAMAGED, playerSql(File::DAMAGED) +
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
    const auto value = row.find("value");
    return value == row.end() ? -1 : std::stoi(value->second);
}

int scoresOfThisRun() {
    vexelLib::DataRows rows =
        DataManager::getPrivateDataManager()->select("SELECT count(*) AS n FROM score");
    return rows.empty() ? -1 : std::stoi(rows.front()["n"]);
}

void expectThisRunReads(File file) {
    EXPECT_EQ(coinsOfThisRun(), playerOf(file).coins) << "coins of " << nameOf(file);
    EXPECT_EQ(scoresOfThisRun(), playerOf(file).scores) << "scores of " << nameOf(file);
}

// The player data a start may replace by the sound file's own copy.
bool isSoundPlayerFile(File file) {
    return file == File::GOOD || file == File::OTHER || file == File::SEED || file == File::OLDER;
}

// What interrupted writes of both files left behind (25 killed starts once left 13).
const char* const LEFT_BEHIND[] = {".data.db.tmp.a1B2c3", ".data.backup.tmp.Zz9Yy8",
                                   ".data.backup.tmp.000000"};

struct StartCase {
    const char* name;
    File dataBefore, backupBefore;
    int counterBefore;
    File dataAfter, backupAfter;
    int counterAfter;
    File reads;  // the player data this run sees; NONE: the run goes on without any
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
    for (const char* name : LEFT_BEHIND) {
        datatest::writeBytes(device.writable(name), files.bytes(File::GOOD).substr(0, 5000));
    }
    engine::UserDefault::getInstance()->setInt(murex::DB_OPEN_FAILED_COUNT_KEY, c.counterBefore);

    device.start();
    DataManager::getPrivateDataManager()->open();

    expectThisRunReads(c.reads);
    EXPECT_EQ(storedCounter(), c.counterAfter);
    // Nothing the backup held is lost, unless a sound database took its place.
    if (c.backupBefore != File::NONE && !isSoundPlayerFile(c.dataBefore)) {
        const std::string held = files.bytes(c.backupBefore);
        EXPECT_TRUE(datatest::holdsSameData(device.writable("data.backup"), held) ||
                    datatest::holdsSameData(device.writable("data.db"), held));
    }
    EXPECT_TRUE(datatest::holdsSameData(device.writable("data.db"), files.bytes(c.dataAfter)))
        << "data.db is not " << nameOf(c.dataAfter);
    EXPECT_EQ(datatest::exists(device.writable("data.backup")), c.backupAfter != File::NONE);
    EXPECT_TRUE(datatest::holdsSameData(device.writable("data.backup"), files.bytes(c.backupAfter)))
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
    // name, data.db, backup, counter -> data.db, backup, counter, what the run reads
    {"FirstStartSeedsAndBacksUp", File::NONE, File::NONE, 0, File::SEED, File::SEED, 0, File::SEED},
    {"SoundWithBackup", File::GOOD, File::OTHER, 1, File::GOOD, File::GOOD, 0, File::GOOD},
    {"SoundWithoutBackup", File::GOOD, File::NONE, 0, File::GOOD, File::GOOD, 0, File::GOOD},
    {"GarbageFirstFailedStart", File::GARBAGE, File::OTHER, 0, File::GARBAGE, File::OTHER, 1,
     File::NONE},
    {"GarbageSecondFailedStartRestores", File::GARBAGE, File::OTHER, 1, File::OTHER, File::OTHER, 0,
     File::OTHER},
    {"TruncatedFirstFailedStart", File::TRUNCATED, File::OTHER, 0, File::TRUNCATED, File::OTHER, 1,
     File::NONE},
    {"TruncatedSecondFailedStartRestores", File::TRUNCATED, File::OTHER, 1, File::OTHER,
     File::OTHER, 0, File::OTHER},
    {"DamagedButRunsThePragmaNeverReplacesTheBackup", File::DAMAGED, File::OTHER, 0, File::DAMAGED,
     File::OTHER, 1, File::NONE},
    {"DamagedButRunsThePragmaRestores", File::DAMAGED, File::OTHER, 1, File::OTHER, File::OTHER, 0,
     File::OTHER},
    {"GarbageWithoutBackupIsAcceptedUnchecked", File::GARBAGE, File::NONE, 0, File::GARBAGE,
     File::NONE, 0, File::NONE},
    // SQLite would take a file of no bytes for a sound empty database: it counts as damaged.
    {"EmptyFirstFailedStart", File::EMPTY, File::OTHER, 0, File::EMPTY, File::OTHER, 1, File::NONE},
    {"EmptySecondFailedStartRestores", File::EMPTY, File::OTHER, 1, File::OTHER, File::OTHER, 0,
     File::OTHER},
    {"DamagedWithoutBackupIsNeverBackedUp", File::DAMAGED, File::NONE, 0, File::DAMAGED, File::NONE,
     0, File::DAMAGED},
    // Sound SQLite files that are no player database never replace the backup.
    {"EmptySchemaFirstFailedStart", File::EMPTY_SCHEMA, File::OTHER, 0, File::EMPTY_SCHEMA,
     File::OTHER, 1, File::NONE},
    {"EmptySchemaSecondFailedStartRestores", File::EMPTY_SCHEMA, File::OTHER, 1, File::OTHER,
     File::OTHER, 0, File::OTHER},
    {"ForeignFirstFailedStart", File::FOREIGN, File::OTHER, 0, File::FOREIGN, File::OTHER, 1,
     File::NONE},
    {"ForeignSecondFailedStartRestores", File::FOREIGN, File::OTHER, 1, File::OTHER, File::OTHER, 0,
     File::OTHER},
    {"ForeignWithoutBackupIsNeverBackedUp", File::FOREIGN, File::NONE, 0, File::FOREIGN, File::NONE,
     0, File::NONE},
    // A player table short of a column (every write to it would fail) is damage.
    {"ScoreWithoutUnlockedFirstFailedStart", File::NO_UNLOCKED, File::OTHER, 0, File::NO_UNLOCKED,
     File::OTHER, 1, File::NONE},
    {"ScoreWithoutUnlockedSecondFailedStartRestores", File::NO_UNLOCKED, File::OTHER, 1,
     File::OTHER, File::OTHER, 0, File::OTHER},
    {"ScoreWithoutUnlockedWithoutBackupIsNeverBackedUp", File::NO_UNLOCKED, File::NONE, 0,
     File::NO_UNLOCKED, File::NONE, 0, File::NO_UNLOCKED},
    {"KvsWithoutValueFirstFailedStart", File::NO_VALUE, File::OTHER, 0, File::NO_VALUE, File::OTHER,
     1, File::NONE},
    {"KvsWithoutValueSecondFailedStartRestores", File::NO_VALUE, File::OTHER, 1, File::OTHER,
     File::OTHER, 0, File::OTHER},
    {"SwappedColumnsFirstFailedStart", File::SWAPPED, File::OTHER, 0, File::SWAPPED, File::OTHER, 1,
     File::NONE},
    {"AViewForATableFirstFailedStart", File::SCORE_VIEW, File::OTHER, 0, File::SCORE_VIEW,
     File::OTHER, 1, File::NONE},
    // Anything of a schema other than the game's own is damage: it never runs, and the
    // backup comes back.
    {"TriggerFirstFailedStart", File::TRIGGER, File::OTHER, 0, File::TRIGGER, File::OTHER, 1,
     File::NONE},
    {"TriggerSecondFailedStartRestores", File::TRIGGER, File::OTHER, 1, File::OTHER, File::OTHER, 0,
     File::OTHER},
    {"CheckRuleSecondFailedStartRestores", File::CHECK_RULE, File::OTHER, 1, File::OTHER,
     File::OTHER, 0, File::OTHER},
    {"ExtraIndexFirstFailedStart", File::EXTRA_INDEX, File::OTHER, 0, File::EXTRA_INDEX,
     File::OTHER, 1, File::NONE},
    // A file from before some tables existed is sound: the tables make them at first use.
    {"OlderFileIsSound", File::OLDER, File::OTHER, 1, File::OLDER, File::OLDER, 0, File::OLDER},
    // A missing player database comes back from the backup, not from the package.
    {"MissingRestoresFromTheBackup", File::NONE, File::OTHER, 0, File::OTHER, File::OTHER, 0,
     File::OTHER},
    {"MissingWithAnOlderBackup", File::NONE, File::OLDER, 1, File::OLDER, File::OLDER, 0,
     File::OLDER},
    {"MissingWithADamagedBackupKeepsIt", File::NONE, File::GARBAGE, 0, File::GARBAGE, File::GARBAGE,
     1, File::NONE},
};

INSTANTIATE_TEST_SUITE_P(Starts, DataManagerStartTest, ::testing::ValuesIn(START_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Links and special files in the writable folder: never followed, never blocking. A link's
// target (a good player file elsewhere) is never written, and never becomes the player's.
struct SpecialCase {
    const char* name;
    const char* specialName;        // "data.db", "data.backup" or "data.db-journal"
    bool fifo;                      // else a link to a file outside the writable folder
    File dataBefore, backupBefore;  // of the names that are not special
    int counterBefore;
    bool specialStays;
    File dataAfter, backupAfter;  // of the names that are not (or no longer) special
    File reads;
};

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class DataManagerSpecialFileTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(DataManagerSpecialFileTest, OneStart) {
    const SpecialCase& c = GetParam();
    Files files;
    datatest::Device device;
    datatest::TempDir outside;
    const std::string target = outside.path() + "elsewhere.db";
    datatest::writeBytes(target, files.bytes(File::GOOD));
    datatest::writeBytes(device.package("data.db"), files.bytes(File::SEED));
    const std::string special = device.writable(c.specialName);
    if (c.fifo) {
        ASSERT_EQ(::mkfifo(special.c_str(), 0600), 0);
    } else {
        std::filesystem::create_symlink(target, special);
    }
    for (const auto& [name, file] : {std::pair<std::string, File>{"data.db", c.dataBefore},
                                     std::pair<std::string, File>{"data.backup", c.backupBefore}}) {
        if (name != c.specialName && file != File::NONE) {
            datatest::writeBytes(device.writable(name), files.bytes(file));
        }
    }
    engine::UserDefault::getInstance()->setInt(murex::DB_OPEN_FAILED_COUNT_KEY, c.counterBefore);

    ::alarm(20);  // a blocked open ends the test instead of hanging it
    device.start();
    DataManager::getPrivateDataManager()->open();
    expectThisRunReads(c.reads);
    ::alarm(0);

    EXPECT_TRUE(datatest::holdsSameData(target, files.bytes(File::GOOD)));
    const auto status = std::filesystem::symlink_status(special);
    if (c.specialStays) {
        EXPECT_TRUE(std::filesystem::is_symlink(status) || std::filesystem::is_fifo(status));
    } else {
        EXPECT_FALSE(std::filesystem::is_symlink(status) || std::filesystem::is_fifo(status));
    }
    for (const auto& [name, file] : {std::pair<std::string, File>{"data.db", c.dataAfter},
                                     std::pair<std::string, File>{"data.backup", c.backupAfter}}) {
        if (c.specialStays && name == c.specialName) continue;
        const auto kind = std::filesystem::symlink_status(device.writable(name));
        ASSERT_FALSE(std::filesystem::is_fifo(kind) || std::filesystem::is_symlink(kind)) << name;
        EXPECT_EQ(datatest::exists(device.writable(name)), file != File::NONE) << name;
        EXPECT_TRUE(datatest::holdsSameData(device.writable(name), files.bytes(file)))
            << name << " is not " << nameOf(file);
    }
}

const SpecialCase SPECIAL_CASES[] = {
    // name, special, fifo, data.db, backup, counter, special stays -> data.db, backup, reads
    {"LinkedDataIsReplacedByTheBackup", "data.db", false, File::NONE, File::OTHER, 0, false,
     File::OTHER, File::OTHER, File::OTHER},
    {"LinkedDataWithoutBackupIsReplacedByTheSeed", "data.db", false, File::NONE, File::NONE, 0,
     false, File::SEED, File::SEED, File::SEED},
    {"FifoAsDataIsReplacedByTheBackup", "data.db", true, File::NONE, File::OTHER, 0, false,
     File::OTHER, File::OTHER, File::OTHER},
    // A linked backup is no backup: never restored from, and replaced by the next backup.
    {"LinkedBackupIsNeverRestored", "data.backup", false, File::GARBAGE, File::NONE, 1, true,
     File::GARBAGE, File::NONE, File::NONE},
    {"LinkedBackupIsReplacedByTheNextBackup", "data.backup", false, File::OTHER, File::NONE, 0,
     false, File::OTHER, File::OTHER, File::OTHER},
    {"FifoAsBackupIsReplacedByTheNextBackup", "data.backup", true, File::OTHER, File::NONE, 0,
     false, File::OTHER, File::OTHER, File::OTHER},
    {"LinkedDataWithALinkedBackupIsSeeded", "data.db", false, File::NONE, File::NONE, 0, false,
     File::SEED, File::SEED, File::SEED},
    // SQLite would refuse the database beside a linked journal: the link goes.
    {"LinkedJournalIsRemoved", "data.db-journal", false, File::OTHER, File::GOOD, 0, false,
     File::OTHER, File::OTHER, File::OTHER},
    {"FifoAsJournalIsRemoved", "data.db-journal", true, File::OTHER, File::GOOD, 0, false,
     File::OTHER, File::OTHER, File::OTHER},
};

INSTANTIATE_TEST_SUITE_P(Files, DataManagerSpecialFileTest, ::testing::ValuesIn(SPECIAL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataManagerSpecialFileTest, AFolderAsDataIsLeftAloneAndTheBackupKept) {
    Files files;
    datatest::Device device;
    std::filesystem::create_directories(device.writable("data.db"));
    datatest::writeBytes(device.writable("data.backup"), files.bytes(File::OTHER));
    device.start();
    DataManager::getPrivateDataManager()->open();
    expectThisRunReads(File::NONE);
    EXPECT_TRUE(datatest::holdsSameData(device.writable("data.backup"), files.bytes(File::OTHER)));
}

// Lines given to the host's debug log while it lives.
class DebugLog {
public:
    DebugLog() {
        engine::JavaSide::getInstance().registerMethod(
            vexelLib::LOGGER_CLASS_NAME, "log", "(Ljava/lang/String;)V",
            [this](const engine::JavaArgs& args) {
                lines.push_back(std::get<std::string>(args.at(0)));
                return engine::JavaValue();
            });
    }
    ~DebugLog() { engine::JavaSide::getInstance().reset(); }
    std::vector<std::string> lines;
};

// Without a backup a table short of a column is taken as it is (nothing to restore from),
// but its writes fail: each failure is reported, and the file is never backed up.
TEST(DataManagerWriteFailureTest, AFailedWriteIsReportedInTheLog) {
    Files files;
    datatest::Device device;
    datatest::writeBytes(device.writable("data.db"), files.bytes(File::NO_UNLOCKED));
    device.start();
    DebugLog log;
    DataManager* player = DataManager::getPrivateDataManager();
    EXPECT_FALSE(player->insertOrUpdate("score", "(10,980000,0,100,0,2,1)"));
    EXPECT_TRUE(player->insertOrUpdate("kvs", "('coin',5)"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].find("DataManager: data.db: \"INSERT OR REPLACE INTO score VALUES\" "
                                "failed: table score has 6 columns but 7 values were supplied"),
              0u)
        << log.lines[0];
    EXPECT_FALSE(datatest::exists(device.writable("data.backup")));

    // A run without a usable database reports what it drops as well.
    datatest::writeBytes(device.writable("data.backup"), files.bytes(File::OTHER));
    device.start();
    log.lines.clear();
    EXPECT_FALSE(DataManager::getPrivateDataManager()->insertOrUpdate("kvs", "('coin',6)"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("the database is not open"), std::string::npos) << log.lines[0];
}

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
    expectThisRunReads(File::OTHER);
    EXPECT_TRUE(DataManager::getPrivateDataManager()->isValid());
    EXPECT_TRUE(datatest::holdsSameData(device.writable("data.db"), files.bytes(File::OTHER)));
}

TEST(DataManagerStartSequenceTest, TwoDamagedStartsRestoreAndTheThirdIsSound) {
    Files files;
    datatest::Device device;
    datatest::writeBytes(device.package("data.db"), files.bytes(File::SEED));
    datatest::writeBytes(device.writable("data.db"), files.bytes(File::GOOD));

    device.start();
    expectThisRunReads(File::GOOD);
    EXPECT_TRUE(datatest::holdsSameData(device.writable("data.backup"), files.bytes(File::GOOD)));

    datatest::writeBytes(device.writable("data.db"), files.bytes(File::GARBAGE));
    device.start();
    expectThisRunReads(File::NONE);
    EXPECT_EQ(storedCounter(), 1);

    device.start();
    expectThisRunReads(File::GOOD);
    EXPECT_EQ(storedCounter(), 0);

    device.start();
    expectThisRunReads(File::GOOD);
    EXPECT_EQ(storedCounter(), 0);
    EXPECT_TRUE(datatest::holdsSameData(device.writable("data.db"), files.bytes(File::GOOD)));
    EXPECT_TRUE(datatest::holdsSameData(device.writable("data.backup"), files.bytes(File::GOOD)));
}

}  // namespace
