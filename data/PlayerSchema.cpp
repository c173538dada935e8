/*
 * Decides whether an SQLite file holds exactly the player tables, and makes new files from one by
 * copying rows or by online backup. The reference schema comes from running the CREATE statements
 * of tables() in an in-memory database; isOwnSchema compares whole sqlite_master entries against
 * it. copyInto writes straight to its target and deletes it on failure, while backupTo fills a
 * side file and renames it over the target. Both close their own connection before the rename or
 * removal and leave the source connection open for the caller.
 */
#include "data/PlayerSchema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <tuple>

#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateMusicHash.h"
#include "data/tables/PrivateScore.h"
#include "platform/engine/files/FileUtils.h"

namespace vexelLib {

namespace {

// One entry of sqlite_master: type, name, table, statement text ("<null>" for none).
using Entry = std::tuple<std::string, std::string, std::string, std::string>;

// SQLite gives a null pointer for an SQL NULL, and a std::string must not be built from null, so
// ifNull stands in.
std::string textAt(sqlite3_stmt* statement, int column, const char* ifNull) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : ifNull;
}

// False when the schema cannot be read at all.
bool entriesOf(sqlite3* db, std::vector<Entry>& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM main.sqlite_master", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    // Kept after the loop: SQLITE_DONE means the list is complete, while another code means
    // reading broke off and the partial list must not be judged.
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        out.emplace_back(textAt(statement, 0, ""), textAt(statement, 1, ""),
                         textAt(statement, 2, ""), textAt(statement, 3, "<null>"));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// What the game's statements make, in an empty in-memory database.
const std::set<Entry>& ownEntries() {
    // Built once, at the first call. If the scratch database cannot be opened or read the set
    // stays empty, and isOwnSchema then answers false for every file.
    static const std::set<Entry> own = [] {
        std::set<Entry> all;
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
            // The check's own scratch connection, none of the game's statements: not traced.
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
            for (const PlayerSchema::Table& table : PlayerSchema::tables()) {
                sqlite3_exec(db, table.createStatement, nullptr, nullptr, nullptr);
            }
            std::vector<Entry> entries;
            if (entriesOf(db, entries)) all.insert(entries.begin(), entries.end());
        }
        // A failed open may still hand out a handle, so the close runs on both paths; closing null
        // does nothing.
        sqlite3_close(db);
        return all;
    }();
    return own;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3* openForWriting(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    PlayerSchema::harden(db);
    return db;
}

// A file of ours being made: what an earlier attempt left goes first (a link is removed,
// never followed).
void removeWithJournal(const std::string& path) {
    ::unlink(path.c_str());
    ::unlink((path + "-journal").c_str());
}

// Copies by column position. The INSERT gets as many placeholders as the source table has columns,
// 3 columns giving "VALUES(?,?,?)", and names no columns, so a target table with another column
// count makes the prepare fail and the copy return false.
bool copyTable(sqlite3* source, sqlite3* target, const PlayerSchema::Table& table,
               const PlayerSchema::RowFilter& keep) {
    const std::string read = std::string("SELECT * FROM main.\"") + table.name + "\"";
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(source, read.c_str(), -1, &select, nullptr) != SQLITE_OK) {
        sqlite3_finalize(select);
        return false;
    }
    const int columns = sqlite3_column_count(select);
    std::string write = std::string("INSERT INTO main.\"") + table.name + "\" VALUES(";
    for (int c = 0; c < columns; ++c) write += c == 0 ? "?" : ",?";
    write += ")";
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(target, write.c_str(), -1, &insert, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        // An empty filter keeps every row.
        if (keep && !keep(table.name, select)) continue;
        // Parameters count from 1 and result columns from 0, hence c + 1. Binding the value itself
        // keeps its type, so NULLs, numbers and blobs arrive as they were.
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(insert, c + 1, sqlite3_column_value(select, c));
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // A statement that has been stepped refuses new bindings until it is reset.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(select);
    // Both sides count: ok covers the inserts, and rc shows that the source was read to its end
    // and did not stop on an error.
    return ok && rc == SQLITE_DONE;
}

}  // namespace

const std::vector<PlayerSchema::Table>& PlayerSchema::tables() {
    static const std::vector<Table> all = {
        {murex::PrivateScore::TABLE_NAME, murex::PrivateScore::CREATE_STATEMENT},
        {murex::PrivateCourseScore::TABLE_NAME, murex::PrivateCourseScore::CREATE_STATEMENT},
        {murex::PrivateFavoriteMusic::TABLE_NAME, murex::PrivateFavoriteMusic::CREATE_STATEMENT},
        {murex::PrivateMusicHash::TABLE_NAME, murex::PrivateMusicHash::CREATE_STATEMENT},
        {murex::PrivateKVS::TABLE_NAME, murex::PrivateKVS::CREATE_STATEMENT},
    };
    return all;
}

void PlayerSchema::harden(sqlite3* db) {
    if (db == nullptr) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

sqlite3* PlayerSchema::openReadOnly(const std::string& path) {
    struct stat info {};
    // lstat looks at the path itself, so a link, directory or pipe is turned away before SQLite
    // opens anything.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // Set before the caller gets the connection, so its first statement already runs under these
    // settings.
    harden(db);
    return db;
}

bool PlayerSchema::passesIntegrityCheck(sqlite3* db) {
    if (db == nullptr) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "pragma integrity_check", -1, &statement, nullptr) != SQLITE_OK ||
        statement == nullptr) {
        sqlite3_finalize(statement);
        return false;
    }
    // A damaged file can answer with several rows, so the text of the first row is not enough; the
    // row count must be exactly 1 as well.
    int rows = 0;
    bool firstIsOk = false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows == 0) firstIsOk = textAt(statement, 0, "") == "ok";
        ++rows;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE && rows == 1 && firstIsOk;
}

