/*
 * Runs the chain of special stages against real database files: points gather, the stage opens,
 * choosing a song unlocks it and moves the player on. A step made through SpecialUtils or
 * PrivateKVS is checked twice, by the answer SpecialUtils gives and by the row found in the player
 * database.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SpecialUtils.h"
#include "data/tables/PrivateKVS.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;
using playertest::cell;

namespace {

using Rows = std::vector<std::string>;

// Stages 1 and 2, then a gap: the chain ends after stage 2 (stage 4 is never reached).
const char* MASTER_SQL =
    "CREATE TABLE special(id INTEGER PRIMARY KEY, phase_number INTEGER, required_point INTEGER,"
    " music_id TEXT);"
    "INSERT INTO special VALUES(1, 1, 3, '5000;5010'), (2, 2, 0, '6000'), (4, 3, 1, '7000;');";

class SpecialUtilsTest : public ::testing::Test {
protected:
    // The stages must be in the master database before a test first asks SpecialUtils for one.
    void SetUp() override { ASSERT_TRUE(device.writeMaster(MASTER_SQL)); }
    std::string setting(const std::string& key) {
        return cell(device.playerPath(), "SELECT value FROM kvs WHERE id = '" + key + "'");
    }
    playertest::PlayerDevice device;
};

}  // namespace

TEST_F(SpecialUtilsTest, AFreshPlayerRunsStageOne) {
    EXPECT_EQ(SpecialUtils::getCurrentSpecial().id, 1);
    EXPECT_EQ(setting("running_special_id"), "1");
    EXPECT_EQ(SpecialUtils::getCurrentPoint(), 0);
    EXPECT_EQ(setting("special_point"), "<none>");
    EXPECT_TRUE(SpecialUtils::isRunning());
    EXPECT_FALSE(SpecialUtils::isOpen());
}

TEST_F(SpecialUtilsTest, ClearedPlaysGatherPointsUntilTheStageOpens) {
    // Stage 1 asks for 3 points: a cleared play adds one, a failed play adds none and takes none
    // away. The points go on past the goal, to 4, and the stage stays open.
    const struct {
        bool cleared;
        int points;
        bool open;
    } plays[] = {
        {true, 1, false}, {false, 1, false}, {true, 2, false}, {true, 3, true}, {true, 4, true}};
    for (const auto& play : plays) {
        SpecialUtils::progressPoint(play.cleared);
        EXPECT_EQ(SpecialUtils::getCurrentPoint(), play.points);
        EXPECT_EQ(SpecialUtils::isOpen(), play.open) << play.points;
    }
    EXPECT_EQ(setting("special_point"), "4");
    device.start();  // the points are player settings
    EXPECT_TRUE(SpecialUtils::isOpen());
}

TEST_F(SpecialUtilsTest, ChoosingAStageSongUnlocksItAndMovesOn) {
    // The points are set by hand to the 3 that stage 1 asks for, which replaces three cleared
    // plays.
    PrivateKVS::getInstance()->setSpecialPoint(3);
    SpecialUtils::progressStep(5000);
    EXPECT_EQ(cell(device.playerPath(), "SELECT * FROM score"), "5000|0|0|0|0|0|1");
    EXPECT_EQ(setting("special_point"), "0");
    EXPECT_EQ(setting("running_special_id"), "2");
    EXPECT_EQ(SpecialUtils::getUnlockedMusicId(), 5000);
    EXPECT_EQ(SpecialUtils::getUnlockedMusicId(), 0);  // read once

    // Stage 2 needs no points, yet never opens with none.
    EXPECT_EQ(SpecialUtils::getCurrentSpecial().id, 2);
    EXPECT_FALSE(SpecialUtils::isOpen());
    SpecialUtils::progressPoint(true);
    EXPECT_TRUE(SpecialUtils::isOpen());
    SpecialUtils::progressStep(6000);

    // Id 3 is missing: the chain has ended.
    EXPECT_EQ(SpecialUtils::getCurrentSpecial().id, 0);
    EXPECT_FALSE(SpecialUtils::isRunning());
    SpecialUtils::progressPoint(true);
    EXPECT_EQ(SpecialUtils::getCurrentPoint(), 0);
    EXPECT_FALSE(SpecialUtils::isOpen());
    // With no stage running this step is ignored: the song still to be announced stays 6000, the
    // running id stays 3, and score keeps its two rows, 5000 and 6000.
    SpecialUtils::progressStep(7000);
    EXPECT_EQ(SpecialUtils::getUnlockedMusicId(), 6000);
    EXPECT_EQ(setting("running_special_id"), "3");
    EXPECT_EQ(cell(device.playerPath(), "SELECT count(*) FROM score"), "2");
}

TEST_F(SpecialUtilsTest, ARunningIdWithoutAStageRunsNothing) {
    // 3 is the gap in the table and 99 lies past its end. Five points would open any listed stage,
    // so the missing stage alone keeps it closed.
    const int ids[] = {3, 99};
    for (int id : ids) {
        PrivateKVS::getInstance()->setRunningSpecialId(id);
        PrivateKVS::getInstance()->setSpecialPoint(5);
        EXPECT_FALSE(SpecialUtils::isOpen()) << id;
        SpecialUtils::progressPoint(true);
        EXPECT_EQ(SpecialUtils::getCurrentPoint(), 5) << id;
    }
}

TEST_F(SpecialUtilsTest, SpecialSongsAreThoseOfAnyStage) {
    // The answer does not depend on the running stage: 7000 belongs to stage 4, beyond the gap.
    // The trailing ';' in its list does not make song 0 special.
    PrivateKVS::getInstance()->setRunningSpecialId(3);  // stages 1 and 2 already passed
    const struct {
        int musicId;
        bool special;
    } cases[] = {{5000, true}, {5010, true},  {6000, true}, {7000, true},
                 {0, false},   {1000, false}, {5000, true}};
    for (const auto& c : cases)
        EXPECT_EQ(SpecialUtils::isSpecialMusic(c.musicId), c.special) << c.musicId;
}
