#pragma once

// The unlock benchmark's catalogue, shared with the test that checks the rules' answers
// over it: catalogfixture::songs() songs (2,000 unless the environment says otherwise;
// 10,000 charts, 97 artists), 100 courses, 1,000 rules that all fail for a player who has
// a score row for every chart of the first half of the songs. Fixture failures end the
// process with their reason.
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/CatalogFixture.h"

namespace unlockcatalogue {

using catalogfixture::CHARTS_PER_SONG;
using catalogfixture::run;
using catalogfixture::songId;
using catalogfixture::songs;

// The player has a score row for every chart of the first playedSongs() songs.
inline int playedSongs() { return songs() / 2; }
const int RULES = 1000;
const int ARTISTS = 97;

// One rule row: target, type, range, param, note range, bounds, status, threshold, count,
// invisible, required id.
inline std::string rule(int id, int target, int type, int range, const std::string& param,
                        int noteRange, int low, int high, int status, int threshold, int count,
                        int invisible, int required) {
    return "INSERT INTO unlock VALUES(" + std::to_string(id) + "," + std::to_string(target) + "," +
           std::to_string(range) + ",'" + param + "'," + std::to_string(noteRange) + "," +
           std::to_string(low) + "," + std::to_string(high) + "," + std::to_string(status) + "," +
           std::to_string(threshold) + "," + std::to_string(count) + ",'t','t'," +
           std::to_string(type) + "," + std::to_string(invisible) + "," + std::to_string(required) +
           ");";
}

// Targets: the fifth chart of each of the first songs, then courses. The mix: most rules
// ask for clears of the song's own charts, some for levels, artists, courses and the
// whole catalogue, and a few chain through required_id. None holds for this player.
inline std::string rules() {
    std::string sql;
    int id = 1;
    for (int s = 0; s < 700; ++s) {
        sql += rule(id++, songId(s) + 4, 0, 1, std::to_string(songId(s)), 1, 0, 3, 3, 3, 4,
                    s % 10 == 0, 0);
    }
    for (int s = 700; s < 800; ++s) {
        sql += rule(id++, songId(s) + 4, 0, 1, std::to_string(songId(s)), 2, 9, 14, 1, 990000, 2, 0,
                    0);
    }
    for (int s = 800; s < 900; ++s) {
        sql += rule(id++, songId(s) + 4, 0, 5, "Artist " + std::to_string(s % ARTISTS), 1, 0, 0, 2,
                    6, 5, 0, 0);
    }
    for (int c = 1; c <= 50; ++c)
        sql += rule(id++, c, 1, 4, std::to_string(c), 0, 0, 0, 5, 95, 1, 0, 0);
    for (int s = 900; s < 920; ++s) {
        sql += rule(id++, songId(s) + 4, 0, 2, "", 1, 0, 0, 4, 9999, 1, 0, 0);
    }
    for (int s = 920; s < 950; ++s) {
        sql += rule(id++, songId(s) + 4, 0, 1, std::to_string(songId(s)), 1, 0, 3, 3, 3, 4, 0,
                    songId(s + 1) + 4);
    }
    if (id != RULES + 1) catalogfixture::fail("the rule mix does not make 1,000 rules");
    return sql;
}

inline void buildCatalogue(const std::string& pack) {
    sqlite3* db = nullptr;
    sqlite3_open((pack + "master.db").c_str(), &db);
    run(db, std::string(catalogfixture::MUSIC_TABLE_SQL) + catalogfixture::COURSE_TABLE_SQL +
                catalogfixture::UNLOCK_TABLE_SQL);
    run(db, "BEGIN");
    run(db, "WITH RECURSIVE n(s) AS (SELECT 0 UNION ALL SELECT s + 1 FROM n WHERE s < " +
                std::to_string(songs() - 1) +
                ") INSERT INTO music(id, name, artist, file, level_1, level_2, level_3, level_4,"
                " level_5, note_id_1, note_id_2, note_id_3, note_id_4, note_id_5, hash,"
                " preview_hash, keyword, option, delay, category)"
                " SELECT 10000 + s * 10, 'Song ' || s, 'Artist ' || (s % 97), 'song_' || s,"
                " 3 + s % 3, 6 + s % 3, 9 + s % 3, 12, 14, 10000 + s * 10, 10001 + s * 10,"
                " 10002 + s * 10, 10003 + s * 10, 10004 + s * 10, hex(randomblob(16)),"
                " hex(randomblob(16)), 'song ' || s || char(9) || 'artist', "
                " '{\"ArtistTextScale\":[4,0.8]}', 120, 1 FROM n;");
    for (int c = 1; c <= 100; ++c) {
        run(db, "INSERT INTO course VALUES(" + std::to_string(c) +
                    ", 'c', 'c', 's', 's', 100, 10000, 10011, 10022, 10033, 1)");
    }
    run(db, rules());
    run(db, "COMMIT");
    sqlite3_close(db);

    // A player half-way through: every chart of the first songs cleared with an A.
    sqlite3_open((pack + "data.db").c_str(), &db);
    run(db, std::string(catalogfixture::SCORE_TABLE_SQL) +
                "CREATE TABLE course_score(course_id INTEGER PRIMARY KEY,achievement INTEGER,"
                "state INTEGER,unlocked INTEGER);" +
                catalogfixture::KVS_TABLE_SQL +
                catalogfixture::playedScoresSql(playedSongs() * CHARTS_PER_SONG, 0));
    sqlite3_close(db);
}

}  // namespace unlockcatalogue
