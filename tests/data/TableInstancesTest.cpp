/*
 * Checks that the table singletons are wired to the right database, table and key column, by
 * watching the SQL they send. For each case the test first fetches the table's manager, which sets
 * the table up, then empties the log, forces one cache miss and compares the statements logged.
 * The singletons are reached through lambdas, so none of them is touched before the device has its
 * two databases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterMusicKeyword.h"
#include "data/tables/MasterNote.h"
#include "data/tables/MasterNotification.h"
#include "data/tables/MasterSpecial.h"
#include "data/tables/MasterUnknown.h"
#include "data/tables/MasterUnlock.h"
#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateMusicHash.h"
#include "data/tables/PrivateScore.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;
using vexelLib::DataManager;

namespace {

// Every master table, empty: a miss then reads its one row from the right table.
const char* const MASTER_SQL =
    "CREATE TABLE music(id INTEGER PRIMARY KEY, keyword TEXT);"
    "CREATE TABLE note(id INTEGER PRIMARY KEY, data TEXT);"
    "CREATE TABLE notification(id INTEGER PRIMARY KEY, title TEXT);"
    "CREATE TABLE unlock(id INTEGER PRIMARY KEY, note_id INTEGER);"
    "CREATE TABLE course(id INTEGER PRIMARY KEY, name TEXT);"
    "CREATE TABLE special(id INTEGER PRIMARY KEY, music_id TEXT);"
    "CREATE TABLE unknown(id INTEGER PRIMARY KEY, music_id INTEGER);";

// A miss of a table no longer taken as read whole (a read whole asks nothing for a miss).
template <class Table, class Key>
void missAfterClear(Table* table, const Key& key) {
    // The order matters: a get before the clear could be answered with no statement at all. The
    // record that get returns is dropped, since the statement it sends is what the test looks at.
    table->cacheClear();
    table->get(key);
}

// Each table singleton reads its own table of its own database, by its own key column: a
// cache miss of a table not read whole runs exactly the one-row read on that table.
TEST(TableInstancesTest, AMissReadsTheOneRowOfItsTableByItsKeyColumn) {
    // One row for each table. The key 7 is a number and stands bare in the SQL, while the kvs key
    // is text and must come out quoted, as 'absent'. A new table singleton needs its own row here,
    // and a master table also needs its CREATE TABLE in MASTER_SQL, except one that lives in the
    // cache schema, as music_keyword does.
    const struct {
        std::function<void()> miss;
        // The lambdas spell out the return type DataManager&. Without it a lambda returns by
        // value, and the address compared below would not be that of the shared manager.
        std::function<DataManager&()> manager;
        // True where the table must hang on the master manager, false for the private one. The
        // keyword table counts as master although its statement names the schema cache.
        bool master;
        const char* statement;
    } cases[] = {
        {[] { missAfterClear(MasterCourse::getInstance(), 7); },
         []() -> DataManager& { return MasterCourse::getInstance()->getDataManager(); }, true,
         "SELECT * FROM course WHERE id = 7"},
        {[] { missAfterClear(MasterMusic::getInstance(), 7); },
         []() -> DataManager& { return MasterMusic::getInstance()->getDataManager(); }, true,
         "SELECT * FROM music WHERE id = 7"},
        {[] { missAfterClear(MasterMusicKeyword::getInstance(), 7); },
         []() -> DataManager& { return MasterMusicKeyword::getInstance()->getDataManager(); }, true,
         "SELECT * FROM cache.music_keyword WHERE id = 7"},
        {[] { missAfterClear(MasterNote::getInstance(), 7); },
         []() -> DataManager& { return MasterNote::getInstance()->getDataManager(); }, true,
         "SELECT * FROM note WHERE id = 7"},
        {[] { missAfterClear(MasterNotification::getInstance(), 7); },
         []() -> DataManager& { return MasterNotification::getInstance()->getDataManager(); }, true,
         "SELECT * FROM notification WHERE id = 7"},
        {[] { missAfterClear(MasterSpecial::getInstance(), 7); },
         []() -> DataManager& { return MasterSpecial::getInstance()->getDataManager(); }, true,
         "SELECT * FROM special WHERE id = 7"},
        {[] { missAfterClear(MasterUnknown::getInstance(), 7); },
         []() -> DataManager& { return MasterUnknown::getInstance()->getDataManager(); }, true,
         "SELECT * FROM unknown WHERE id = 7"},
        {[] { missAfterClear(MasterUnlock::getInstance(), 7); },
         []() -> DataManager& { return MasterUnlock::getInstance()->getDataManager(); }, true,
         "SELECT * FROM unlock WHERE id = 7"},
        {[] { missAfterClear(PrivateScore::getInstance(), 7); },
         []() -> DataManager& { return PrivateScore::getInstance()->getDataManager(); }, false,
         "SELECT * FROM score WHERE note_id = 7"},
        {[] { missAfterClear(PrivateCourseScore::getInstance(), 7); },
         []() -> DataManager& { return PrivateCourseScore::getInstance()->getDataManager(); },
         false, "SELECT * FROM course_score WHERE course_id = 7"},
        {[] { missAfterClear(PrivateFavoriteMusic::getInstance(), 7); },
         []() -> DataManager& { return PrivateFavoriteMusic::getInstance()->getDataManager(); },
         false, "SELECT * FROM favorite_music WHERE id = 7"},
        {[] { missAfterClear(PrivateMusicHash::getInstance(), 7); },
         []() -> DataManager& { return PrivateMusicHash::getInstance()->getDataManager(); }, false,
         "SELECT * FROM music_hash WHERE id = 7"},
        {[] { missAfterClear(PrivateKVS::getInstance(), "absent"); },
         []() -> DataManager& { return PrivateKVS::getInstance()->getDataManager(); }, false,
         "SELECT * FROM kvs WHERE id = 'absent'"},
    };
    // Declared after the cases, which is fine because building them only stores lambdas and calls
    // no getInstance.
    playertest::PlayerDevice device;
    ASSERT_TRUE(device.writeMaster(MASTER_SQL));
    ASSERT_TRUE(device.writeSeed(datatest::seedSql()));
    datatest::StatementLog log;
    for (const auto& c : cases) {
        // This must come before log.clear(): the statements that set the table up would otherwise
        // be counted with the miss.
        DataManager& manager = c.manager();  // makes the table and fills its cache
        // Addresses are compared, so the table must use the very same manager object and not an
        // equal one.
        EXPECT_EQ(&manager, c.master ? DataManager::getMasterDataManager()
                                     : DataManager::getPrivateDataManager())
            << c.statement;
        log.clear();
        c.miss();
        // The whole list is compared: a second statement, a missing one or another column name
        // fails the case.
        EXPECT_EQ(log.statements(), std::vector<std::string>{c.statement});
    }
}

}  // namespace