bool PlayerSchema::isOwnSchema(sqlite3* db, bool requireAll) {
    const std::set<Entry>& own = ownEntries();
    std::vector<Entry> entries;
    if (db == nullptr || own.empty() || !entriesOf(db, entries)) return false;
    std::set<std::string> tablesFound;
    for (const Entry& entry : entries) {
        // The whole tuple must match: a table with a known name but one changed character in its
        // statement is refused.
        if (own.count(entry) == 0) return false;
        if (std::get<0>(entry) == "table") tablesFound.insert(std::get<1>(entry));
    }
    // An empty database fails either way. With four of the five tables the file passes only when
    // requireAll is false.
    return requireAll ? tablesFound.size() == tables().size() : !tablesFound.empty();
}

bool PlayerSchema::isWalFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting when the path is a pipe without a writer; O_NOFOLLOW
    // makes it fail on a link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char header[20] = {};
    const bool read = ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    ::close(fd);
    // The 16 bytes compared are the 15 visible characters and the closing NUL, which belongs to
    // the header. A file shorter than 20 bytes has already failed the read.
    return read && std::memcmp(header, "SQLite format 3", 16) == 0 && header[18] == 2 &&
           header[19] == 2;
}

bool PlayerSchema::copyInto(sqlite3* source, const std::string& target, const RowFilter& keep) {
    if (source == nullptr || target.empty()) return false;
    // The older target goes before the copy starts, so a failure leaves nothing there, unlike
    // backupTo.
    removeWithJournal(target);
    sqlite3* db = openForWriting(target);
    // From here ok chains the steps: after the first failure the remaining tables are skipped, no
    // COMMIT runs, and closing the connection drops the open transaction.
    bool ok = db != nullptr && execute(db, "BEGIN");
    for (const Table& table : tables()) {
        ok = ok && execute(db, table.createStatement) && copyTable(source, db, table, keep);
    }
    ok = ok && execute(db, "COMMIT") && passesIntegrityCheck(db);
    sqlite3_close(db);
    if (!ok) removeWithJournal(target);
    // Runs on success and failure alike, since the file at target has changed in both cases.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return ok;
}

bool PlayerSchema::backupTo(sqlite3* source, const std::string& target) {
    if (source == nullptr || target.empty()) return false;
    const std::string partial = target + "-new";
    removeWithJournal(partial);
    sqlite3* db = openForWriting(partial);
    bool ok = false;
    if (db != nullptr) {
        if (sqlite3_backup* copy = sqlite3_backup_init(db, "main", source, "main")) {
            int rc;
            // SQLITE_OK means pages remain, so the loop goes on. Any other code ends it, including
            // busy or locked, which count as failure and are not retried.
            while ((rc = sqlite3_backup_step(copy, BACKUP_PAGES_PER_STEP)) == SQLITE_OK) {
            }
            ok = rc == SQLITE_DONE;
            // The finish call stands first so that it runs even after a failed step, as it
            // releases the backup object; "&& ok" then keeps the earlier failure.
            ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
        }
    }
    sqlite3_close(db);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The rename comes after the close, when the side file is complete, and is skipped if any step
    // failed.
    ok = ok && files->renameFile(partial, target);
    if (!ok) removeWithJournal(partial);
    files->purgeCachedEntries();
    return ok;
}

}  // namespace vexelLib
