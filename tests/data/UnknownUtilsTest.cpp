/*
 * Tests how hidden songs are opened, unlocked and hinted at from the condition rows of the table
 * unknown. A test calls prepare to build both databases anew and record cleared charts, then
 * drives UnknownUtils: check may open one song, close unlocks the open song, and
 * getUnlockedMusicId hands it out once. The condition types are tried directly through
 * isSatisfied, without any row in the table. Records are written with writeThrough, so the tables
 * in memory and the database file agree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/UnknownUtils.h"
#include "data/WriteThrough.h"
#include "data/records/UnknownData.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateScore.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;
using playertest::cell;

namespace {

using Rows = std::vector<std::string>;

// A chart id of 0 means that the song has no chart in that place. The first chart carries the id
// of its song, but the others need not follow on: song 2000 has the charts 2000, 2002 and 2003.
// Songs 9000 and 9100 are the ones the tests hide.
const char* SONGS_SQL =
    "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, note_id_1 INTEGER, note_id_2 INTEGER,"
    " note_id_3 INTEGER);"
    "INSERT INTO music VALUES(100, 'a', 100, 101, 102), (200, 'b', 200, 201, 202),"
    " (300, 'c', 300, 301, 0), (1000, 'd', 1000, 1001, 0), (2000, 'e', 2000, 2002, 2003),"
    " (9000, 'h', 9000, 0, 0), (9100, 'i', 9100, 0, 0);"
    "CREATE TABLE unknown(id INTEGER PRIMARY KEY, music_id INTEGER, condition_type INTEGER,"
    " param1 TEXT);";

// Builds a condition record straight from column texts, without the database. The id and the song
// are fixed, since the tests that use it vary the type and the parameter alone.
UnknownData condition(int type, const std::string& param) {
    return UnknownData({{"id", "1"},
                        {"music_id", "9000"},
                        {"condition_type", std::to_string(type)},
                        {"param1", param}});
}

class UnknownUtilsTest : public ::testing::Test {
protected:
    // Hidden songs from SQL rows of "unknown", and the charts the player has cleared.
    void prepare(const std::string& unknownRows, const std::vector<int>& clearedCharts) {
        // The start comes before the files are deleted and written, and what follows then works on
        // the new ones. A test may therefore call prepare many times, once for each case.
        device.start();
        std::filesystem::remove(device.files.package("master.db"));
        std::filesystem::remove(device.playerPath());
        std::filesystem::remove(device.files.writable("data.backup"));
        std::string master = SONGS_SQL;
        // VALUES with no row behind it is a syntax error in SQL, so an empty text adds no INSERT
        // and leaves the table empty.
        if (!unknownRows.empty()) master += "INSERT INTO unknown VALUES" + unknownRows + ";";
        ASSERT_TRUE(device.writeMaster(master));
        ASSERT_TRUE(device.writePlayer(datatest::seedSql()));
        // Scores go through the table singleton and so need both databases in place.
        for (int chart : clearedCharts) clear(chart);
    }
    // Starts from the record the table has, so the other columns of a played chart are kept. The
    // id is set by hand because the chart may have no row yet. State 2 is a clear.
    void clear(int chart) {
        ScoreData score = PrivateScore::getInstance()->get(chart);
        score.note_id = chart;
        score.state = 2;
        writeThrough(*PrivateScore::getInstance(), score);
    }
    // Same path as clear, but state 1 marks a chart that was played and failed.
    void fail(int chart) {
        ScoreData score = PrivateScore::getInstance()->get(chart);
        score.note_id = chart;
        score.state = 1;
        writeThrough(*PrivateScore::getInstance(), score);
    }
    playertest::PlayerDevice device;
};

}  // namespace

TEST_F(UnknownUtilsTest, ConditionsHoldForTheChartOfAClearedPlay) {
    // Type 1 asks that the running stage lies past the given one: 3 holds at 4 but not at 3. Type
    // 2 lists songs, and one cleared chart is enough for a song: 101 clears song 100. Type 3 lists
    // exact charts, so 2002 does not stand in for 2003. For types 2 and 3 the chart just played
    // must also belong to the list.
    const struct {
        const char* what;
        int type;
        std::string param;
        std::vector<int> cleared;
        int runningSpecialId;
        int play;
        bool holds;
    } cases[] = {
        {"special stage passed", 1, "3", {}, 4, 100, true},
        {"special stage still running", 1, "3", {}, 3, 100, false},
        {"special: an empty text is stage 0", 1, "", {}, 1, 100, true},
        {"songs: the play is of a listed song", 2, "100;200", {101, 200}, 1, 200, true},
        {"songs: the play is of another song", 2, "100;200", {101, 200, 300}, 1, 300, false},
        {"songs: one listed song not cleared", 2, "100;200", {200}, 1, 200, false},
        {"songs: a failed chart is no clear", 2, "100;200", {200}, 1, 200, false},
        {"songs: a trailing ';' lists song 0", 2, "100;", {100}, 1, 100, false},
        {"songs: a missing song is never cleared", 2, "100;555", {100}, 1, 100, false},
        {"songs: an empty list", 2, "", {}, 1, 0, false},
        {"charts: the play is a listed chart", 3, "1001;2003", {1001, 2003}, 1, 2003, true},
        {"charts: another chart of the song", 3, "1001;2003", {1001, 2002}, 1, 2002, false},
        {"charts: a listed chart not cleared", 3, "1001;2003", {2003}, 1, 2003, false},
        {"charts: a trailing ';' lists chart 0", 3, "1001;", {1001}, 1, 1001, false},
        {"another type never holds", 4, "100", {100}, 1, 100, false},
        {"type 0 never holds", 0, "100", {100}, 1, 100, false},
    };
    for (const auto& c : cases) {
        prepare("", c.cleared);
        // The case is picked by its text, so both strings must stay the same, or the failed record
        // of chart 101 is not written.
        if (std::string(c.what) == "songs: a failed chart is no clear") fail(101);
        PrivateKVS::getInstance()->setRunningSpecialId(c.runningSpecialId);
        EXPECT_EQ(UnknownUtils::isSatisfied(c.play, condition(c.type, c.param)), c.holds) << c.what;
    }
}

TEST_F(UnknownUtilsTest, ACheckOpensOneSongAndCloseUnlocksIt) {
    // Chart 1001 clears song 1000. Song 2000 and chart 2003 are still missing, so none of the
    // three rows holds yet.
    prepare("(1, 9000, 3, '1001;2003'), (2, 9000, 2, '1000;2000'), (3, 9100, 2, '2000')", {1001});
    // Chart 2002 has no clear on record, so naming it as the play opens nothing.
    UnknownUtils::check(2002);
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 0);
    // This one clear completes all three rows: chart 2003 for the first, song 2000 for the other
    // two.
    clear(2003);
    UnknownUtils::check(2003);  // both songs hold: one of them opens
    const int opened = UnknownUtils::getOpenedUnknownMusicId();
    // Which song comes first is left open, so the rest of the test works with whichever was
    // opened.
    EXPECT_TRUE(opened == 9000 || opened == 9100) << opened;
    UnknownUtils::check(2003);  // one at a time
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), opened);

    UnknownUtils::close();
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 0);
    EXPECT_EQ(
        cell(device.playerPath(), "SELECT * FROM score WHERE note_id = " + std::to_string(opened)),
        std::to_string(opened) + "|0|0|0|0|0|1");
    EXPECT_EQ(UnknownUtils::getUnlockedMusicId(), opened);
    EXPECT_EQ(UnknownUtils::getUnlockedMusicId(), 0);

    UnknownUtils::check(2003);  // the unlocked song is passed over: now the other opens
    const int other = opened == 9000 ? 9100 : 9000;
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), other);
    UnknownUtils::close();
    // Both hidden songs now carry the unlocked mark, so there is nothing left to open.
    UnknownUtils::check(2003);
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 0);
}

TEST_F(UnknownUtilsTest, CloseWithNoOpenSongWritesNothing) {
    prepare("(1, 9000, 1, '1')", {});
    UnknownUtils::close();
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 0);
    EXPECT_EQ(UnknownUtils::getUnlockedMusicId(), 0);
    // The count guards against a row for song 0, the id that stands for no open song.
    EXPECT_EQ(cell(device.playerPath(), "SELECT count(*) FROM score"), "0");
}

// The open song is not stored: a new start has it closed again.
TEST_F(UnknownUtilsTest, TheOpenSongIsForgottenAtTheNextStart) {
    prepare("(1, 9000, 1, '1')", {});
    // Moves the player past stage 1, which is what the type 1 condition asks for. The chart given
    // to check below is in no list and does not matter for this type.
    PrivateKVS::getInstance()->setRunningSpecialId(2);
    UnknownUtils::check(100);
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 9000);
    device.start();
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 0);
    UnknownUtils::setOpenedUnknownMusicId(67300);  // the tap sequence of song selection
    // Song 67300 is in neither music nor unknown: close unlocks whatever id is set, without
    // looking it up.
    UnknownUtils::close();
    EXPECT_EQ(UnknownUtils::getUnlockedMusicId(), 67300);
    EXPECT_EQ(cell(device.playerPath(), "SELECT unlocked FROM score WHERE note_id = 67300"), "1");
}

TEST_F(UnknownUtilsTest, HiddenSongsAreThoseWithConditions) {
    // Song 9000 has two rows, and 9100 has a type that never holds. Having a row is enough to be
    // hidden. Song 100 is named just as a parameter and stays visible.
    prepare("(1, 9000, 1, '1'), (2, 9000, 2, '100'), (3, 9100, 7, '')", {});
    const struct {
        int musicId;
        bool hidden;
    } cases[] = {{9000, true}, {9100, true}, {100, false}, {0, false}};
    for (const auto& c : cases) EXPECT_EQ(UnknownUtils::isUnknownMusic(c.musicId), c.hidden);
}

// The songs standing between the player and a hidden song: the one missing song of a
// list one short, and every song of a list that is complete.
TEST_F(UnknownUtilsTest, TriggerSongsFollowTheClearedListedSongs) {
    // Take the list 100;200;300. With 100 and 201 cleared, song 300 is the one missing and becomes
    // the trigger. With 100 alone two are missing, so there is none. The type is not looked at:
    // the parts of the text are read as song ids even for charts and stages, so '100;101' with 100
    // cleared gives 101.
    const struct {
        const char* what;
        std::string rows;
        std::vector<int> cleared;
        std::vector<int> triggers;
    } cases[] = {
        {"one of three cleared", "(1, 9000, 2, '100;200;300')", {100}, {}},
        {"two of three cleared", "(1, 9000, 2, '100;200;300')", {100, 201}, {300}},
        {"all three cleared", "(1, 9000, 2, '100;200;300')", {100, 201, 300}, {100, 200, 300}},
        {"an unlocked hidden song has none",
         "(1, 9000, 2, '100;200;300')",
         {100, 201, 300, 9000},
         {}},
        {"charts read as song ids", "(1, 9000, 3, '100;101')", {100}, {101}},
        {"a stage id reads as a song id", "(1, 9000, 1, '3')", {}, {3}},
        {"an empty text is song 0", "(1, 9000, 1, '')", {}, {0}},
        {"a trailing ';' lists song 0", "(1, 9000, 2, '100;')", {100}, {0}},
        {"rows are visited one by one",
         "(1, 9000, 2, '100;200'), (2, 9000, 2, '300')",
         {200},
         {100, 300}},
        {"one song short of nothing", "(1, 9000, 2, '100')", {}, {100}},
    };
    for (const auto& c : cases) {
        prepare(c.rows, {});
        for (int chart : c.cleared) {
            if (chart == 9000) {
                // A hidden song gets its unlocked mark by being opened and closed. Clearing its
                // chart would set the state and not that mark.
                UnknownUtils::setOpenedUnknownMusicId(9000);
                UnknownUtils::close();
            } else {
                clear(chart);
            }
        }
        // Must run after the records are written, because the trigger songs are worked out here
        // and asked for below.
        UnknownUtils::checkJustBeforeUnlockMusic();
        std::vector<int> found;
        // The ids are probed in rising order, so the triggers of a case must be listed that way
        // too. An id that is not in this list would go unnoticed.
        for (int id : {0, 3, 100, 101, 200, 300, 9000}) {
            if (UnknownUtils::isUnlockTriggerMusic(id)) found.push_back(id);
        }
        EXPECT_EQ(found, c.triggers) << c.what;
    }
}
