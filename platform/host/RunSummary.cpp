/*
 * Collects what happened in a run and prints it as lines of text. begin() reads the databases in
 * the writable folder as they stand before the run, the event methods append to lists while it
 * goes on, and end() reads the databases again and keeps the differences. print() formats only
 * what has been gathered, so it belongs after end(); before that it would report nothing as saved.
 * Databases are compared as text, row by row, with the primary key deciding which old row a new
 * one belongs to.
 */
#include "platform/host/RunSummary.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string _time(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

std::string _rows(size_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); }

std::string _bytes(int64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Gives bare file names, to which the callers prepend the folder. A folder that cannot be opened
// yields an empty list through the error code. Subfolders are not searched.
std::vector<std::string> _databases(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".db" && entry.is_regular_file(error))
            names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting keeps the result the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A missing or unopenable file gives no tables, which the comparison in end() treats just like a
// database without content.
RunSummary::Tables RunSummary::readDatabase(const std::string& path) {
    Tables tables;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return tables;
    sqlite3* db = nullptr;
    // Read-only, so taking the summary cannot create or change a database. SQLite can hand back a
    // handle even when opening fails, which is why that path closes it too.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return tables;
    }
    std::vector<std::string> names;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                           -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    }
    // Also reached when the prepare failed; finalizing a null statement does nothing.
    sqlite3_finalize(list);
    for (const std::string& name : names) {
        // The name comes from the file itself: quoted as an identifier.
        std::string quoted = "\"";
        // A quote inside the name is doubled, as SQL requires: a"b becomes "a""b". Table names
        // cannot be bound as parameters, so they have to be put into the statement text.
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        // A row is known by its primary key, so a changed row is one row written.
        std::vector<bool> key;
        sqlite3_stmt* info = nullptr;
        // Column 5 of the result is "pk": 0 for a column outside the primary key, otherwise its
        // position in the key counted from 1. key therefore holds one flag per column, in table
        // order.
        if (sqlite3_prepare_v2(db, ("PRAGMA table_info(" + quoted + ")").c_str(), -1, &info,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(info) == SQLITE_ROW) key.push_back(sqlite3_column_int(info, 5) > 0);
        }
        sqlite3_finalize(info);
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT * FROM " + quoted).c_str(), -1, &rows, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(rows);
            continue;
        }
        // Creates the entry even when there are no rows, so an empty table is still listed.
        std::vector<Row>& out = tables[name];
        while (sqlite3_step(rows) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(rows); ++i) {
                const unsigned char* value = sqlite3_column_text(rows, i);
                const std::string field = std::string(sqlite3_column_name(rows, i)) + "=" +
                                          (value ? reinterpret_cast<const char*>(value) : "NULL");
                row.text += (i ? " " : "") + field;
                // For a table with key id, a row reads "id=3 score=40" as text and "id=3 " as key.
                // The size test covers a failed table_info query, which leaves no flags.
                if (static_cast<size_t>(i) < key.size() && key[static_cast<size_t>(i)])
                    row.key += field + " ";
            }
            // Without a primary key the whole row identifies itself, so a changed row shows up as
            // one removed and one written.
            if (row.key.empty()) row.key = row.text;
            out.push_back(row);
        }
        sqlite3_finalize(rows);
    }
    // Each statement must be finalized by now, because sqlite3_close() refuses to close a
    // connection that still has open ones.
    sqlite3_close(db);
    return tables;
}

// The name is joined on directly, so writablePath has to end with a slash. This must run before
// the game writes anything, or those changes count as the old state.
void RunSummary::begin(const std::string& writablePath) {
    _writablePath = writablePath;
    for (const std::string& name : _databases(writablePath))
        _before[name] = readDatabase(writablePath + name);
}

void RunSummary::sceneEntered(double virtualTime, const std::string& name) {
    _screens.push_back({virtualTime, name});
}

void RunSummary::reported(double virtualTime, const std::string& line) {
    _reports.push_back({virtualTime, line});
}

void RunSummary::transferEnded(const Downloader::TransferEnd& end) {
    // The address map is read now: it is gone by the end of the run.
    _transfers.push_back({end, Downloader::mappedAddress(end.url)});
}

