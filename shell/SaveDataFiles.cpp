#include "shell/SaveDataFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "data/DataManager.h"
#include "data/MusicUtils.h"
#include "data/PlayerSchema.h"
#include "data/records/MusicData.h"
#include "data/tables/PrivateMusicHash.h"
#include "library/SystemUtility.h"
#include "platform/engine/files/FileUtils.h"

namespace murex {

namespace {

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

std::string textOf(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The file recorded for a download record is on this device with the recorded digest.
bool holdsRecordedFile(const FileInfo& file, int recordId, const std::string& digest) {
    if (digest.empty()) return true;  // nothing recorded: nothing trusted
    if (file.id != recordId || file.fileName.empty()) return false;
    const std::string path = file.getLocalPath();
    return isRegularFile(path) && vexelLib::SystemUtility::getMD5(path) == digest;
}

// Keeps a "music_hash" row (id, music_hash, note_hash, preview_hash) only when each file
// it records is here with its digest; the song's file names come from the master data.
bool keepDownloadRecord(sqlite3_stmt* row) {
    if (sqlite3_column_count(row) < 4) return false;
    const int id = sqlite3_column_int(row, 0);
    const std::string musicHash = textOf(row, 1);
    const std::string previewHash = textOf(row, 3);
    if (musicHash.empty() && previewHash.empty()) return true;
    const vexelLib::DataRows songs = vexelLib::DataManager::getMasterDataManager()->select(
        "SELECT * FROM music WHERE id = ?1", {std::to_string(MusicUtils::getMusicId(id))});
    if (songs.empty()) return false;
    const MusicData song(songs.front());
    return holdsRecordedFile(MusicUtils::getMusicFileInfo(song, id), id, musicHash) &&
           holdsRecordedFile(MusicUtils::getPreviewFileInfo(song, id), id, previewHash);
}

// The file opened read-only and hardened when it is a sound player database; else null.
sqlite3* openSoundPlayerDatabase(const std::string& path) {
    sqlite3* db = vexelLib::PlayerSchema::openReadOnly(path);
    if (db != nullptr && vexelLib::PlayerSchema::passesIntegrityCheck(db) &&
        vexelLib::PlayerSchema::isOwnSchema(db, true))
        return db;
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

std::string SaveDataFiles::dataPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + DATA_FILE;
}
std::string SaveDataFiles::downloadPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + DOWNLOAD_FILE;
}
std::string SaveDataFiles::rebuiltPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + REBUILT_FILE;
}
std::string SaveDataFiles::previousPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + PREVIOUS_FILE;
}

bool SaveDataFiles::isSoundPlayerDatabase(const std::string& path) {
    sqlite3* db = openSoundPlayerDatabase(path);
    sqlite3_close(db);
    return db != nullptr;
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
    if (settled) vexelLib::PlayerSchema::harden(db);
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
    std::filesystem::remove(rebuiltPath(), ec);
    removeSideFiles(rebuiltPath());
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

bool SaveDataFiles::replaceWithDownload() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string download = downloadPath();
    const std::string data = dataPath();
    const std::string rebuilt = rebuiltPath();
    sqlite3* source = openSoundPlayerDatabase(download);
    const bool copied =
        source != nullptr && vexelLib::PlayerSchema::copyInto(
                                 source, rebuilt, [](const std::string& table, sqlite3_stmt* row) {
                                     return table != PrivateMusicHash::TABLE_NAME ||
                                            keepDownloadRecord(row);
                                 });
    sqlite3_close(source);
    std::error_code ec;
    std::filesystem::remove(download, ec);
    removeSideFiles(download);
    files->purgeCachedEntries();
    if (!copied) return false;

    if (exists(data)) vexelLib::DataManager::getPrivateDataManager()->close();
    if (isRegularFile(data)) {
        // Even a file that cannot be settled (damaged) is kept as it stands; its journal
        // goes below, so nothing of it rolls into the restored file.
        settleDataFile();
        // An earlier restore that has not opened yet keeps the older copy: the player's own.
        if (!exists(previousPath()) && !keepAsPrevious(data)) {
            files->removeFile(rebuilt);
            return false;
        }
    }
    removeSideFiles(data);
    if (!files->renameFile(rebuilt, data)) {
        files->removeFile(rebuilt);
        return false;
    }
    files->purgeCachedEntries();
    return true;
}

bool SaveDataFiles::keepAsPrevious(const std::string& data) {
    // A second name for the same file: no copy, and the rename over "data.db" leaves it.
    if (::link(data.c_str(), previousPath().c_str()) == 0) {
        engine::FileUtils::getInstance()->purgeCachedEntries();
        return true;
    }
    std::string bytes;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->readFileContents(data, bytes) && files->writeStringToFile(bytes, previousPath());
}

void SaveDataFiles::forgetPreviousWhenOpened() {
    if (!exists(previousPath())) return;
    vexelLib::DataManager* player = vexelLib::DataManager::getPrivateDataManager();
    if (!player->isOpened() || player->isFailed()) return;
    engine::FileUtils::getInstance()->removeFile(previousPath());
}

}  // namespace murex
