/*
 * Builds the files that data-store tests start from and reads back what a test left on disk.
 * Databases are made from SQL text, and can be turned back into text so that two files with
 * different bytes can still be compared by content. Statement logging goes through SQLite's
 * process-wide auto-extension list and a single active-log pointer, and a device points the
 * engine's shared singletons at its own folders. Both are global state, so use one log and one
 * device at a time.
 */
#include "tests/data/DataTestSupport.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/base/Device.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/support/DataLayerReset.h"

namespace fs = std::filesystem;

namespace datatest {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "datatest-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name. A
    // constructor has no result to report failure with, so the run stops.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    _path = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code error;
    // The error_code overload doesn't throw on file system errors, which matters in a destructor.
    fs::remove_all(_path, error);
}

// Statements run in order up to the first failure; those already completed outside a transaction
// stay in the file.
bool runSql(const std::string& sql, const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return false;
    }
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) std::fprintf(stderr, "fixture SQL failed: %s\n", message);
    sqlite3_free(message);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// A missing file reads as "", the same as an empty one; use exists() to tell them apart.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are written out
    // before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool exists(const std::string& path) { return fs::exists(path); }

namespace {

// Null while no log lives. Connections can outlive the log that traced them, so onTrace checks
// this before using it.
StatementLog* activeLog = nullptr;

// For a statement event the last argument is the SQL before parameters are filled in, so a bound
// query is logged with its ?.
int onTrace(unsigned type, void*, void*, void* text) {
    if (type == SQLITE_TRACE_STMT && activeLog != nullptr && text != nullptr) {
        activeLog->add(static_cast<const char*>(text));
    }
    return 0;
}

int onNewConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onTrace, nullptr);
    return SQLITE_OK;
}

using EntryPoint = void (*)(void);

}  // namespace

StatementLog::StatementLog() {
    activeLog = this;
    // SQLite declares the hook as taking no arguments but calls it with the three of
    // onNewConnection, hence the cast.
    sqlite3_auto_extension(reinterpret_cast<EntryPoint>(onNewConnection));
}

StatementLog::~StatementLog() {
    // Stops tracing for new connections only; those already open keep their callback.
    sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(onNewConnection));
    activeLog = nullptr;
}

bool StatementLog::contains(const std::string& statement) const {
    for (const std::string& s : _statements) {
        if (s == statement) return true;
    }
    return false;
}

Device::Device() {
    fs::create_directories(packagePath());
    engine::Device::setLanguageCode("en");
    start();
}

Device::~Device() {
    // This body runs before _root is destroyed, so the data layer is dropped while its files still
    // exist.
    testsupport::dropMasterLayer();
    engine::FileUtils::getInstance()->resetForTest();
}

// The order matters: old singletons go first, then the paths are set, and the preferences are
// reopened last, with the new writable path in place.
void Device::start() const {
    testsupport::dropMasterLayer();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->resetForTest();
    files->setSearchPaths({packagePath()});
    files->setWritablePath(writablePath());
    engine::UserDefault::getInstance()->reopenForTest();
}

std::string readSource(const std::string& relativePath) {
    return readBytes(std::string(GAME_SOURCE_DIR) + "/" + relativePath);
}

namespace {

// Each cell ends with | and each row with a newline, so the row (10011, NULL) gives
// "10011|<null>|". The marker keeps NULL apart from empty text, and a query that breaks off midway
// ends in "<error>".
std::string rowsOf(sqlite3* db, const std::string& sql) {
    std::string out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return "<error>";
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            out += text ? reinterpret_cast<const char*>(text) : "<null>";
            out += '|';
        }
        out += '\n';
    }
    if (rc != SQLITE_DONE) out += "<error>";
    sqlite3_finalize(statement);
    return out;
}

}  // namespace

std::string contentOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string out;
    // Read-only, so a missing file is an error instead of being created.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Removes the trace that a living StatementLog put on this connection, so the helper's own
        // queries stay out of the log.
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        const std::string schema =
            rowsOf(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
        // SQLite reads the file lazily, so a file that is no database can open without error and
        // first fails at this query.
        if (schema.find("<error>") == std::string::npos) {
            out = schema;
            sqlite3_stmt* names = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
                               -1, &names, nullptr);
            while (names != nullptr && sqlite3_step(names) == SQLITE_ROW) {
                const std::string table =
                    reinterpret_cast<const char*>(sqlite3_column_text(names, 0));
                // Sorting by the first column keeps the text independent of the order in which
                // rows were stored.
                out += table + ":\n" + rowsOf(db, "SELECT * FROM \"" + table + "\" ORDER BY 1");
            }
            sqlite3_finalize(names);
        }
    }
    sqlite3_close(db);
    return out;
}

bool holdsSameData(const std::string& path, const std::string& bytes) {
    if (readBytes(path) == bytes) return true;
    if (bytes.empty() || !exists(path)) return false;
    TempDir dir;
    writeBytes(dir.path() + "expected.db", bytes);
    const std::string expected = contentOf(dir.path() + "expected.db");
    // An empty text means an unreadable file or one with no schema, so two of those don't count as
    // equal.
    return !expected.empty() && expected == contentOf(path);
}

std::string seedSql() { return readSource("demo/sql/data.sql"); }

}  // namespace datatest
