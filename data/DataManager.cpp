#include "data/DataManager.h"

#include <sqlite3.h>

#include <memory>

#include "data/UserData.h"
#include "library/Utility.h"
#include "platform/engine/files/FileUtils.h"

namespace vexelLib {

namespace {

const int OPEN_ATTEMPTS = 3;
const int SEED_WRITE_ATTEMPTS = 3;

// The paths here are absolute: a regular file must be there.
bool regularFileExists(const std::string& path) {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

unsigned long long nextConnectionSerial() {
    static unsigned long long serial = 0;
    return ++serial;
}

// Replaced managers: kept alive because tables may still refer to them.
std::vector<DataManager*>& retiredManagers() {
    static auto* retired = new std::vector<DataManager*>();
    return *retired;
}

}  // namespace

DataManager* DataManager::masterDataManager = nullptr;
DataManager* DataManager::privateDataManager = nullptr;

DataManager* DataManager::getMasterDataManager() {
    if (masterDataManager != nullptr && masterDataManager->isFileExist()) return masterDataManager;
    _retire(masterDataManager);
    masterDataManager = new DataManager(MASTER_FILE_NAME);
    return masterDataManager;
}

DataManager* DataManager::getPrivateDataManager() {
    if (privateDataManager != nullptr && privateDataManager->isFileExist()) {
        return privateDataManager;
    }
    _retire(privateDataManager);
    privateDataManager = new DataManager(PRIVATE_FILE_NAME);
    return privateDataManager;
}

void DataManager::_retire(DataManager* manager) {
    if (manager == nullptr) return;
    manager->close();
    retiredManagers().push_back(manager);
}

void DataManager::_resetInstances() {
    for (DataManager* manager : retiredManagers()) delete manager;
    retiredManagers().clear();
    delete masterDataManager;
    delete privateDataManager;
    masterDataManager = nullptr;
    privateDataManager = nullptr;
}

DataManager::DataManager(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    _path = files->getWritablePath() + fileName;
    if (fileName == PRIVATE_FILE_NAME) {
        _isPrivate = true;
        if (!regularFileExists(_path)) {
            std::string seed;
            // Without a readable package copy the first open makes an empty database.
            if (files->readFileContents(PRIVATE_FILE_NAME, seed)) {
                for (int attempt = 0; attempt < SEED_WRITE_ATTEMPTS; ++attempt) {
                    if (files->writeStringToFile(seed, _path)) break;
                }
            }
        }
    } else if (fileName == MASTER_FILE_NAME) {
        _path = files->fullPathForFilename(MASTER_FILE_NAME);
    }
}

DataManager::~DataManager() { _disconnect(); }

std::string DataManager::toSqlText(const std::string& text) {
    std::string literal = "'";
    for (char c : text) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    literal += '\'';
    return literal;
}

bool DataManager::isFileExist() const { return regularFileExists(_path); }

std::string DataManager::_backupPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + BACKUP_FILE_NAME;
}

bool DataManager::existsBackupData() const { return regularFileExists(_backupPath()); }

bool DataManager::_connect() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(_path.c_str(), &db);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);  // a failed open may still hand out a handle
        return false;
    }
    _connection = db;
    _connectionSerial = nextConnectionSerial();
    return true;
}

void DataManager::_disconnect() {
    if (_connection == nullptr) return;
    sqlite3_close(_connection);
    _connection = nullptr;
    _connectionSerial = 0;
}

bool DataManager::open() {
    if (_connection != nullptr || _failed) return true;
    // SQLite takes a file of no bytes for a sound empty database, but a player's file that
    // was found empty is damaged: tables would be made in it, and its copy would replace a
    // good backup.
    const bool foundEmpty = _isPrivate && regularFileExists(_path) &&
                            engine::FileUtils::getInstance()->getFileSize(_path) == 0;
    for (int attempt = 0; attempt < OPEN_ATTEMPTS && _connection == nullptr; ++attempt) {
        _connect();
    }
    if (_connection == nullptr) {
        _failed = true;
        if (_isPrivate) {
            murex::UserData::getInstance()->resetDBOpenFailedCount();
            backup();  // fails its check without a connection: writes nothing
        }
        return true;
    }
    if (!_isPrivate) return true;

    murex::UserData* flags = murex::UserData::getInstance();
    if (!existsBackupData() || (!foundEmpty && (_check() || _check()))) {
        flags->resetDBOpenFailedCount();
        backup();
        return true;
    }

    flags->incrementDBOpenFailedCount();
    if (flags->isDBRestoreRequired() && restore()) {
        if (!_connect()) _failed = true;
        flags->resetDBOpenFailedCount();
        backup();
        return true;
    }
    // Leave the damaged file alone for this run; the next start restores it.
    _disconnect();
    _failed = true;
    return true;
}

