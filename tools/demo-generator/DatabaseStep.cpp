// Step "databases": every demo/sql/NAME.sql becomes NAME.db in the pack (master.db, the
// seed data.db).
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "DemoStep.h"

namespace {

// Runs the whole script against a fresh temporary database; dbPath is replaced only once every
// statement has succeeded, so a failed build leaves the previous database as it was.
bool buildDatabase(const std::string& sqlPath, const std::string& dbPath) {
    std::string sql;
    if (!readTextFile(sqlPath, sql)) {
        std::fprintf(stderr, "cannot read %s\n", sqlPath.c_str());
        return false;
    }
    // Build beside the target, then rename over it.
    const std::string temp = dbPath + ".tmp";
    // SQLite would open a leftover file from an interrupted run with its old tables still in it,
    // and the script would then run on top of them.
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", temp.c_str());
        // sqlite3_open usually hands back a handle even on failure, and it has to be closed too.
        sqlite3_close(db);
        return false;
    }
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sqlPath.c_str(), message ? message : "error");
    }
    sqlite3_free(message);
    sqlite3_close(db);
    std::error_code error;
    if (rc == SQLITE_OK) std::filesystem::rename(temp, dbPath, error);
    if (rc != SQLITE_OK || error) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool buildDatabases(const DemoContext& context) {
    const std::filesystem::path folder = context.sourceDir + "sql";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".sql") continue;
        const std::string target = context.outputDir + entry.path().stem().string() + ".db";
        if (!buildDatabase(entry.path().string(), target)) return false;
    }
    // A folder that cannot be opened gives an empty loop and sets error, so the step fails instead
    // of passing with no databases.
    return !error;
}

// Order 10 comes before "song audio" (50) and "manifest" (90), which both read master.db.
const DemoStepRegistrar registrar("databases", 10, buildDatabases);

}  // namespace
