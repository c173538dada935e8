#pragma once

// The generated catalogue the data benchmarks share: a fresh folder per process whose
// "pack/" holds the master and player databases a benchmark builds with these schemas.
// The folder is removed on every way out of the process that made it: a normal exit, a
// fixture failure (the message, then exit status 1) and an interrupt or termination.
// Main thread only, before the first timed loop.
//
// The number of songs is GAME_BENCH_SONGS from the environment (default 2,000; at least
// MIN_SONGS, which the unlock rules' targets need).
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/engine/files/FileUtils.h"

namespace catalogfixture {

const int DEFAULT_SONGS = 2000;
const int MIN_SONGS = 1000;
const int MAX_SONGS = 100000;
const int CHARTS_PER_SONG = 5;  // 10,000 charts at 2,000 songs
const int FIRST_SONG = 10000;

// The process's fixture folder, ending with "/"; empty until makeCatalogueOnce has run.
inline std::string& rootDir() {
    static std::string root;
    return root;
}
// The process that made the folder: a forked child leaves it to its parent.
inline pid_t& ownerPid() {
    static pid_t owner = 0;
    return owner;
}
// The forked child of the moment (0: none): an interrupt ends it before the folder it
// writes into is removed.
inline pid_t& runningChild() {
    static pid_t child = 0;
    return child;
}
inline void removeRoot() {
    if (!rootDir().empty() && ownerPid() == ::getpid()) {
        if (runningChild() > 0) {
            ::kill(runningChild(), SIGKILL);
            ::waitpid(runningChild(), nullptr, 0);
            runningChild() = 0;
        }
        std::error_code ec;
        std::filesystem::remove_all(rootDir(), ec);
    }
}

// Says why the fixture cannot be made, removes the folder and ends the process.
[[noreturn]] inline void fail(const std::string& why) {
    std::fprintf(stderr, "bench fixture: %s\n", why.c_str());
    removeRoot();
    std::_Exit(1);
}

// The number of songs of the catalogue (GAME_BENCH_SONGS); a bad value fails.
inline int songs() {
    static const int count = [] {
        const char* text = std::getenv("GAME_BENCH_SONGS");
        if (text == nullptr || *text == '\0') return DEFAULT_SONGS;
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (*end != '\0' || value < MIN_SONGS || value > MAX_SONGS)
            fail("GAME_BENCH_SONGS=" + std::string(text) + ": a number of songs from " +
                 std::to_string(MIN_SONGS) + " to " + std::to_string(MAX_SONGS) + " is needed");
        return static_cast<int>(value);
    }();
    return count;
}

// The id of song s (0-based), which is also the id of its first chart.
inline int songId(int s) { return FIRST_SONG + s * 10; }

// The master tables the benchmarks read, with every column the game's records load.
const char* const MUSIC_TABLE_SQL =
    "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, artist TEXT, file TEXT,"
    " level_1, level_2, level_3, level_4, level_5, note_id_1, note_id_2, note_id_3,"
    " note_id_4, note_id_5, require_point_1, require_point_2, require_point_3,"
    " require_point_4, require_point_5, hash_1, hash_2, hash_3, hash_4, hash_5,"
    " preview_hash_1, preview_hash_2, preview_hash_3, preview_hash_4, preview_hash_5,"
    " delay INTEGER, hash TEXT, preview_hash TEXT, music_list_display_name TEXT,"
    " category INTEGER, pickup INTEGER, chaos INTEGER, april_fool INTEGER, keyword TEXT,"
    " option TEXT);";
const char* const COURSE_TABLE_SQL =
    "CREATE TABLE course(id INTEGER PRIMARY KEY, name TEXT, name_en TEXT, sub_name TEXT,"
    " sub_name_en TEXT, point INTEGER, music1, music2, music3, music4, version INTEGER);";
const char* const UNLOCK_TABLE_SQL =
    "CREATE TABLE unlock(id INTEGER PRIMARY KEY, note_id, music_range, music_param1,"
    " note_range, note_param1, note_param2, status_type, status_param1, count, text,"
    " text_en, type, invisible, required_id);";

// The player tables.
const char* const SCORE_TABLE_SQL =
    "CREATE TABLE score(note_id INTEGER PRIMARY KEY,score INTEGER,miss_count INTEGER,"
    "max_combo INTEGER,rank INTEGER,state INTEGER,unlocked INTEGER);";
const char* const KVS_TABLE_SQL = "CREATE TABLE kvs(id TEXT PRIMARY KEY,value INTEGER);";

// Score rows for every chart of the first charts / CHARTS_PER_SONG songs: 900,000 points,
// 3 misses, a combo of 400, rank 0, state 2, the given unlocked flag.
inline std::string playedScoresSql(int charts, int unlocked) {
    return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(charts - 1) +
           ") INSERT INTO score SELECT 10000 + (i / 5) * 10 + i % 5, 900000, 3, 400, 0, 2, " +
           std::to_string(unlocked) + " FROM n;";
}

// Runs the SQL text; fails with SQLite's message when a statement fails.
inline void run(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        fail(why);
    }
}

inline std::string packDir() { return rootDir() + "pack/"; }

// Points the engine's files at the fixture: "pack/" searched, "w/" writable.
inline void usePackFiles() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({packDir()});
    files->setWritablePath(rootDir() + "w/");
}

// fork() for a measured child, remembered until waitChild.
inline pid_t forkChild() {
    const pid_t child = ::fork();
    if (child > 0) runningChild() = child;
    return child;
}
inline void waitChild(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    runningChild() = 0;
}

inline void removeRootOnSignal(int signal) {
    removeRoot();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Once per process: a fresh folder <temp>/<prefix>-XXXXXX, then build(packDir()). A
// build that throws (a file of the demo pack missing, say) fails with its reason.
template <class Build>
void makeCatalogueOnce(const char* prefix, Build build) {
    static std::once_flag once;
    std::call_once(once, [&] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) fail("no temporary folder " + pattern);
        rootDir() = pattern + "/";
        ownerPid() = ::getpid();
        std::atexit(removeRoot);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, removeRootOnSignal);
        try {
            std::filesystem::create_directories(packDir());
            build(packDir());
        } catch (const std::exception& e) {
            fail(e.what());
        }
    });
}

}  // namespace catalogfixture
