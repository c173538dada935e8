#include "data/DataManager.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "data/PlayerSchema.h"
#include "data/UserData.h"
#include "library/Logger.h"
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

// What a name of the writable directory is, without following a link.
enum class Entry { None, Regular, Link, Folder, Other };

Entry entryAt(const std::string& path) {
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return Entry::None;
    if (S_ISREG(st.st_mode)) return Entry::Regular;
    if (S_ISLNK(st.st_mode)) return Entry::Link;
    if (S_ISDIR(st.st_mode)) return Entry::Folder;
    return Entry::Other;
}

const char* const SIDE_FILE_SUFFIXES[] = {"-journal", "-wal", "-shm"};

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
        files->removeInterruptedWrites(_path);
        files->removeInterruptedWrites(_backupPath());
        // And the partial copies of an online backup cut off half way.
        for (const std::string& partial : {_backupPath() + "-new", _path + "-new"}) {
            ::unlink(partial.c_str());
            ::unlink((partial + "-journal").c_str());
        }
        // A link, a FIFO or a device is not the player's file: it is replaced, never opened.
        const Entry entry = entryAt(_path);
        if (entry == Entry::None || entry == Entry::Link || entry == Entry::Other) {
            // The backup holds the player's data when there is one (copied page by page);
            // else the package copy. Without either the first open makes an empty database.
            if (!_seedFromBackup()) {
                std::string bytes;
                if (files->readFileContents(PRIVATE_FILE_NAME, bytes)) {
                    for (int attempt = 0; attempt < SEED_WRITE_ATTEMPTS; ++attempt) {
                        if (files->writeStringToFile(bytes, _path)) break;
                    }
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

bool DataManager::existsBackupData() const { return entryAt(_backupPath()) == Entry::Regular; }

void DataManager::_removeSideFiles(bool regularToo) const {
    for (const char* suffix : SIDE_FILE_SUFFIXES) {
        const std::string side = _path + suffix;
        const Entry entry = entryAt(side);
        if (entry == Entry::Link || entry == Entry::Other ||
            (regularToo && entry == Entry::Regular)) {
            ::unlink(side.c_str());
        }
    }
}

bool DataManager::_connect() {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (_isPrivate) {
        // Only a file of its own, or none (SQLite makes it): never through a link, and never
        // a FIFO or a device, whose reads could block for ever.
        const Entry entry = entryAt(_path);
        if (entry != Entry::None && entry != Entry::Regular) return false;
        flags |= SQLITE_OPEN_NOFOLLOW;
        // SQLite opens neither a linked journal nor the database beside it; a regular one
        // may be hot and is left for SQLite to roll back.
        _removeSideFiles(false);
    }
    const bool inLogMode = _isPrivate && PlayerSchema::isWalFile(_path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(_path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);  // a failed open may still hand out a handle
        return false;
    }
    if (_isPrivate) {
        PlayerSchema::harden(db);
        // Back to the rollback journal the game writes: the log's commits are checked in
        // first, so none is lost and the backup copies them all.
        if (inLogMode) {
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        }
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
    if (!existsBackupData()) {
        flags->resetDBOpenFailedCount();
        backup();
        return true;
    }
    if (!foundEmpty && (_check() || _check())) {
        flags->resetDBOpenFailedCount();
        // Just checked: backup() would run the same check again.
        PlayerSchema::backupTo(_connection, _backupPath());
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
    if (!PlayerSchema::passesIntegrityCheck(_connection)) return false;
    return _isPrivate ? PlayerSchema::isOwnSchema(_connection, false) : _withinCatalogueBounds();
}

bool DataManager::_withinCatalogueBounds() {
    // Counting stops one past the bound, so a huge table costs no more than a real one.
    const struct {
        const char* statement;
        int bound;
    } tables[] = {
        {"SELECT count(*) FROM (SELECT 1 FROM music LIMIT ?1)", MAX_MASTER_SONGS},
        {"SELECT count(*) FROM (SELECT 1 FROM note LIMIT ?1)", MAX_MASTER_CHARTS},
    };
    for (const auto& table : tables) {
        sqlite3_stmt* statement = nullptr;
        // A table that is not there holds nothing: the reference-song check judges that.
        if (sqlite3_prepare_v2(_connection, table.statement, -1, &statement, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(statement);
            continue;
        }
        sqlite3_bind_int(statement, 1, table.bound + 1);
        const bool within = sqlite3_step(statement) == SQLITE_ROW &&
                            sqlite3_column_int(statement, 0) <= table.bound;
        sqlite3_finalize(statement);
        if (!within) return false;
    }
    return true;
}

bool DataManager::_seedFromBackup() {
    if (!existsBackupData()) return false;
    sqlite3* backupFile = PlayerSchema::openReadOnly(_backupPath());
    const bool copied = backupFile != nullptr && PlayerSchema::backupTo(backupFile, _path);
    sqlite3_close(backupFile);
    if (copied) return true;
    // A backup SQLite cannot copy is damaged: its bytes are kept as they are, so its check
    // fails and the backup stays for the restore.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string bytes;
    if (!files->readOwnFile(_backupPath(), bytes) || bytes.empty()) return false;
    for (int attempt = 0; attempt < SEED_WRITE_ATTEMPTS; ++attempt) {
        if (files->writeStringToFile(bytes, _path)) return true;
    }
    return true;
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
    PlayerSchema::backupTo(_connection, _backupPath());
}

bool DataManager::restore() {
    // Only a backup of its own: a link there would become the player's database.
    if (!_isPrivate || !existsBackupData()) return false;
    _disconnect();
    _removeSideFiles(true);
    return engine::FileUtils::getInstance()->renameFile(_backupPath(), _path);
}

void DataManager::removeFile() {
    close();
    if (isFileExist()) engine::FileUtils::getInstance()->removeFile(_path);
}

DataRows DataManager::select(const std::string& statementText,
                             const std::vector<std::string>& parameters) {
    DataRows rows;
    if (!_ensureOpen()) return rows;
    sqlite3_stmt* statement = _prepare(statementText);
    if (statement == nullptr) return rows;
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

bool DataManager::forEachRow(const std::string& table,
                             const std::function<void(const DataRow&)>& visit) {
    if (!_ensureOpen()) return false;
    const std::string statementText = "SELECT * FROM " + table;
    sqlite3_stmt* statement = _prepare(statementText);
    if (statement == nullptr) return false;
    // One node per column name, made once; a later column of the same name overwrites the
    // earlier one's text, as in select().
    DataRow row;
    const int columns = sqlite3_column_count(statement);
    std::vector<std::string*> cells;
    cells.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(statement, c);
        cells.push_back(&row[name != nullptr ? name : ""]);
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            const int bytes = sqlite3_column_bytes(statement, c);
            if (text != nullptr)
                cells[static_cast<size_t>(c)]->assign(reinterpret_cast<const char*>(text),
                                                      static_cast<size_t>(bytes));
            else
                cells[static_cast<size_t>(c)]->clear();
        }
        visit(row);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

sqlite3_stmt* DataManager::_prepare(const std::string& statementText) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_connection, statementText.c_str(),
                           static_cast<int>(statementText.size()), &statement,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool DataManager::_execute(const std::string& statement) {
    if (!_ensureOpen()) {
        _logFailure(statement, "the database is not open");
        return false;
    }
    char* error = nullptr;
    int rc = sqlite3_exec(_connection, statement.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) _logFailure(statement, error != nullptr ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

void DataManager::_logFailure(const std::string& statement, const std::string& why) const {
    // The statement up to its values: the kind of write and its table.
    const size_t LONGEST = 60;
    std::string head = statement.substr(0, std::min(statement.find('('), LONGEST));
    const size_t slash = _path.rfind('/');
    const std::string file = slash == std::string::npos ? _path : _path.substr(slash + 1);
    Logger::log("DataManager: " + file + ": \"" + head + "\" failed: " + why);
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
