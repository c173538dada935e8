#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UnlockManager.h"
#include "data/UserData.h"
#include "data/WriteThrough.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateScore.h"
#include "play/types/NoteClearType.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;
using playertest::cell;
using playertest::query;

namespace {

using Rows = std::vector<std::string>;

// Two songs, a course, a special stage of two points, a hidden song opened by clearing
// charts 1002 and 1013, and unlock rules: chart 1014 for any clear of song 1000, course 2
// for an S on it, and chart 1004 (hidden while locked) for a clear of chart 1010.
const std::string MASTER_SQL =
    std::string(playertest::MUSIC_TABLE_SQL) +
    "INSERT INTO music VALUES(1000, 'First Light', 'Tessa', 2, 5, 8, 11, 13,"
    " 1000, 1001, 1002, 1003, 1004),"
    " (1010, 'Glass Garden', 'Mirror', 3, 6, 9, 12, 14, 1010, 1011, 1012, 1013, 1014),"
    " (9000, 'Hidden', 'Nobody', 10, 0, 0, 0, 0, 9000, 0, 0, 0, 0);" +
    playertest::COURSE_TABLE_SQL +
    "INSERT INTO course VALUES(1, 'One', 1000, 1011, 1002, 1013, 1), (2, 'Two', 1001, 1012,"
    " 1003, 1014, 1);"
    "CREATE TABLE special(id INTEGER PRIMARY KEY, phase_number INTEGER, required_point INTEGER,"
    " music_id TEXT);"
    "INSERT INTO special VALUES(1, 1, 2, '1010');"
    "CREATE TABLE unknown(id INTEGER PRIMARY KEY, music_id INTEGER, condition_type INTEGER,"
    " param1 TEXT);"
    "INSERT INTO unknown VALUES(1, 9000, 3, '1002;1013');" +
    playertest::UNLOCK_TABLE_SQL +
    "INSERT INTO unlock VALUES"
    " (1, 1014, 1, '1000', 1, 0, 4, 3, 2, 1, 'a', 'a', 0, 0, 0),"
    " (2, 2, 1, '1000', 1, 0, 4, 2, 5, 1, 'b', 'b', 1, 0, 0),"
    " (3, 1004, 1, '1010', 1, 0, 0, 3, 2, 1, 'c', 'c', 0, 1, 0);";

struct Play {
    int noteId;
    int score;
    int maxCombo;
    int missCount;
    int clearType;
    int coins;
};

// Steps 1 to 3 of a finished single play, as the play controller takes them.
void savePlay(const Play& play) {
    PrivateScore* scores = PrivateScore::getInstance();
    ScoreData record = scores->get(play.noteId);
    const bool playedBefore = record.state > 0;
    record.note_id = play.noteId;
    record.score = std::max(record.score, play.score);
    record.max_combo = std::max(record.max_combo, play.maxCombo);
    record.miss_count = playedBefore ? std::min(record.miss_count, play.missCount) : play.missCount;
    record.state = std::max(record.state, play.clearType);
    writeThrough(*scores, record);

    const bool cleared = play.clearType >= static_cast<int>(NoteClearType::Clear);
    if (cleared) UnknownUtils::check(play.noteId);
    if (UnknownUtils::getOpenedUnknownMusicId() == 0) SpecialUtils::progressPoint(cleared);
    PrivateKVS::getInstance()->addPendingCoin(play.coins);
}

struct Visit {
    std::vector<int> charts;
    std::vector<int> courses;
};

// Step 4: song selection built for the normal stage credits the coins, runs both unlock
// checks and announces what they unlocked.
Visit visitSongSelection() {
    PrivateKVS::getInstance()->creditPendingCoin();
    UnlockManager* unlocks = UnlockManager::getInstance();
    unlocks->clearSatisfiedCache();
    unlocks->checkUnlockedNoteId();
    unlocks->checkUnlockedCourseId();
    Visit visit{unlocks->getNewUnlockedNoteIdList(), unlocks->getNewUnlockedCourseIdList()};
    unlocks->clearNewUnlockedList();
    return visit;
}

}  // namespace

