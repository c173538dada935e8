#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vexelLib {

// One result row: column name (as SQLite names the result column) to its value as text;
// NULL reads as the empty text.
using DataRow = std::map<std::string, std::string>;
using DataRows = std::vector<DataRow>;

// Owns the connection to one SQLite file: the read-only game data "master.db" (first
// match on the resource search paths) or the player's "data.db" (writable directory,
// seeded from the package, guarded by the byte copy "data.backup").
// Managers open lazily at their first statement. Main thread only.
//
// Lifetime: the two accessors own their managers. A manager that an accessor replaces
// (its file has gone) is closed but kept alive for the rest of the run, so a reference
// held by a table never dangles; such a manager reopens its old path if used again.
//
// Decisions:
// - The integrity check passes only when "pragma integrity_check" yields the single row
//   "ok"; a damaged file that still runs the pragma fails it. For the player database it
//   also needs at least one of the player tables and nothing but the game's own schema
//   (PlayerSchema): a file from before a table existed may lack it (the table makes it at
//   its first use), but an empty schema, another application's database, a changed column,
//   a trigger, a view or a CHECK rule is damaged and never replaces the backup.
// - The player's connection is hardened (PlayerSchema::harden). A "data.db" in
//   write-ahead-log mode is converted to the rollback journal at its open (the log's
//   commits are checked in first).
// - The player's files are never followed through links: "data.db" opens with SQLite's
//   no-link flag and only when it is a regular file (or missing); a journal that is a link
//   or a special file is removed before the open (SQLite would refuse the database beside
//   it); a "data.backup" that is not a regular file is no backup. A "data.db" that is a
//   link, a FIFO or a device counts as missing (a folder there is left alone: no
//   connection can be made).
// - When "data.db" is missing and a backup exists, the backup is copied into its place
//   (the backup stays until the copy has passed a check), page by page through SQLite's
//   online backup; only without a backup is the package copy seeded.
// - Constructing the player manager removes the temporary files of earlier interrupted
//   writes of "data.db" and "data.backup".
// - A statement of the executing kind that fails is reported in the host's debug log
//   (Logger) with the file, the statement up to its values and SQLite's reason.
// - When no connection can be made, the manager is in a failed state until close():
//   every statement fails, isValid() is false, and nothing tries to open again.
// - When the player database fails its check while a backup exists but no restore is
//   due yet (first such start), or the restore's rename fails, the damaged file is
//   closed and the run goes on without player data (failed state); the failure counter
//   stays raised and "data.backup" unchanged, so the next start restores from it.
// - Seeding "data.db" goes through the file utilities' atomic write. "data.backup" is
//   written with SQLite's online backup from the open connection (every committed row,
//   a few pages at a time) into "data.backup-new", renamed over it when whole; on a
//   failure the old backup is kept.
// - A restore closes the damaged database, removes its "-journal", "-wal" and "-shm"
//   files, then renames the backup over it, so no stale journal rolls into the restored
//   file.
// - backup() and restore() act on the player manager only.
// - The master database is valid only within the bounds of a real catalogue: at most
//   MAX_MASTER_SONGS rows of "music" and MAX_MASTER_CHARTS of "note" (a few hundred songs
//   ship today and the game is measured up to 8,000; the tables are read whole into
//   memory). Beyond them it fails isValid()
//   as a damaged file does, and the loading scene drops the update that brought it.
class DataManager {
public:
    static constexpr const char* MASTER_FILE_NAME = "master.db";
    static constexpr const char* PRIVATE_FILE_NAME = "data.db";
    static constexpr const char* BACKUP_FILE_NAME = "data.backup";
    static constexpr int MAX_MASTER_SONGS = 10000;
    static constexpr int MAX_MASTER_CHARTS = 100000;

    // The process-wide managers; never null. Creates or replaces them as needed.
    static DataManager* getMasterDataManager();
    static DataManager* getPrivateDataManager();

    // "master.db": resolved on the search paths ("" when nowhere: reads answer nothing).
    // "data.db": the writable directory, seeded from the package copy when missing.
    explicit DataManager(const std::string& fileName);
    virtual ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Opens when not open; for the player database runs check, restore and backup.
    // Always true.
    bool open();
    // Closes the connection if any and leaves the failed state.
    void close();
    bool isOpened() const { return _connection != nullptr; }
    bool isFileExist() const;
    bool isValid();
    bool existsBackupData() const;
    void backup();
    bool restore();
    // Closes the connection first, then deletes the file.
    void removeFile();

    // Parameters are bound as text, in order. A statement that does not prepare gives no
    // rows; a step error ends the rows read so far.
    DataRows select(const std::string& statement, const std::vector<std::string>& parameters = {});
    DataRow get(const std::string& table, int key, const std::string& keyColumn);
    // The key is written as an SQL text literal with its quotes doubled.
    DataRow get(const std::string& table, const std::string& key, const std::string& keyColumn);
    DataRows getAll(const std::string& table);
    // Each row of the table in table order, handed to visit as one DataRow refilled in place
    // (its columns stay, their texts change), so a whole table costs no map per row. True
    // when every row was read: the statement prepared and ran to its end.
    bool forEachRow(const std::string& table, const std::function<void(const DataRow&)>& visit);
    // values: a record's value tuple, "(v1,v2,...)".
    bool insertOrUpdate(const std::string& table, const std::string& values);
    bool executeQuery(const std::string& statement);
    bool deleteAll(const std::string& table);
    bool beginTransaction();
    bool commit();
    bool rollback();

    // A text as an SQL literal: in single quotes, inner single quotes doubled.
    static std::string toSqlText(const std::string& text);

    const std::string& getPath() const { return _path; }
    bool isPrivate() const { return _isPrivate; }
    bool isFailed() const { return _failed; }
    // Changes with every new connection (0 while there is none), so state attached to a
    // connection (an attached in-memory database) knows when to be rebuilt.
    unsigned long long getConnectionSerial() const { return _connectionSerial; }

#ifdef GAME_TEST_BUILD
    // Test builds only: forget both managers (and the replaced ones), as a new process.
    // Tables holding a manager must not be used afterwards.
    static void resetInstancesForTest() { _resetInstances(); }
#endif

private:
    bool _connect();
    void _disconnect();
    bool _ensureOpen();
    // The statement prepared on the open connection; nullptr when it does not compile or
    // holds no statement. The caller finalizes it.
    sqlite3_stmt* _prepare(const std::string& statementText);
    bool _check();
    bool _seedFromBackup();
    bool _withinCatalogueBounds();
    void _removeSideFiles(bool regularToo) const;
    bool _execute(const std::string& statement);
    void _logFailure(const std::string& statement, const std::string& why) const;
    std::string _backupPath() const;
    static void _retire(DataManager* manager);
    static void _resetInstances();

    static DataManager* masterDataManager;
    static DataManager* privateDataManager;

    std::string _path;
    sqlite3* _connection = nullptr;
    bool _isPrivate = false;
    bool _failed = false;
    unsigned long long _connectionSerial = 0;
};

}  // namespace vexelLib
