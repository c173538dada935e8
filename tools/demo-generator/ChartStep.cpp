// Step "charts": the chart texts in demo/charts/ go into the "data" column of master.db's
// "note" table, as demo/charts/charts.txt assigns them.
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "DemoStep.h"

namespace {

// Reads and checks the whole list before opening the database, so a fault in the list leaves
// master.db untouched. There is no surrounding transaction: each update commits by itself.
bool loadCharts(const DemoContext& context) {
    const std::string listPath = context.sourceDir + "charts/charts.txt";
    std::string list;
    if (!readTextFile(listPath, list)) {
        std::fprintf(stderr, "cannot read %s\n", listPath.c_str());
        return false;
    }
    // Stays empty without a "default" line; notes with no chart of their own then keep the data
    // they have.
    std::string fallback;
    std::map<long long, std::string> assigned;
    std::istringstream lines(list);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, file, extra;
        // The third read has to fail: "12 a.txt b" is refused, and so is a line of blanks only.
        if (!(fields >> key >> file) || (fields >> extra)) {
            std::fprintf(stderr, "%s:%d: expected \"NOTE_ID FILE\"\n", listPath.c_str(), number);
            return false;
        }
        std::string text;
        if (!readTextFile(context.sourceDir + "charts/" + file, text)) {
            std::fprintf(stderr, "%s:%d: cannot read %s\n", listPath.c_str(), number, file.c_str());
            return false;
        }
        if (key == "default") {
            fallback = text;
            continue;
        }
        char* end = nullptr;
        const long long id = std::strtoll(key.c_str(), &end, 10);
        // For "12x" the parse stops at the "x", so the key is refused; for "12" it reaches the
        // terminator.
        if (*end != '\0') {
            std::fprintf(stderr, "%s:%d: bad note id %s\n", listPath.c_str(), number, key.c_str());
            return false;
        }
        // A later line for the same id replaces the earlier one.
        assigned[id] = text;
    }

    const std::string dbPath = context.outputDir + "master.db";
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing master.db is an error instead of a new empty database.
    bool ok = sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* ids = nullptr;
    sqlite3_stmt* update = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT id FROM note", -1, &ids, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "UPDATE note SET data = ?1 WHERE id = ?2", -1, &update, nullptr) ==
             SQLITE_OK;
    // Points into "assigned" and "fallback", which must stay unchanged until the updates end, as
    // SQLITE_STATIC makes no copy. Collecting the ids first also ends the SELECT before the table
    // is written.
    std::map<long long, const std::string*> rows;
    while (ok && sqlite3_step(ids) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(ids, 0);
        auto found = assigned.find(id);
        const std::string* text = found != assigned.end() ? &found->second : &fallback;
        if (!text->empty()) rows[id] = text;
    }
    for (const auto& [id, text] : rows) {
        if (!ok) break;
        // A statement that has been stepped must be reset before it takes new bindings.
        sqlite3_reset(update);
        sqlite3_bind_text(update, 1, text->c_str(), static_cast<int>(text->size()), SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, id);
        ok = sqlite3_step(update) == SQLITE_DONE;
    }
    for (const auto& entry : assigned) {
        if (ok && !rows.count(entry.first)) {
            std::fprintf(stderr, "%s: note %lld is not in master.db\n", listPath.c_str(),
                         entry.first);
            ok = false;
        }
    }
    // The message belongs to the connection, so it is read before the close.
    if (!ok) std::fprintf(stderr, "%s: %s\n", dbPath.c_str(), db ? sqlite3_errmsg(db) : "error");
    // Finalizing and closing accept null, so every failure after the open can end here; statements
    // go first, or the close would be refused.
    sqlite3_finalize(ids);
    sqlite3_finalize(update);
    sqlite3_close(db);
    return ok;
}

const DemoStepRegistrar registrar("charts", 20, loadCharts);

}  // namespace