void RunSummary::end() {
    _written.clear();
    // Names from both moments are joined, so a database created or deleted during the run is
    // compared as well.
    std::set<std::string> names;
    for (const auto& entry : _before) names.insert(entry.first);
    for (const std::string& name : _databases(_writablePath)) names.insert(name);
    for (const std::string& name : names) {
        const Tables after = readDatabase(_writablePath + name);
        // For a database that is new since begin(), the lookup inserts an empty entry, and all its
        // rows then count as written.
        const Tables& before = _before[name];
        std::set<std::string> tables;
        for (const auto& t : before) tables.insert(t.first);
        for (const auto& t : after) tables.insert(t.first);
        for (const std::string& table : tables) {
            auto rowsOf = [table](const Tables& all) {
                // A multimap, because a table without a primary key can hold identical rows, and
                // each copy has to be counted.
                std::multimap<std::string, std::string> rows;
                auto found = all.find(table);
                if (found != all.end())
                    for (const Row& row : found->second) rows.emplace(row.key, row.text);
                return rows;
            };
            // Old rows are crossed off as new ones match them. With keys 1 and 2 before, and 1
            // (changed) and 3 after, rows 1 and 3 are written and row 2 is left over as removed.
            std::multimap<std::string, std::string> old = rowsOf(before);
            Written written{name, table, {}, 0};
            auto found = after.find(table);
            if (found != after.end()) {
                // In the table's own order.
                for (const Row& row : found->second) {
                    auto same = old.find(row.key);
                    if (same == old.end()) {
                        written.rows.push_back(row.text);
                        continue;
                    }
                    if (same->second != row.text) written.rows.push_back(row.text);
                    // Erases this one entry, not every row with the key: of three identical rows
                    // before and two after, one remains and counts as removed.
                    old.erase(same);
                }
            }
            written.removed = old.size();
            // Unchanged tables are left out, so an empty _written means that nothing was saved.
            if (!written.rows.empty() || written.removed > 0) _written.push_back(written);
        }
    }
}

void RunSummary::print(std::ostream& out) const {
    const std::string head = "game-host: ";
    if (_screens.empty()) {
        out << head << "screens entered: none\n";
    } else {
        out << head << "screens entered:";
        for (size_t i = 0; i < _screens.size(); ++i)
            out << (i ? ", " : " ") << _screens[i].text << " at " << _time(_screens[i].time)
                << " s";
        out << "\n";
    }
    for (const Timed& r : _reports)
        out << head << "reported at " << _time(r.time) << ": " << r.text << "\n";
    if (_written.empty()) out << head << "saved: nothing\n";
    for (const Written& w : _written) {
        out << head << "saved: " << w.database << " " << w.table << ": " << _rows(w.rows.size())
            << " written";
        if (w.removed > 0) out << ", " << _rows(w.removed) << " removed";
        out << "\n";
        // Only the first ROWS_SHOWN rows are printed; the line above still gives the full count,
        // and the line below says how many were held back.
        for (size_t i = 0; i < w.rows.size() && i < ROWS_SHOWN; ++i)
            out << head << "  " << w.rows[i] << "\n";
        if (w.rows.size() > ROWS_SHOWN)
            out << head << "  ... and " << _rows(w.rows.size() - ROWS_SHOWN) << " more\n";
    }
    if (_transfers.empty()) out << head << "downloaded: nothing\n";
    for (const Transfer& transfer : _transfers) {
        const Downloader::TransferEnd& t = transfer.end;
        // The second address is added only when the address map sent the request somewhere other
        // than the URL asked for.
        const std::string from = transfer.fetchedFrom == t.url
                                     ? t.url
                                     : t.url + ", fetched from " + transfer.fetchedFrom;
        std::string file = t.storagePath;
        // Files in the writable folder are shown relative to it; other paths stay whole.
        if (file.compare(0, _writablePath.size(), _writablePath) == 0)
            file = file.substr(_writablePath.size());
        std::error_code error;
        const std::string tmp = ".tmp";
        // Drops ".tmp" when the temporary file is gone and the file without the suffix exists, so
        // "a.png.tmp" is shown as "a.png". The disk is checked with the full storagePath, as file
        // may already be shortened, and at the time of printing.
        if (file.size() > tmp.size() &&
            file.compare(file.size() - tmp.size(), tmp.size(), tmp) == 0 &&
            !fs::exists(t.storagePath, error) &&
            fs::exists(t.storagePath.substr(0, t.storagePath.size() - tmp.size()), error))
            file.erase(file.size() - tmp.size());
        if (t.ok) {
            out << head << "downloaded: " << file << " (" << _bytes(t.bytes) << ") from " << from
                << "\n";
        } else {
            out << head << "download failed: " << from << " (error " << t.errorCode << ")\n";
        }
    }
}

}  // namespace engine