TEST(ClearedPlayRoadTest, OneClearedPlayFromTheSavedScoreToTheNextSongSelection) {
    datatest::StatementLog log;
    playertest::PlayerDevice device;
    ASSERT_TRUE(device.writeMaster(MASTER_SQL));
    ASSERT_TRUE(device.writeSeed(datatest::seedSql() +
                                 "INSERT INTO score VALUES(1002,960000,2,500,0,4,0);"
                                 "INSERT INTO kvs VALUES('coin',99990);"));
    const std::string path = device.playerPath();
    auto setting = [&](const std::string& key) {
        return cell(path, "SELECT value FROM kvs WHERE id = '" + key + "'");
    };

    // 1. The better results are kept and written through as one tuple with rank 0.
    savePlay({1002, 900000, 600, 5, static_cast<int>(NoteClearType::Clear), 30});
    EXPECT_EQ(playertest::statementsStartingWith(log, "INSERT OR REPLACE INTO score"),
              Rows{"INSERT OR REPLACE INTO score VALUES(1002,960000,2,600,0,4,0)"});
    EXPECT_EQ(cell(path, "SELECT * FROM score WHERE note_id = 1002"), "1002|960000|2|600|0|4|0");

    // 2. Chart 1013 is not cleared yet, so no hidden song opens and the stage gets a point.
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 0);
    EXPECT_EQ(setting("special_point"), "1");
    EXPECT_FALSE(SpecialUtils::isOpen());

    // 3. The coins wait until song selection credits them, within 0 to 99999.
    EXPECT_EQ(setting("pending_coin"), "30");
    EXPECT_EQ(setting("coin"), "99990");

    // 4. Song selection: coins credited, unlocks written and announced once.
    const Visit first = visitSongSelection();
    EXPECT_EQ(setting("coin"), "99999");
    EXPECT_EQ(cell(path, "SELECT count(*) FROM kvs WHERE id = 'pending_coin'"), "0");
    EXPECT_EQ(first.charts, std::vector<int>{1014});
    EXPECT_EQ(first.courses, std::vector<int>{2});
    EXPECT_EQ(cell(path, "SELECT * FROM score WHERE note_id = 1014"), "1014|0|0|0|0|0|1");
    EXPECT_EQ(query(path, "SELECT * FROM course_score"), Rows{"2|0|0|1"});
    EXPECT_TRUE(UnlockManager::getInstance()->isInvisibleNote(1004));
    EXPECT_FALSE(UnlockManager::getInstance()->isUnlocked(1004));

    const Visit again = visitSongSelection();
    EXPECT_TRUE(again.charts.empty());
    EXPECT_TRUE(again.courses.empty());

    // The next cleared play completes the hidden song's list: it opens, so no point.
    savePlay({1013, 800000, 300, 9, static_cast<int>(NoteClearType::Clear), 10});
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 9000);
    EXPECT_EQ(setting("special_point"), "1");
    const Visit third = visitSongSelection();
    EXPECT_TRUE(third.charts.empty());
    EXPECT_EQ(setting("coin"), "99999");  // the credit beyond the top is lost

    // A failed play of chart 1010 still earns no unlock of chart 1004.
    savePlay({1010, 100000, 20, 90, static_cast<int>(NoteClearType::Failed), 0});
    EXPECT_TRUE(visitSongSelection().charts.empty());

    // A new start reads back what was written.
    device.start();
    EXPECT_TRUE(PrivateScore::getInstance()->get(1014).unlocked);
    EXPECT_EQ(PrivateKVS::getInstance()->getCoin(), 99999);
    EXPECT_EQ(PrivateKVS::getInstance()->getSpecialPoint(), 1);
    EXPECT_EQ(UnknownUtils::getOpenedUnknownMusicId(), 0);
    EXPECT_TRUE(visitSongSelection().charts.empty());
}
