#include "tests/select/SelectTestSupport.h"

#include <sqlite3.h>

#include <filesystem>

#include "data/CourseUtils.h"
#include "data/DataManager.h"
#include "data/GlobalVariables.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UnlockManager.h"
#include "data/UserData.h"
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
#include "platform/engine/base/Device.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"

namespace selecttest {

void dropDataLayer() {
    murex::UnlockManager::purgeForTest();
    murex::PrivateScore::resetForTest();
    murex::PrivateCourseScore::resetForTest();
    murex::PrivateFavoriteMusic::resetForTest();
    murex::PrivateMusicHash::resetForTest();
    murex::PrivateKVS::resetForTest();
    murex::GlobalVariables::resetForTest();
    murex::CourseUtils::clear();
    murex::SpecialUtils::resetForTest();
    murex::UnknownUtils::resetForTest();
    murex::UserData::tmpAddPoint = 0;
    murex::MasterCourse::resetForTest();
    murex::MasterMusic::resetForTest();
    murex::MasterMusicKeyword::resetForTest();
    murex::MasterNote::resetForTest();
    murex::MasterNotification::resetForTest();
    murex::MasterSpecial::resetForTest();
    murex::MasterUnknown::resetForTest();
    murex::MasterUnlock::resetForTest();
    vexelLib::DataManager::resetInstancesForTest();
}

void SelectTest::SetUp() {
    dropDataLayer();
    libtest::WidgetTest::SetUp();
    engine::Device::setLanguageCode("en");
    engine::FileUtils::getInstance()->setWritablePath(writable.str());
    engine::UserDefault::getInstance()->reopenForTest();
    // Seeded from the pack, so that tests can read the file from the start.
    vexelLib::DataManager::getPrivateDataManager()->open();
}

void SelectTest::TearDown() {
    dropDataLayer();
    libtest::WidgetTest::TearDown();
}

std::vector<std::string> SelectTest::query(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(playerPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    if (i) row += "|";
                    const unsigned char* text = sqlite3_column_text(statement, i);
                    if (text != nullptr) row += reinterpret_cast<const char*>(text);
                }
                rows.push_back(row);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

std::string SelectTest::cell(const std::string& sql) const {
    const std::vector<std::string> rows = query(sql);
    return rows.empty() ? "<none>" : rows.front();
}

void SelectTest::writePlayer(const std::string& sql) const {
    // The game's first open seeds the file from the pack.
    vexelLib::DataManager::getPrivateDataManager()->open();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(playerPath().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

void SelectTest::useMasterWith(const std::string& sql) {
    const std::string path = pack.str() + "master.db";
    std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/master.db", path,
                               std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    vexelLib::DataManager::resetInstancesForTest();
    engine::FileUtils::getInstance()->setSearchPaths({pack.path(), GAME_DATA_DIR});
}

std::vector<std::string> SelectTest::sounds() {
    std::vector<std::string> names;
    for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
        if (e.event == engine::AudioLogEntry::Event::Play) names.push_back(e.name);
    engine::AudioKitControl::clearLog();
    return names;
}

}  // namespace selecttest
