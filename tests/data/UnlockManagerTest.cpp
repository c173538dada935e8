/*
 * Tests how rows of the master table unlock decide whether a chart or course is unlocked, hidden
 * or neither. A test describes its rules as Rule values, prepare turns them into SQL and writes
 * fresh master and player databases, and the questions then go to the UnlockManager singleton.
 * Asking has effects: a target whose rules hold gets a lasting mark in the score or course score
 * table and is put on a list of new unlocks. Rule results and the set of hidden charts are kept
 * until clearSatisfiedCache, so the order of calls matters in these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/UnlockManager.h"
#include "data/WriteThrough.h"
#include "data/tables/MasterUnlock.h"
#include "data/tables/PrivateScore.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;
using playertest::query;

namespace {

using Rows = std::vector<std::string>;

// Five songs; song 120's artist differs from "Tessa" in case, song 140's by a trailing
// blank. Course 1 is used by the course conditions.
const std::string MASTER_SQL =
    std::string(playertest::MUSIC_TABLE_SQL) +
    "INSERT INTO music VALUES"
    " (100, 'A', 'Tessa', 2, 5, 8, 11, 13, 100, 101, 102, 103, 104),"
    " (110, 'B', 'Tessa', 3, 6, 9, 12, 14, 110, 111, 112, 113, 114),"
    " (120, 'C', 'tessa', 1, 4, 8, 10, 10, 120, 121, 122, 123, 124),"
    " (130, 'D', 'Mirror', 7, 8, 9, 10, 11, 130, 131, 132, 133, 134),"
    " (140, 'E', 'Tessa ', 1, 2, 3, 0, 0, 140, 141, 142, 0, 0);" +
    playertest::COURSE_TABLE_SQL +
    "INSERT INTO course VALUES(1, 'C1', 100, 111, 122, 133, 1), (2, 'C2', 101, 112, 123, 134, 1);" +
    playertest::UNLOCK_TABLE_SQL;

// One row of the master table "unlock" (the row id comes from its place in the list).
struct Rule {
    // A chart id, or a course id where type is 1. Several rules may share one target.
    int target;
    // Where the records come from: 1 is one song, 2 all songs, 4 a course, 5 the songs of one
    // artist. The codes 0 and 3 fail even with a count of 0.
    int musicRange;
    // Read according to the music range: a song id, a course id or an artist's name. The name must
    // match exactly, in case and blanks. An empty text reads as song 0 for range 1 and names no
    // song for range 5.
    std::string musicParam;
    // With 1, low and high are places in the song's chart list, with 2 they are levels. Any other
    // code tried here selects no chart.
    int noteRange;
    // Both ends count, and places start at 0. For song 130, with the levels 7, 8, 9, 10 and 11,
    // the levels 8 to 10 select the charts 131, 132 and 133. A low above high, or a negative first
    // place, selects nothing, while a high past the end simply stops at the last chart.
    int low;
    int high;
    // What is compared: 1 the score, 2 the rank, 3 the clear state, 4 the max combo, 5 the
    // achievement of a course. Course rules know just 3 and 5, and another status fails there even
    // with a count of 0.
    int statusType;
    // The lowest value that is enough: against 950000 a score of 950000 counts and 949999 does
    // not.
    int threshold;
    // How many of the selected charts must reach the threshold. With 0 a rule holds even if no
    // chart is selected or the song is missing.
    int count;
    // With 1 the target is hidden as long as this is its first failing rule. A rule that holds
    // hides nothing.
    int invisible = 0;
    // Another chart that must be unlocked, or else a failing rule hides the target. 0 means none,
    // and a chart without rules counts as unlocked.
    int requiredId = 0;
    // 0 for a chart and 1 for a course. It stands last so that the many chart rules can leave it
    // out.
    int type = 0;
};

// Writes one INSERT for each rule, with ids from 1 in list order, which is the order in which the
// rules of a target are tried.
std::string unlockSql(const std::vector<Rule>& rules) {
    std::string sql;
    int id = 1;
    for (const Rule& r : rules) {
        std::string param;
        // A quote inside an SQL text is written twice, so O'Neil becomes O''Neil and does not end
        // the literal.
        for (char c : r.musicParam) param += c == '\'' ? std::string("''") : std::string(1, c);
        // The values must follow the column order of UNLOCK_TABLE_SQL, which is not that of Rule:
        // type comes before invisible and requiredId. The two texts 't' are the same in every row,
        // as no test looks at them.
        sql += "INSERT INTO unlock VALUES(" + std::to_string(id++) + "," +
               std::to_string(r.target) + "," + std::to_string(r.musicRange) + ",'" + param + "'," +
               std::to_string(r.noteRange) + "," + std::to_string(r.low) + "," +
               std::to_string(r.high) + "," + std::to_string(r.statusType) + "," +
               std::to_string(r.threshold) + "," + std::to_string(r.count) + ",'t','t'," +
               std::to_string(r.type) + "," + std::to_string(r.invisible) + "," +
               std::to_string(r.requiredId) + ");";
    }
    return sql;
}

// Score rows of cleared charts (clear type 2, no score).
std::string cleared(const std::vector<int>& charts) {
    // The rows are joined by commas with none at the ends, so a caller can append more: {100, 104}
    // gives (100,0,0,0,0,2,0),(104,0,0,0,0,2,0).
    std::string rows;
    for (int chart : charts) {
        rows +=
            (rows.empty() ? "" : ",") + std::string("(") + std::to_string(chart) + ",0,0,0,0,2,0)";
    }
    return rows;
}

// A player database from the seed, with optional score and course score rows.
std::string playerSql(const std::string& scores, const std::string& courses) {
    // The seed comes first because it makes the tables that the inserts need. An empty text must
    // add no INSERT, since VALUES without a row does not parse.
    std::string sql = datatest::seedSql();
    if (!scores.empty()) sql += "INSERT INTO score VALUES" + scores + ";";
    if (!courses.empty()) sql += "INSERT INTO course_score VALUES" + courses + ";";
    return sql;
}

const int T = 900;  // a target chart that belongs to no song

class UnlockManagerTest : public ::testing::Test {
protected:
    void prepare(const std::vector<Rule>& rules, const std::string& scores = "",
                 const std::string& courses = "") {
        device.start();  // a new start over new files
        // The files of the case before must go, backup included, so that no old rule or score is
        // found again. Removing a path that does not exist is no error, so the first call works as
        // well.
        for (const std::string& path : {device.files.package("master.db"), device.playerPath(),
                                        device.files.writable("data.backup")}) {
            std::filesystem::remove(path);
        }
        // The player database is filled by SQL and not through the table singletons, so a test can
        // begin with any record, marks included.
        ASSERT_TRUE(device.writeMaster(MASTER_SQL + unlockSql(rules)));
        ASSERT_TRUE(device.writePlayer(playerSql(scores, courses)));
    }
    UnlockManager* unlocks() { return UnlockManager::getInstance(); }
    // Reads the database file and not the cached table, so it shows what was really stored. The
    // sorting makes the rows comparable as a list.
    Rows scoreRows() { return query(device.playerPath(), "SELECT * FROM score ORDER BY note_id"); }
    playertest::PlayerDevice device;
};

}  // namespace

// Every rule of a target must hold; the first that fails decides what is hidden.
TEST_F(UnlockManagerTest, RuleRowsHoldOrFailOverThePlayersRecords) {
    // Each case is one small world of rules and records with the two answers expected from it.
    // Most come in pairs that differ in one value, so that a limit is tested from both sides. A
    // new case should keep to one reason for its outcome.
    const struct {
        const char* what;
        // The first rule belongs to the target being asked about. Rules for other charts, such as
        // 901, follow it and matter through requiredId.
        std::vector<Rule> rules;
        // Columns in order: chart, score, a value not used by the rules here, max combo, another
        // such value, state, unlocked. So (100,0,0,400,0,1,0) is a failed play of chart 100 with a
        // combo of 400.
        std::string scores;
        // Columns in order: course, achievement, state, unlocked. An achievement counts only once
        // the course is cleared: (1,90,1,0) fails a rule asking for 80, while (1,80,2,0) meets it.
        std::string courses;
        bool unlocked;
        // Two things hide a target: its first failing rule is marked invisible, or the chart that
        // rule requires is locked. In a cycle, as when 900 requires 901 and 901 requires 900, the
        // chart met again counts as locked, so the target is hidden and the search ends.
        bool invisible;
        // True sends the question to isUnlockedCourse, which looks at course marks and not at
        // chart marks.
        bool course = false;
    } cases[] = {
        // One song, charts by position, clear types.
        {"three of five charts cleared",
         {{T, 1, "100", 1, 0, 4, 3, 2, 3}},
         cleared({100, 102, 104}),
         "",
         true,
         false},
        {"two of five cleared",
         {{T, 1, "100", 1, 0, 4, 3, 2, 3}},
         cleared({100, 104}) + ",(101,0,0,0,0,1,0)",
         "",
         false,
         false},
        {"positions 3 to 1 count no chart",
         {{T, 1, "100", 1, 3, 1, 3, 2, 1}},
         cleared({100, 101, 102, 103, 104}),
         "",
         false,
         false},
        {"no chart with count 0 still holds",
         {{T, 1, "100", 1, 3, 1, 3, 2, 0}},
         "",
         "",
         true,
         false},
        {"a negative first position counts no chart",
         {{T, 1, "100", 1, -1, 4, 3, 2, 1}},
         cleared({100, 101}),
         "",
         false,
         false},
        {"positions stop at the end of the list",
         {{T, 1, "100", 1, 3, 99, 3, 2, 2}},
         cleared({103, 104}),
         "",
         true,
         false},
        {"position 2 is outside positions 3 and up",
         {{T, 1, "100", 1, 3, 99, 3, 2, 3}},
         cleared({102, 103, 104}),
         "",
         false,
         false},
        {"a song with gaps has only its listed charts",
         {{T, 1, "140", 1, 0, 4, 3, 2, 3}},
         cleared({140, 141, 142}),
         "",
         true,
         false},
        // Level range: exactly the charts of levels 8 to 10.
        {"levels 8 to 10",
         {{T, 1, "130", 2, 8, 10, 3, 2, 3}},
         cleared({131, 132, 133}),
         "",
         true,
         false},
        {"levels 7 and 11 are outside",
         {{T, 1, "130", 2, 8, 10, 3, 2, 3}},
         cleared({130, 131, 132, 134}),
         "",
         false,
         false},
        {"an unknown note range selects nothing",
         {{T, 1, "100", 7, 0, 4, 3, 2, 1}},
         cleared({100}),
         "",
         false,
         false},
        // Status types.
        {"score reached",
         {{T, 1, "100", 1, 0, 0, 1, 950000, 1}},
         "(100,950000,0,0,0,1,0)",
         "",
         true,
         false},
        {"score one short",
         {{T, 1, "100", 1, 0, 0, 1, 950000, 1}},
         "(100,949999,0,0,0,1,0)",
         "",
         false,
         false},
        {"rank S", {{T, 1, "100", 1, 0, 0, 2, 5, 1}}, "(100,950000,0,0,0,2,0)", "", true, false},
        {"rank A is below S",
         {{T, 1, "100", 1, 0, 0, 2, 5, 1}},
         "(100,949999,0,0,0,2,0)",
         "",
         false,
         false},
        {"a failed play with no score has rank D",
         {{T, 1, "100", 1, 0, 0, 2, 1, 1}},
         "(100,0,0,0,0,1,0)",
         "",
         true,
         false},
        {"a chart never played has no rank",
         {{T, 1, "100", 1, 0, 0, 2, 1, 1}},
         "",
         "",
         false,
         false},
        {"max combo reached",
         {{T, 1, "100", 1, 0, 0, 4, 400, 1}},
         "(100,0,0,400,0,1,0)",
         "",
         true,
         false},
        {"max combo one short",
         {{T, 1, "100", 1, 0, 0, 4, 400, 1}},
         "(100,0,0,399,0,1,0)",
         "",
         false,
         false},
        {"an unknown status counts nothing",
         {{T, 1, "100", 1, 0, 4, 9, 0, 1}},
         cleared({100, 101}),
         "",
         false,
         false},
        {"an unknown status with count 0 holds",
         {{T, 1, "100", 1, 0, 4, 9, 0, 0}},
         "",
         "",
         true,
         false},
        // All songs and one artist.
        {"all songs: three first charts",
         {{T, 2, "", 1, 0, 0, 3, 2, 3}},
         cleared({100, 110, 130}),
         "",
         true,
         false},
        {"all songs: four needed",
         {{T, 2, "", 1, 0, 0, 3, 2, 4}},
         cleared({100, 110, 130}),
         "",
         false,
         false},
        {"artist: the two songs of Tessa",
         {{T, 5, "Tessa", 1, 0, 4, 3, 2, 2}},
         cleared({100, 111}),
         "",
         true,
         false},
        {"artist: case and a trailing blank differ",
         {{T, 5, "Tessa", 1, 0, 4, 3, 2, 2}},
         cleared({100, 120, 140}),
         "",
         false,
         false},
        {"artist: an empty text names no song",
         {{T, 5, "", 1, 0, 4, 3, 2, 1}},
         cleared({100, 120, 140}),
         "",
         false,
         false},
        // The course condition.
        {"course achievement on a failed course",
         {{T, 4, "1", 0, 0, 0, 5, 80, 1}},
         "",
         "(1,90,1,0)",
         false,
         false},
        {"course achievement once cleared",
         {{T, 4, "1", 0, 0, 0, 5, 80, 1}},
         "",
         "(1,80,2,0)",
         true,
         false},
        {"course achievement one short",
         {{T, 4, "1", 0, 0, 0, 5, 80, 1}},
         "",
         "(1,79,2,0)",
         false,
         false},
        {"course cleared", {{T, 4, "1", 0, 0, 0, 3, 2, 1}}, "", "(1,10,2,0)", true, false},
        {"course played and failed",
         {{T, 4, "1", 0, 0, 0, 3, 2, 1}},
         "",
         "(1,10,1,0)",
         false,
         false},
        {"course played, state 1 asked",
         {{T, 4, "1", 0, 0, 0, 3, 1, 1}},
         "",
         "(1,0,1,0)",
         true,
         false},
        {"course with another status",
         {{T, 4, "1", 0, 0, 0, 4, 0, 0}},
         "",
         "(1,100,2,0)",
         false,
         false},
        // Codes without meaning and names of nothing.
        {"music range 3 always fails",
         {{T, 3, "100", 1, 0, 4, 3, 0, 0}},
         cleared({100}),
         "",
         false,
         false},
        {"music range 0 always fails", {{T, 0, "100", 1, 0, 4, 3, 0, 0}}, "", "", false, false},
        {"a missing song has no charts", {{T, 1, "999", 1, 0, 4, 3, 0, 1}}, "", "", false, false},
        {"a missing song with count 0", {{T, 1, "999", 1, 0, 4, 3, 0, 0}}, "", "", true, false},
        {"an empty song text reads as song 0",
         {{T, 1, "", 1, 0, 4, 3, 0, 1}},
         "",
         "",
         false,
         false},
        {"a missing course reads as never played",
         {{T, 4, "77", 0, 0, 0, 3, 1, 1}},
         "",
         "",
         false,
         false},
        // Several rules, invisibility and required charts.
        {"every rule must hold",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1}, {T, 1, "110", 1, 0, 0, 3, 2, 1}},
         cleared({100}),
         "",
         false,
         false},
        {"both rules hold",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1}, {T, 1, "110", 1, 0, 0, 3, 2, 1}},
         cleared({100, 110}),
         "",
         true,
         false},
        {"the first failing rule is invisible",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 1}},
         "",
         "",
         false,
         true},
        {"an invisible rule that holds hides nothing",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 1}},
         cleared({100}),
         "",
         true,
         false},
        {"only a later rule is invisible",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1}, {T, 1, "110", 1, 0, 0, 3, 2, 1, 1}},
         "",
         "",
         false,
         false},
        {"required chart locked",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, 901}, {901, 1, "110", 1, 0, 0, 3, 2, 1}},
         "",
         "",
         false,
         true},
        {"required chart without rules is unlocked",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, 902}},
         "",
         "",
         false,
         false},
        {"required chart that names nothing",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, 99999}},
         "",
         "",
         false,
         false},
        {"required chart already unlocked",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, 901}, {901, 1, "110", 1, 0, 0, 3, 2, 1}},
         "(901,0,0,0,0,0,1)",
         "",
         false,
         false},
        {"a cycle of two counts as locked",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, 901}, {901, 1, "110", 1, 0, 0, 3, 2, 1, 0, T}},
         "",
         "",
         false,
         true},
        {"a chart that requires itself",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, T}},
         "",
         "",
         false,
         true},
        {"a cycle of three",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, 901},
          {901, 1, "100", 1, 0, 0, 3, 2, 1, 0, 902},
          {902, 1, "100", 1, 0, 0, 3, 2, 1, 0, T}},
         "",
         "",
         false,
         true},
        {"a target unlocked for good needs no rule",
         {{T, 1, "100", 1, 0, 0, 3, 2, 1, 1}},
         "(900,0,0,0,0,0,1)",
         "",
         true,
         false},
        // Course targets.
        {"course target",
         {{5, 4, "1", 0, 0, 0, 3, 2, 1, 0, 0, 1}},
         "",
         "(1,50,2,0)",
         true,
         false,
         true},
        {"course target fails",
         {{5, 4, "1", 0, 0, 0, 3, 2, 1, 1, 0, 1}},
         "",
         "(1,50,1,0)",
         false,
         false,
         true},
        {"course target on chart records",
         {{5, 1, "100", 1, 0, 4, 3, 2, 2, 0, 0, 1}},
         cleared({100, 101}),
         "",
         true,
         false,
         true},
    };
    for (const auto& c : cases) {
        prepare(c.rules, c.scores, c.courses);
        const int target = c.rules.front().target;
        if (c.course) {
            EXPECT_EQ(unlocks()->isUnlockedCourse(target), c.unlocked) << c.what;
        } else {
            EXPECT_EQ(unlocks()->isUnlocked(target), c.unlocked) << c.what;
        }
        // Asked after the unlock question on purpose: working out the rules is what puts a target
        // into the hidden set.
        EXPECT_EQ(unlocks()->isInvisibleNote(target), c.invisible) << c.what;
        // A target with rules is secret whatever the outcome, even when it is already unlocked.
        EXPECT_TRUE(unlocks()->isSecret(target)) << c.what;
    }
}

TEST_F(UnlockManagerTest, AChartWithoutRulesIsUnlockedWithoutAWrite) {
    // Chart 104 belongs to the song the rule looks at but is not itself a target, so no rule
    // guards it.
    prepare({{T, 1, "100", 1, 0, 0, 3, 2, 1}});
    EXPECT_TRUE(unlocks()->isUnlocked(104));
    EXPECT_FALSE(unlocks()->isSecret(104));
    // Course 3 is not even in the course table: having no rules is enough to be unlocked.
    EXPECT_TRUE(unlocks()->isUnlockedCourse(3));
    // The answer must leave no trace, or each chart without rules would gain a score row and be
    // announced as new.
    EXPECT_TRUE(scoreRows().empty());
    EXPECT_TRUE(unlocks()->getNewUnlockedNoteIdList().empty());
    EXPECT_TRUE(unlocks()->getUnlockData(104).empty());
}

TEST_F(UnlockManagerTest, AnUnlockIsWrittenOnceAndAnnouncedOnce) {
    // The rule for 113 wants two charts of song 110, places 0 to 1, with a score of at least 1.
    // The scores 700000 and 5 meet it. Chart 113 has a play of its own, while 900 has no row at
    // all.
    prepare({{T, 1, "100", 1, 0, 0, 3, 2, 1}, {113, 1, "110", 1, 0, 1, 1, 1, 2}},
            cleared({100}) + ",(110,700000,4,321,0,2,0),(111,5,0,0,0,1,0),(113,500000,9,80,0,1,0)");
    datatest::StatementLog log;
    unlocks()->clearSatisfiedCache();
    unlocks()->checkUnlockedNoteId();
    std::vector<int> announced = unlocks()->getNewUnlockedNoteIdList();
    // Sorted because the order of the announcements is not part of what is tested.
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announced, (std::vector<int>{113, T}));
    // For 113 the last column alone changes and its score and combo stay. For 900 a new row
    // appears with nothing but the mark.
    EXPECT_EQ(scoreRows(), (Rows{"100|0|0|0|0|2|0", "110|700000|4|321|0|2|0", "111|5|0|0|0|1|0",
                                 "113|500000|9|80|0|1|1", "900|0|0|0|0|0|1"}));
    // One write for each unlocked chart, also for 113, whose row was there before.
    EXPECT_EQ(playertest::statementsStartingWith(log, "INSERT").size(), 2u);

    const std::vector<int> copy = unlocks()->getNewUnlockedNoteIdList();
    log.clear();
    unlocks()->clearSatisfiedCache();
    unlocks()->checkUnlockedNoteId();  // answered from the marks: nothing new
    EXPECT_TRUE(unlocks()->isUnlocked(T));
    // Clearing the rule cache does not empty the list of new unlocks. That takes
    // clearNewUnlockedList.
    EXPECT_EQ(unlocks()->getNewUnlockedNoteIdList(), copy);
    EXPECT_TRUE(playertest::statementsStartingWith(log, "INSERT").empty());

    unlocks()->clearNewUnlockedList();
    EXPECT_TRUE(unlocks()->getNewUnlockedNoteIdList().empty());
    EXPECT_TRUE(unlocks()->getNewUnlockedCourseIdList().empty());
    EXPECT_EQ(copy.size(), 2u);  // callers keep their own copy

    // The mark is for good: a new start answers from it, whatever the records say now.
    ASSERT_TRUE(device.writePlayer("DELETE FROM score WHERE note_id = 100;"));
    device.start();
    EXPECT_TRUE(UnlockManager::getInstance()->isUnlocked(T));
    EXPECT_TRUE(UnlockManager::getInstance()->getNewUnlockedNoteIdList().empty());
}

TEST_F(UnlockManagerTest, AskingForOneChartCanUnlockTheChartItRequires) {
    // T needs chart 100 cleared and requires 901, whose own rule needs chart 110. Just 110 is
    // cleared.
    prepare({{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, 901}, {901, 1, "110", 1, 0, 0, 3, 2, 1}},
            cleared({110}));
    // The rule of T fails, so its required chart is looked at. The rule of 901 holds, and this
    // question alone unlocks 901, writes its mark and announces it.
    EXPECT_FALSE(unlocks()->isUnlocked(T));
    // With 901 unlocked on the way, nothing hides T any more, though it is still locked.
    EXPECT_FALSE(unlocks()->isInvisibleNote(T));
    EXPECT_EQ(unlocks()->getNewUnlockedNoteIdList(), std::vector<int>{901});
    EXPECT_EQ(scoreRows(), (Rows{"110|0|0|0|0|2|0", "901|0|0|0|0|0|1"}));
}

TEST_F(UnlockManagerTest, CheckingEveryTargetEndsOnCyclesAndHidesThem) {
    // T and 901 require each other, and 902 requires itself. No chart is cleared, so each rule
    // fails and its required chart is followed.
    prepare({{T, 1, "100", 1, 0, 0, 3, 2, 1, 0, 901},
             {901, 1, "100", 1, 0, 0, 3, 2, 1, 0, T},
             {902, 1, "100", 1, 0, 0, 3, 2, 1, 0, 902}});
    // That this call returns at all is part of the test: following the required charts without
    // noticing a repeat would not end.
    unlocks()->checkUnlockedNoteId();
    for (int target : {T, 901, 902}) {
        EXPECT_FALSE(unlocks()->isUnlocked(target)) << target;
        EXPECT_TRUE(unlocks()->isInvisibleNote(target)) << target;
    }
    // Empties the hidden set along with the rule results. Nothing is worked out again before the
    // next question.
    unlocks()->clearSatisfiedCache();
    EXPECT_FALSE(unlocks()->isInvisibleNote(T));  // a chart leaves the set at the next clear
}

TEST_F(UnlockManagerTest, CoursesUnlockThroughTheCourseScoreTable) {
    // Course 5 needs an achievement of 80, and course 1 stands at 85 and cleared. Target 6 has one
    // rule of each type, the course type first, and 7 is a plain chart.
    prepare({{5, 4, "1", 0, 0, 0, 5, 80, 1, 0, 0, 1},
             // The first rule's type decides the kind of a target.
             {6, 1, "100", 1, 0, 0, 3, 2, 1, 0, 0, 1},
             {6, 1, "100", 1, 0, 0, 3, 2, 1, 0, 0, 0},
             {7, 1, "100", 1, 0, 0, 3, 2, 1, 0, 0, 0}},
            cleared({100}), "(1,85,2,0)");
    unlocks()->checkUnlockedNoteId();
    // The chart check leaves 5 and 6 alone, although the rules of both hold. They wait for the
    // course check.
    EXPECT_EQ(unlocks()->getNewUnlockedNoteIdList(), std::vector<int>{7});
    EXPECT_TRUE(unlocks()->getNewUnlockedCourseIdList().empty());
    unlocks()->checkUnlockedCourseId();
    std::vector<int> courses = unlocks()->getNewUnlockedCourseIdList();
    std::sort(courses.begin(), courses.end());
    EXPECT_EQ(courses, (std::vector<int>{5, 6}));
    // A course unlocked without a play gets a row with no achievement and state 0. The row of
    // course 1 is unchanged, as it is the condition and not a target.
    EXPECT_EQ(query(device.playerPath(), "SELECT * FROM course_score ORDER BY course_id"),
              (Rows{"1|85|2|0", "5|0|0|1", "6|0|0|1"}));
    // The rules are found by target id alone, so the one of the other type is included.
    EXPECT_EQ(unlocks()->getUnlockData(6).size(), 2u);
}

// Within one visit a rule is worked out once; the next visit sees the new records.
TEST_F(UnlockManagerTest, RuleResultsHoldUntilTheCacheIsCleared) {
    // Two rules for one target, the first on a song and the second on a course. Neither holds at
    // the start.
    prepare({{T, 1, "100", 1, 0, 0, 3, 2, 1}, {T, 4, "1", 0, 0, 0, 3, 2, 1}});
    const std::vector<UnlockData> rules = unlocks()->getUnlockData(T);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].music_range, 1);  // table order
    // These two calls also store their results, which is what the questions after the write run
    // into.
    EXPECT_FALSE(unlocks()->isSatisfied(rules[0]));
    EXPECT_FALSE(unlocks()->isSatisfiedCourseCondition(rules[1]));

    ScoreData score = PrivateScore::getInstance()->get(100);
    score.note_id = 100;
    score.state = 2;
    // The clear is now in the table and in the database, yet the stored result still answers false
    // below. Code that writes a score must clear the cache before it asks again.
    writeThrough(*PrivateScore::getInstance(), score);
    EXPECT_FALSE(unlocks()->isSatisfied(rules[0]));
    EXPECT_FALSE(unlocks()->isUnlocked(T));
    // From here the first rule is worked out anew, finds chart 100 in state 2 and holds.
    unlocks()->clearSatisfiedCache();
    EXPECT_TRUE(unlocks()->isSatisfied(rules[0]));
    EXPECT_FALSE(unlocks()->isUnlocked(T));  // the course rule still fails
}
