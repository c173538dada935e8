#include "data/DataManager.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "data/UserData.h"
#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateMusicHash.h"
#include "data/tables/PrivateScore.h"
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

// The player tables, with the statements that make them: what a sound player database
// holds. Their columns are taken from the statements, so there is one definition of each.
struct PlayerTable {
    const char* name;
    const char* createStatement;
};
const PlayerTable PLAYER_TABLES[] = {
    {murex::PrivateScore::TABLE_NAME, murex::PrivateScore::CREATE_STATEMENT},
    {murex::PrivateCourseScore::TABLE_NAME, murex::PrivateCourseScore::CREATE_STATEMENT},
    {murex::PrivateFavoriteMusic::TABLE_NAME, murex::PrivateFavoriteMusic::CREATE_STATEMENT},
    {murex::PrivateMusicHash::TABLE_NAME, murex::PrivateMusicHash::CREATE_STATEMENT},
    {murex::PrivateKVS::TABLE_NAME, murex::PrivateKVS::CREATE_STATEMENT},
};
constexpr size_t PLAYER_TABLE_COUNT = sizeof(PLAYER_TABLES) / sizeof(PLAYER_TABLES[0]);

// The columns of a table in order, each with its place in the primary key: rows are
// written as value tuples in column order, so names, order and key must all agree.
using Columns = std::vector<std::pair<std::string, int>>;

Columns columnsOf(sqlite3* db, const char* table) {
    Columns columns;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?1, 'main') ORDER BY cid",
                           -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(statement, 0);
            columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "",
                                 sqlite3_column_int(statement, 1));
        }
    }
    sqlite3_finalize(statement);
    return columns;
}

// The columns each player table's statement makes, in an empty in-memory database.
const std::vector<Columns>& expectedColumns() {
    static const std::vector<Columns> expected = [] {
        std::vector<Columns> all;
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
            // A scratch connection of the check's own: what it runs is none of the game's
            // statements, so it is not traced.
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
            for (const PlayerTable& table : PLAYER_TABLES) {
                sqlite3_exec(db, table.createStatement, nullptr, nullptr, nullptr);
                all.push_back(columnsOf(db, table.name));
            }
        }
        sqlite3_close(db);
        return all;
    }();
    return expected;
}

enum class TableState { Missing, Sound, Damaged };

TableState tableState(sqlite3* db, const PlayerTable& table, const Columns& expected) {
    sqlite3_stmt* statement = nullptr;
    // Names are compared as SQLite does; an index or a view of the name is no table (and
    // would keep the table from being made). Triggers have names of their own.
    if (sqlite3_prepare_v2(db,
                           "SELECT type FROM main.sqlite_master"
                           " WHERE type != 'trigger' AND name = ?1 COLLATE NOCASE",
                           -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return TableState::Damaged;
    }
    sqlite3_bind_text(statement, 1, table.name, -1, SQLITE_STATIC);
    bool found = false;
    bool onlyTables = true;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        found = true;
        const unsigned char* type = sqlite3_column_text(statement, 0);
        if (type == nullptr || std::string(reinterpret_cast<const char*>(type)) != "table") {
            onlyTables = false;
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE || !onlyTables) return TableState::Damaged;
    if (!found) return TableState::Missing;
    return !expected.empty() && columnsOf(db, table.name) == expected ? TableState::Sound
                                                                      : TableState::Damaged;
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
        files->removeInterruptedWrites(_path);
        files->removeInterruptedWrites(_backupPath());
        // A link, a FIFO or a device is not the player's file: it is replaced, never opened.
        const Entry entry = entryAt(_path);
        if (entry == Entry::None || entry == Entry::Link || entry == Entry::Other) {
            std::string bytes;
            // The backup holds the player's data when there is one; else the package copy.
            // Without either the first open makes an empty database.
            const bool fromBackup =
                existsBackupData() && files->readOwnFile(_backupPath(), bytes) && !bytes.empty();
            if (fromBackup || files->readFileContents(PRIVATE_FILE_NAME, bytes)) {
                for (int attempt = 0; attempt < SEED_WRITE_ATTEMPTS; ++attempt) {
                    if (files->writeStringToFile(bytes, _path)) break;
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
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(_path.c_str(), &db, flags, nullptr);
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
    if (rc != SQLITE_DONE || rows != 1 || !firstIsOk) return false;
    return !_isPrivate || _holdsPlayerTables();
}

bool DataManager::_holdsPlayerTables() {
    const std::vector<Columns>& expected = expectedColumns();
    if (expected.size() != PLAYER_TABLE_COUNT) return false;
    size_t present = 0;
    for (size_t i = 0; i < PLAYER_TABLE_COUNT; ++i) {
        switch (tableState(_connection, PLAYER_TABLES[i], expected[i])) {
            case TableState::Missing:
                break;
            case TableState::Sound:
                ++present;
                break;
            case TableState::Damaged:
                return false;
        }
    }
    return present > 0;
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
    if (!files->readOwnFile(_path, bytes) || bytes.empty()) return;
    files->writeStringToFile(bytes, _backupPath());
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

bool DataManager::forEachRow(const std::string& table,
                             const std::function<void(const DataRow&)>& visit) {
    if (!_ensureOpen()) return false;
    const std::string statementText = "SELECT * FROM " + table;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_connection, statementText.c_str(),
                           static_cast<int>(statementText.size()), &statement,
                           nullptr) != SQLITE_OK ||
        statement == nullptr) {
        sqlite3_finalize(statement);
        return false;
    }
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
