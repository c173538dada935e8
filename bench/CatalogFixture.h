#pragma once

// The generated catalogue the data benchmarks share: a fresh folder per process whose
// "pack/" holds the master and player databases a benchmark builds with these schemas,
// removed at exit. Fixture failures abort (a benchmark cannot run without its data).
// Main thread only, before the first timed loop.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/engine/files/FileUtils.h"

namespace catalogfixture {

const int SONGS = 2000;
const int CHARTS_PER_SONG = 5;  // 10,000 charts
const int FIRST_SONG = 10000;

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

// Runs the SQL text; aborts with SQLite's message when a statement fails.
inline void run(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "bench fixture: %s\n", message);
        std::abort();
    }
}

// The process's fixture folder, ending with "/"; empty until makeCatalogueOnce has run.
inline std::string& rootDir() {
    static std::string root;
    return root;
}
inline std::string packDir() { return rootDir() + "pack/"; }

// Points the engine's files at the fixture: "pack/" searched, "w/" writable.
inline void usePackFiles() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({packDir()});
    files->setWritablePath(rootDir() + "w/");
}

// Once per process: a fresh folder <temp>/<prefix>-XXXXXX, then build(packDir()).
template <class Build>
void makeCatalogueOnce(const char* prefix, Build build) {
    static std::once_flag once;
    std::call_once(once, [&] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        rootDir() = pattern + "/";
        std::filesystem::create_directories(packDir());
        build(packDir());
        std::atexit([] { std::filesystem::remove_all(rootDir()); });
    });
}

}  // namespace catalogfixture
