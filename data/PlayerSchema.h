#pragma once

#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vexelLib {

// The player database's own schema, and the safe ways to read, copy and back up a file
// that should hold it. Used by the data store at start and by the save-data restore.
//
// Decisions:
// - A player file holds the game's schema only: every entry of its sqlite_master is one of
//   the player tables with the very statement text the game's CREATE makes (or the index
//   SQLite makes for a text key). A trigger, a view, an index, another table, a CHECK rule,
//   a default or a changed column definition makes the file damaged.
// - Every connection to a player file runs defensive (SQLITE_DBCONFIG_DEFENSIVE), with
//   trusted_schema off and triggers and views disabled, so nothing a file carries can run.
// - The backup is taken with SQLite's online backup, a few pages at a time, into a
//   temporary file that replaces the old one only when whole (never the file in memory).
// - A copy brings rows into a new file made with the game's own CREATE statements, in one
//   transaction, in rollback-journal mode: nothing of the source's schema or mode survives.
class PlayerSchema {
public:
    // Pages per step of the online backup (4 KiB pages: 1 MiB).
    static constexpr int BACKUP_PAGES_PER_STEP = 256;

    // The player tables and their statements, in a fixed order.
    struct Table {
        const char* name;
        const char* createStatement;
    };
    static const std::vector<Table>& tables();

    // Applies the defensive settings above to a connection.
    static void harden(sqlite3* db);

    // A read-only, no-link, hardened connection; null when it does not open.
    static sqlite3* openReadOnly(const std::string& path);

    // "pragma integrity_check" answers the single row "ok".
    static bool passesIntegrityCheck(sqlite3* db);

    // The schema is the game's own (see above). requireAll: every player table must be
    // there; else at least one (a file from before a table existed lacks it).
    static bool isOwnSchema(sqlite3* db, bool requireAll);

    // Whether the file's header says write-ahead log (bytes 18 and 19 are 2).
    static bool isWalFile(const std::string& path);

    // Keeps a row of `table` (read by the statement the copy runs: the table's columns in
    // order); false drops it.
    using RowFilter = std::function<bool(const std::string& table, sqlite3_stmt* row)>;

    // Makes a new file at `target` (an older one there is replaced) holding the game's
    // tables and the rows of `source`'s tables that `keep` accepts. False, and no file at
    // `target`, when a step fails.
    static bool copyInto(sqlite3* source, const std::string& target, const RowFilter& keep = {});

    // Online backup of `source` into `target` through "<target>-new"; false leaves the old
    // target as it was.
    static bool backupTo(sqlite3* source, const std::string& target);
};

}  // namespace vexelLib