void DataManager::close() {
    _disconnect();
    _failed = false;
}

bool DataManager::_ensureOpen() {
    if (_connection == nullptr && !_failed) open();
    return _connection != nullptr;
}

bool DataManager::_check() {
    if (_connection == nullptr) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_connection, "pragma integrity_check", -1, &statement, nullptr) !=
            SQLITE_OK ||
        statement == nullptr) {
        sqlite3_finalize(statement);
        return false;
    }
    int rows = 0;
    bool firstIsOk = false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (rows == 0) {
            firstIsOk = text != nullptr && std::string(reinterpret_cast<const char*>(text)) == "ok";
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE && rows == 1 && firstIsOk;
}

bool DataManager::isValid() {
    if (_connection == nullptr) {
        if (_failed) return false;
        open();
        if (_connection == nullptr) return false;
    }
    return _check();
}

void DataManager::backup() {
    if (!_isPrivate || !isValid()) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string bytes;
    if (!files->readFileContents(_path, bytes) || bytes.empty()) return;
    files->writeStringToFile(bytes, _backupPath());
}

bool DataManager::restore() {
    if (!_isPrivate || !existsBackupData()) return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    _disconnect();
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string side = _path + suffix;
        if (regularFileExists(side)) files->removeFile(side);
    }
    return files->renameFile(_backupPath(), _path);
}

void DataManager::removeFile() {
    close();
    if (isFileExist()) engine::FileUtils::getInstance()->removeFile(_path);
}

DataRows DataManager::select(const std::string& statementText,
                             const std::vector<std::string>& parameters) {
    DataRows rows;
    if (!_ensureOpen()) return rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_connection, statementText.c_str(),
                           static_cast<int>(statementText.size()), &statement,
                           nullptr) != SQLITE_OK ||
        statement == nullptr) {
        sqlite3_finalize(statement);
        return rows;
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].data(),
                          static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT);
    }
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        DataRow row;
        for (int c = 0; c < columns; ++c) {
            const char* name = sqlite3_column_name(statement, c);
            const unsigned char* text = sqlite3_column_text(statement, c);
            int bytes = sqlite3_column_bytes(statement, c);
            // Later columns of the same name win.
            row[name != nullptr ? name : ""] =
                text != nullptr
                    ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                    : std::string();
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    sqlite3_finalize(statement);
    return rows;
}

DataRow DataManager::get(const std::string& table, int key, const std::string& keyColumn) {
    DataRows rows = select("SELECT * FROM " + table + " WHERE " + keyColumn + " = " +
                           Utility::toString<int>(key));
    return rows.empty() ? DataRow() : rows.front();
}

DataRow DataManager::get(const std::string& table, const std::string& key,
                         const std::string& keyColumn) {
    DataRows rows =
        select("SELECT * FROM " + table + " WHERE " + keyColumn + " = " + toSqlText(key));
    return rows.empty() ? DataRow() : rows.front();
}

DataRows DataManager::getAll(const std::string& table) { return select("SELECT * FROM " + table); }

bool DataManager::_execute(const std::string& statement) {
    if (!_ensureOpen()) return false;
    char* error = nullptr;
    int rc = sqlite3_exec(_connection, statement.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

bool DataManager::insertOrUpdate(const std::string& table, const std::string& values) {
    return _execute("INSERT OR REPLACE INTO " + table + " VALUES" + values);
}

bool DataManager::executeQuery(const std::string& statement) { return _execute(statement); }

bool DataManager::deleteAll(const std::string& table) { return _execute("DELETE FROM " + table); }

bool DataManager::beginTransaction() { return _execute("begin transaction;"); }

bool DataManager::commit() { return _execute("commit;"); }

bool DataManager::rollback() { return _execute("rollback;"); }

}  // namespace vexelLib
