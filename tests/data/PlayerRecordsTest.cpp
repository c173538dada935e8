/*
 * Checks how the records of the player database become SQL value tuples and primary keys, how they
 * are read from rows of text cells, and when a chart's rank is zero. Small builders fill the
 * records so that the case tables show just the values that matter. The last test goes further: it
 * sends tuples through the data manager into a real database file and reads that file directly to
 * see what was stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/records/CourseScoreData.h"
#include "data/records/FavoriteMusicData.h"
#include "data/records/KVSData.h"
#include "data/records/MusicHashData.h"
#include "data/records/ScoreData.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;

namespace {

// Mind the argument order: max combo comes before miss count here, while the tuple has miss_count
// first. The arguments 12, 950000, 450, 3, 4, true give (12,950000,3,450,0,4,1). Both are ints, so
// swapping them compiles without complaint.
ScoreData score(int noteId, int value, int maxCombo, int missCount, int state, bool unlocked) {
    ScoreData record;
    record.note_id = noteId;
    record.score = value;
    record.max_combo = maxCombo;
    record.miss_count = missCount;
    record.state = state;
    record.unlocked = unlocked;
    return record;
}

KVSData setting(const std::string& id, int value) {
    KVSData record;
    record.id = id;
    record.value = value;
    return record;
}

MusicHashData hashes(int id, const std::string& music, const std::string& note,
                     const std::string& preview) {
    MusicHashData record;
    record.id = id;
    record.music_hash = music;
    record.note_hash = note;
    record.preview_hash = preview;
    return record;
}

CourseScoreData courseScore(int id, int achievement, int state, bool unlocked) {
    CourseScoreData record;
    record.course_id = id;
    record.achievement = achievement;
    record.state = state;
    record.unlocked = unlocked;
    return record;
}

FavoriteMusicData favorite(int id, bool mark) {
    FavoriteMusicData record;
    record.id = id;
    record.is_favorite = mark;
    return record;
}

}  // namespace

// The insert statements name no columns, so the position of a value in the tuple alone decides
// where it lands; a changed order would store values in the wrong columns without an error. The
// key is the raw value: "it's" is doubled to 'it''s' in the tuple but stays "it's" as key.
TEST(PlayerRecordsTest, ValueTuplesAndKeysFollowTheTableColumnOrder) {
    // Functions instead of records let different record types share one table of cases. In the
    // quote cases each quote of the text is doubled and the whole is then enclosed: a text of two
    // quotes becomes four plus the enclosing pair, six in all. Setting values and favourite marks
    // are quoted as text too; SQLite's integer affinity turns '1500' back into a number in an
    // INTEGER column.
    const struct {
        const char* what;
        std::function<std::string()> tuple;
        std::function<std::string()> key;
        const char* expectedTuple;
        const char* expectedKey;
    } cases[] = {
        {"score, best results", [] { return score(12, 950000, 450, 3, 4, true).toString(); },
         [] { return score(12, 950000, 450, 3, 4, true).getPrimaryKey(); },
         "(12,950000,3,450,0,4,1)", "12"},
        {"score, default", [] { return ScoreData().toString(); },
         [] { return ScoreData().getPrimaryKey(); }, "(0,0,0,0,0,0,0)", "0"},
        {"score, negative numbers", [] { return score(-7, -1, 0, -2, 0, false).toString(); },
         [] { return score(-7, -1, 0, -2, 0, false).getPrimaryKey(); }, "(-7,-1,-2,0,0,0,0)", "-7"},
        {"course score", [] { return courseScore(3, 92, 2, false).toString(); },
         [] { return courseScore(3, 92, 2, false).getPrimaryKey(); }, "(3,92,2,0)", "3"},
        {"course score, unlocked", [] { return courseScore(7, 0, 0, true).toString(); },
         [] { return courseScore(7, 0, 0, true).getPrimaryKey(); }, "(7,0,0,1)", "7"},
        {"setting", [] { return setting("coin", 1500).toString(); },
         [] { return setting("coin", 1500).getPrimaryKey(); }, "('coin','1500')", "coin"},
        {"setting, negative", [] { return setting("bgm_offset_time_ms", -20).toString(); },
         [] { return setting("bgm_offset_time_ms", -20).getPrimaryKey(); },
         "('bgm_offset_time_ms','-20')", "bgm_offset_time_ms"},
        {"setting, default", [] { return KVSData().toString(); },
         [] { return KVSData().getPrimaryKey(); }, "('','0')", ""},
        {"setting, quote in the key doubled", [] { return setting("it's", 1).toString(); },
         [] { return setting("it's", 1).getPrimaryKey(); }, "('it''s','1')", "it's"},
        {"hashes", [] { return hashes(10010, "1a2b", "", "3c4d").toString(); },
         [] { return hashes(10010, "1a2b", "", "3c4d").getPrimaryKey(); },
         "(10010,'1a2b','','3c4d')", "10010"},
        {"hashes, quotes doubled", [] { return hashes(5, "a'b", "''", "'").toString(); },
         [] { return hashes(5, "a'b", "''", "'").getPrimaryKey(); }, "(5,'a''b','''''','''')", "5"},
        {"favourite set", [] { return favorite(10010, true).toString(); },
         [] { return favorite(10010, true).getPrimaryKey(); }, "(10010,'1')", "10010"},
        {"favourite cleared", [] { return favorite(10010, false).toString(); },
         [] { return favorite(10010, false).getPrimaryKey(); }, "(10010,'0')", "10010"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.tuple(), c.expectedTuple) << c.what;
        EXPECT_EQ(c.key(), c.expectedKey) << c.what;
    }
}

// The row brings a rank of 5, yet the fifth value of the tuple is 0: the stored rank is not
// carried over, and getRank works from score and state. The unknown column "other" is ignored.
TEST(PlayerRecordsTest, ScoreRowReadsEveryColumnAndWritesZeroRank) {
    const ScoreData record({{"note_id", "12"},
                            {"score", "950000"},
                            {"miss_count", "3"},
                            {"max_combo", "450"},
                            {"rank", "5"},
                            {"state", "4"},
                            {"unlocked", "1"},
                            {"other", "9"}});
    EXPECT_EQ(record.note_id, 12);
    EXPECT_EQ(record.score, 950000);
    EXPECT_EQ(record.miss_count, 3);
    EXPECT_EQ(record.max_combo, 450);
    EXPECT_EQ(record.state, 4);
    EXPECT_TRUE(record.unlocked);
    EXPECT_EQ(record.toString(), "(12,950000,3,450,0,4,1)");
}

// A cell is read as the integer it begins with: "12abc" gives 12, while "abc" and an empty cell
// give 0. A flag column is true for any number but zero, so -1 counts as set, unlike the flags of
// the kvs table, which need a value above zero. A column absent from the row leaves its field at
// the default.
TEST(PlayerRecordsTest, RowsReadLenientlyAndAnEmptyRowGivesTheDefault) {
    const struct {
        const char* cell;
        bool unlocked;
    } flags[] = {{"1", true}, {"2", true}, {"-1", true}, {"0", false}, {"", false}, {"abc", false}};
    for (const auto& f : flags) {
        EXPECT_EQ(ScoreData({{"note_id", "1"}, {"unlocked", f.cell}}).unlocked, f.unlocked)
            << f.cell;
        EXPECT_EQ(CourseScoreData({{"course_id", "1"}, {"unlocked", f.cell}}).unlocked, f.unlocked)
            << f.cell;
        EXPECT_EQ(FavoriteMusicData({{"id", "1"}, {"is_favorite", f.cell}}).is_favorite, f.unlocked)
            << f.cell;
    }
    const ScoreData partial({{"note_id", "31"}, {"score", "12abc"}});
    EXPECT_EQ(partial.score, 12);
    EXPECT_EQ(partial.state, 0);
    EXPECT_EQ(KVSData(vexelLib::DataRow()).id, "");
    EXPECT_EQ(KVSData({{"id", "coin"}, {"value", "x"}}).value, 0);
    const MusicHashData read(
        {{"id", "10010"}, {"music_hash", "1a2b"}, {"note_hash", ""}, {"preview_hash", "3c4d"}});
    EXPECT_EQ(read.toString(), "(10010,'1a2b','','3c4d')");
    EXPECT_EQ(MusicHashData(vexelLib::DataRow{{"id", "4"}}).music_hash, "");
    EXPECT_EQ(CourseScoreData(vexelLib::DataRow()).toString(), "(0,0,0,0)");
}

// A chart counts as never played only when score and state are both zero. A score of 0 with state
// 1 gives rank 1, and so does a score of 5 with state 0. Otherwise the score alone decides by the
// RankUtil thresholds, which is why -1 gives 0 even with state 2.
TEST(PlayerRecordsTest, RankIsZeroOnlyForAChartNeverPlayed) {
    const struct {
        int score;
        int state;
        int rank;
    } cases[] = {
        {0, 0, 0},      {0, 1, 1},      {1000000, 2, 6}, {980000, 5, 6}, {950000, 4, 5},
        {949999, 2, 4}, {900000, 2, 4}, {800000, 1, 3},  {700000, 2, 2}, {699999, 2, 1},
        {-1, 0, 0},     {-1, 2, 0},     {5, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(score(1, c.score, 0, 0, c.state, false).getRank(), c.rank)
            << c.score << " " << c.state;
    }
}

// A hostile text in a value tuple stays one text: the tuple's quotes are doubled, so the
// statement cannot end early and run another.
TEST(PlayerRecordsTest, HostileTextIsStoredAsTextAndDeletesNothing) {
    playertest::PlayerDevice device;
    ASSERT_TRUE(device.writePlayer(datatest::seedSql()));
    // This row is the one a DELETE would remove, so the count of 1 below shows that none ran.
    ASSERT_TRUE(device.writePlayer("INSERT INTO score VALUES(10,900000,1,300,0,2,0);"));
    // The quote and parenthesis would close the value and the tuple after "x" if they went in
    // unchanged; the trailing dashes would turn the rest of the statement into a comment.
    const std::string hostile = "x'); DELETE FROM score; --";
    vexelLib::DataManager* player = vexelLib::DataManager::getPrivateDataManager();

    // insertOrUpdate is handed the tuple as finished SQL text, so the escaping has to be done by
    // toString beforehand.
    EXPECT_TRUE(player->insertOrUpdate("kvs", setting(hostile, 7).toString()));
    EXPECT_TRUE(player->insertOrUpdate("music_hash", hashes(20, hostile, "'", "';--").toString()));

    const std::string path = device.playerPath();
    EXPECT_EQ(playertest::cell(path, "SELECT count(*) FROM score"), "1");
    // The cells of a row come back joined by a bar. SQLite undoes the doubling when it parses the
    // literal, so the stored text equals the original one.
    EXPECT_EQ(playertest::query(path, "SELECT id, value FROM kvs"),
              std::vector<std::string>{hostile + "|7"});
    EXPECT_EQ(playertest::query(path, "SELECT * FROM music_hash"),
              std::vector<std::string>{"20|" + hostile + "|'|';--"});
}
