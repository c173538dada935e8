// Start-up cost of the data store on a large catalogue: opening both databases (with the
// player database's check and backup) and filling the master caches; one keyword search
// with the song filter's pass over every song.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench/CatalogFixture.h"
#include "data/DaoBase.h"
#include "data/DataManager.h"
#include "data/records/CourseData.h"
#include "data/records/MusicData.h"
#include "data/records/NoteData.h"
#include "data/records/NotificationData.h"
#include "data/records/SpecialData.h"
#include "data/records/UnknownData.h"
#include "data/records/UnlockData.h"
#include "data/tables/MasterMusicKeyword.h"

namespace {

using catalogfixture::CHARTS_PER_SONG;
using catalogfixture::run;
using catalogfixture::songs;

// A chart text of about 2 KB, the size of a short real chart.
std::string chartText(int id) {
    // The times step by 250 from id % 7, so neighbouring charts differ in their text. For id
    // 10004, 10004 % 7 is 1, and note 3 gets t 751 and l 3.
    std::string notes;
    for (int i = 0; i < 40; ++i) {
        if (i) notes += ",";
        notes += "{\"t\":" + std::to_string(i * 250 + id % 7) + ",\"l\":" + std::to_string(i % 4) +
                 ",\"k\":0}";
    }
    return "{\"info\":{\"dir\":\"\",\"bpm\":150},\"notes\":[" + notes + "]}";
}

// Expects an existing folder without the two databases, because a CREATE TABLE that finds its
// table already there ends the process through run.
void buildCatalogue(const std::string& pack) {
    sqlite3* db = nullptr;
    sqlite3_open((pack + "master.db").c_str(), &db);
    const std::string schema =
        std::string(catalogfixture::MUSIC_TABLE_SQL) +
        "CREATE TABLE note(id INTEGER PRIMARY KEY, data TEXT);" + catalogfixture::COURSE_TABLE_SQL +
        "CREATE TABLE notification(id INTEGER PRIMARY KEY, title, title_en, body, body_en, date);" +
        catalogfixture::UNLOCK_TABLE_SQL +
        "CREATE TABLE special(id INTEGER PRIMARY KEY, phase_number, required_point, music_id);"
        "CREATE TABLE unknown(id INTEGER PRIMARY KEY, music_id, condition_type, param1);";
    run(db, schema);
    // One transaction holds every insert. Without it SQLite would commit each row on its own,
    // which for the 12,000 song and chart rows of the default size would make the set-up very
    // slow.
    run(db, "BEGIN");
    sqlite3_stmt* song = nullptr;
    // The single parameter ?1 feeds the whole row, so one bind per song is enough. Song 10020 gets
    // the charts 10020 to 10024 and, as 10020 % 97 is 29, the artist "Artist 29"; its keyword text
    // has tabs between the parts. The tables must exist by now, since preparing a statement checks
    // the names in it.
    sqlite3_prepare_v2(db,
                       "INSERT INTO music(id, name, artist, file, level_1, level_2, level_3,"
                       " level_4, level_5, note_id_1, note_id_2, note_id_3, note_id_4, note_id_5,"
                       " hash, preview_hash, hash_3, keyword, option, delay, category)"
                       " VALUES(?1, 'Song ' || ?1, 'Artist ' || (?1 % 97), 'song_' || ?1,"
                       " 3, 6, 9, 12, 14, ?1, ?1 + 1, ?1 + 2, ?1 + 3, ?1 + 4,"
                       " hex(randomblob(16)), hex(randomblob(16)), hex(randomblob(16)),"
                       " 'song ' || ?1 || char(9) || 'artist ' || (?1 % 97) || char(9) || 'kw',"
                       " '{\"ArtistTextScale\":[4,0.8]}', 120, 1)",
                       -1, &song, nullptr);
    sqlite3_stmt* chart = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO note VALUES(?, ?)", -1, &chart, nullptr);
    for (int s = 0; s < songs(); ++s) {
        // Ids are 10 apart, which leaves room for the five charts of a song: s = 3 gives song
        // 10030 with charts 10030 to 10034. The score rows and the search benchmark count on the
        // same formula.
        const int id = 10000 + s * 10;
        sqlite3_bind_int(song, 1, id);
        sqlite3_step(song);
        // A stepped statement has to be reset before it can be bound again for the next row.
        sqlite3_reset(song);
        for (int c = 0; c < CHARTS_PER_SONG; ++c) {
            const std::string text = chartText(id + c);
            sqlite3_bind_int(chart, 1, id + c);
            // SQLITE_TRANSIENT makes SQLite take its own copy, since the string dies at the end of
            // this pass while the binding stays until the next one.
            sqlite3_bind_text(chart, 2, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(chart);
            sqlite3_reset(chart);
        }
    }
    // Both statements must be finalized before sqlite3_close, which refuses to close a connection
    // that still has statements.
    sqlite3_finalize(song);
    sqlite3_finalize(chart);
    for (int i = 1; i <= 100; ++i) {
        const std::string n = std::to_string(i);
        run(db, "INSERT INTO course VALUES(" + n +
                    ", 'c', 'c', 's', 's', 100, 10000, 10011, 10022, 10033, " +
                    std::to_string(i % 5) + ")");
        // Rule i names the fifth chart of song i: 10014 for i = 1, up to 11004 for i = 100. That
        // takes 101 songs, which MIN_SONGS guarantees.
        run(db, "INSERT INTO unlock VALUES(" + n + ", " + std::to_string(10004 + i * 10) +
                    ", 1, '10000', 1, 0, 2, 3, 2, 3, 't', 't', 0, 0, 0)");
    }
    run(db,
        "INSERT INTO notification VALUES(1, 't', 't', 'b', 'b', '2024-01-01');"
        "INSERT INTO special VALUES(1, 1, 3, '10000;10010');"
        "INSERT INTO unknown VALUES(1, 10020, 2, '10000;10010');");
    // Closing with the transaction still open would roll back every row.
    run(db, "COMMIT");
    sqlite3_close(db);

    // A player who has played every chart.
    sqlite3_open((pack + "data.db").c_str(), &db);
    // The score ids are computed from a running index, not read from the master: index 7 gives
    // 10000 + 10 + 2 = 10012, the third chart of the second song. They match the charts above as
    // long as both keep five charts per song.
    run(db, std::string(catalogfixture::SCORE_TABLE_SQL) + catalogfixture::KVS_TABLE_SQL +
                catalogfixture::playedScoresSql(songs() * CHARTS_PER_SONG, 1));
    sqlite3_close(db);
}

// Each benchmark calls this first, so any of them can be run alone by a filter. makeCatalogueOnce
// has one flag per type of its build argument; a second call with another lambda would build a
// second folder and replace the root path of the first.
void setUpOnce() {
    catalogfixture::makeCatalogueOnce("databench", [](const std::string& pack) {
        buildCatalogue(pack);
        catalogfixture::usePackFiles();
    });
}

template <class Record>
size_t fill(vexelLib::DataManager& manager, const char* table) {
    // The cache object is local, so no pass starts with the one that an earlier pass filled.
    vexelLib::DaoBase<Record, int> cache(manager, table, "id");
    return cache.getAll().size();
}

void BM_OpenBothDatabases(benchmark::State& state) {
    setUpOnce();
    for (auto _ : state) {
        // Both managers are made inside the loop, so their construction and destruction are part
        // of the measured time.
        vexelLib::DataManager master("master.db");
        vexelLib::DataManager player("data.db");
        master.open();
        player.open();  // check, then the backup copy
        benchmark::DoNotOptimize(player.isOpened());
    }
}
BENCHMARK(BM_OpenBothDatabases)->Unit(benchmark::kMillisecond);

void BM_FillSongCache(benchmark::State& state) {
    setUpOnce();
    // Made outside the loop, so the passes share one manager and its construction is not timed.
    vexelLib::DataManager master("master.db");
    for (auto _ : state) benchmark::DoNotOptimize(fill<murex::MusicData>(master, "music"));
    state.counters["songs"] = songs();
}
BENCHMARK(BM_FillSongCache)->Unit(benchmark::kMillisecond);

void BM_FillChartCache(benchmark::State& state) {
    setUpOnce();
    vexelLib::DataManager master("master.db");
    for (auto _ : state) benchmark::DoNotOptimize(fill<murex::NoteData>(master, "note"));
    state.counters["charts"] = songs() * CHARTS_PER_SONG;
}
BENCHMARK(BM_FillChartCache)->Unit(benchmark::kMillisecond);

// What a start pays before the first screen that reads the data: both databases open and
// every master table cached.
void BM_OpenAndFillAllMasterCaches(benchmark::State& state) {
    setUpOnce();
    for (auto _ : state) {
        vexelLib::DataManager master("master.db");
        vexelLib::DataManager player("data.db");
        player.open();
        // At the default size the seven tables hold 2,000 + 10,000 + 100 + 1 + 100 + 1 + 1 =
        // 12,203 rows.
        size_t records = fill<murex::MusicData>(master, "music") +
                         fill<murex::NoteData>(master, "note") +
                         fill<murex::CourseData>(master, "course") +
                         fill<murex::NotificationData>(master, "notification") +
                         fill<murex::UnlockData>(master, "unlock") +
                         fill<murex::SpecialData>(master, "special") +
                         fill<murex::UnknownData>(master, "unknown");
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_OpenAndFillAllMasterCaches)->Unit(benchmark::kMillisecond);

// One search as the song filter runs it: the LIKE query, then one look-up per song.
void BM_KeywordSearchAndFilterPass(benchmark::State& state) {
    setUpOnce();
    murex::MasterMusicKeyword* keywords = murex::MasterMusicKeyword::getInstance();
    for (auto _ : state) {
        // Taken as a substring of the keyword text, this fits the artists 4 and 40 to 49, so 11 of
        // the 97 artist numbers.
        keywords->search("artist 4");
        int valid = 0;
        // Asks about every song, matching or not, and the sum keeps the compiler from dropping the
        // look-ups.
        for (int s = 0; s < songs(); ++s) valid += keywords->isValidMusicId(10000 + s * 10);
        benchmark::DoNotOptimize(valid);
    }
}
BENCHMARK(BM_KeywordSearchAndFilterPass)->Unit(benchmark::kMicrosecond);

}  // namespace
