#include "shell/SaveDataFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "data/DataManager.h"
#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateMusicHash.h"
#include "data/tables/PrivateScore.h"
#include "platform/engine/files/FileUtils.h"

namespace murex {

namespace {

struct PlayerTableShape {
    const char* name;
    const char* createStatement;
};

const PlayerTableShape PLAYER_TABLES[] = {
    {PrivateScore::TABLE_NAME, PrivateScore::CREATE_STATEMENT},
    {PrivateCourseScore::TABLE_NAME, PrivateCourseScore::CREATE_STATEMENT},
    {PrivateFavoriteMusic::TABLE_NAME, PrivateFavoriteMusic::CREATE_STATEMENT},
    {PrivateKVS::TABLE_NAME, PrivateKVS::CREATE_STATEMENT},
    {PrivateMusicHash::TABLE_NAME, PrivateMusicHash::CREATE_STATEMENT},
};

const char* const SIDE_SUFFIXES[] = {"-journal", "-wal", "-shm"};

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
               std::filesystem::file_type::not_found &&
           !ec;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Links and special files go too, never what they point at.
void removeSideFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : SIDE_SUFFIXES) std::filesystem::remove(path + suffix, ec);
}

// Every row of the first column, as text.
std::vector<std::string> column(sqlite3* db, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return {"<error>"};
    }
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out.push_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (step != SQLITE_DONE) out.push_back("<error>");
    sqlite3_finalize(statement);
    return out;
}

// The columns of a table as "name type pk", in order.
std::vector<std::string> shapeOf(sqlite3* db, const std::string& table) {
    return column(db, "SELECT name || ' ' || upper(type) || ' ' || pk FROM pragma_table_info('" +
                          table + "')");
}

}  // namespace

std::string SaveDataFiles::dataPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + DATA_FILE;
}
std::string SaveDataFiles::downloadPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + DOWNLOAD_FILE;
}
std::string SaveDataFiles::previousPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + PREVIOUS_FILE;
}

bool SaveDataFiles::isSoundPlayerDatabase(const std::string& path) {
    if (!isRegularFile(path)) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool sound = column(db, "PRAGMA integrity_check") == std::vector<std::string>{"ok"};

    sqlite3* expected = nullptr;
    if (sound && sqlite3_open(":memory:", &expected) == SQLITE_OK) {
        for (const PlayerTableShape& table : PLAYER_TABLES) {
            if (sqlite3_exec(expected, table.createStatement, nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
                sound = false;
                break;
            }
            const std::vector<std::string> shape = shapeOf(db, table.name);
            if (shape.empty() || shape != shapeOf(expected, table.name)) {
                sound = false;
                break;
            }
        }
    } else {
        sound = false;
    }
    sqlite3_close(expected);
    sqlite3_close(db);
    return sound;
}

bool SaveDataFiles::settleDataFile() {
    const std::string path = dataPath();
    // Only an existing file: asking for the manager without one would seed a new file.
    if (exists(path)) vexelLib::DataManager::getPrivateDataManager()->close();
    const std::string journal = path + "-journal";
    const std::string log = path + "-wal";
    if (!exists(journal) && !exists(log)) return true;
    if (!isRegularFile(path)) return false;

    sqlite3* db = nullptr;
    bool settled = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                                   nullptr) == SQLITE_OK;
    // The first read rolls a hot journal back; leaving log mode checks the log point in.
    settled = settled && column(db, "SELECT count(*) FROM sqlite_master").size() == 1 &&
              column(db, "PRAGMA journal_mode=DELETE") == std::vector<std::string>{"delete"};
    sqlite3_close(db);
    if (!settled) return false;
    // What is left now belongs to no transaction.
    removeSideFiles(path);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return !exists(journal) && !exists(log);
}

void SaveDataFiles::removeStaleDownload() {
    const std::string path = downloadPath();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    removeSideFiles(path);
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

bool SaveDataFiles::replaceWithDownload() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string download = downloadPath();
    const std::string data = dataPath();
    if (!isSoundPlayerDatabase(download)) {
        removeStaleDownload();
        return false;
    }
    if (exists(data)) vexelLib::DataManager::getPrivateDataManager()->close();
    if (isRegularFile(data)) {
        // Even a file that cannot be settled (damaged) is kept as it stands; its journal
        // goes below, so nothing of it rolls into the restored file.
        settleDataFile();
        // An earlier restore that has not opened yet keeps the older copy.
        if (!exists(previousPath())) {
            std::string bytes;
            if (!files->readFileContents(data, bytes) ||
                !files->writeStringToFile(bytes, previousPath()))
                return false;
        }
    }
    removeSideFiles(data);
    if (!files->renameFile(download, data)) return false;
    removeSideFiles(download);
    files->purgeCachedEntries();
    return true;
}

void SaveDataFiles::forgetPreviousWhenOpened() {
    if (!exists(previousPath())) return;
    vexelLib::DataManager* player = vexelLib::DataManager::getPrivateDataManager();
    if (!player->isOpened() || player->isFailed()) return;
    engine::FileUtils::getInstance()->removeFile(previousPath());
}

}  // namespace murex
