/*
 * Checks the typed settings kept in the kvs table: their defaults, the integer form they are
 * stored in, the limits they are held to, the migration of an old offset and their survival of a
 * new start. The fixture creates the tables in the player database first. Tests use the settings
 * through kvs() and compare them with what stored() reads from the file itself. A test that plants
 * rows with store() calls device.start() before reading, so that the settings are built from the
 * file again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "data/tables/PrivateKVS.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;
using playertest::cell;

namespace {

using Rows = std::vector<std::string>;

// Members are destroyed in reverse order, so the device drops the player layer while the log still
// exists. Keep the log declared first.
class PrivateKVSTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.writePlayer(datatest::seedSql())); }
    // Fetched on each call because device.start() drops the player tables; a pointer kept across a
    // start would not follow to the new instance.
    PrivateKVS* kvs() { return PrivateKVS::getInstance(); }
    // The stored value of a key, "<none>" without a row.
    std::string stored(const std::string& key) {
        return cell(device.playerPath(), "SELECT value FROM kvs WHERE id = '" + key + "'");
    }
    // A failed ASSERT here leaves only this helper, and the calling test runs on. The key goes
    // into the SQL as it is, so it must not contain a quote.
    void store(const std::string& key, int value) {
        ASSERT_TRUE(device.writePlayer("INSERT OR REPLACE INTO kvs VALUES('" + key + "'," +
                                       std::to_string(value) + ");"));
    }
    std::vector<std::string> writes() { return playertest::statementsStartingWith(log, "INSERT"); }
    datatest::StatementLog log;  // before any connection opens, so it sees them all
    playertest::PlayerDevice device;
};

}  // namespace

// What each getter answers on an empty table, and whether that read leaves a row.
TEST_F(PrivateKVSTest, GettersAnswerTheirDefaultsAndSomeWriteThem) {
    // Reading as double lets int, bool and float getters share one table. The volume is listed as
    // 0.7f because the getter's float widens to that very double, while a plain 0.7 is a different
    // number.
    const struct {
        const char* key;
        std::function<double(PrivateKVS*)> read;
        double value;
        const char* row;  // "<none>" when the read writes nothing
    } cases[] = {
        {"version", [](PrivateKVS* k) { return k->getVersion(); }, 0, "<none>"},
        {"coin", [](PrivateKVS* k) { return k->getCoin(); }, 0, "<none>"},
        {"converted", [](PrivateKVS* k) { return k->isConverted(); }, 0, "<none>"},
        {"special_point", [](PrivateKVS* k) { return k->getSpecialPoint(); }, 0, "<none>"},
        {"running_special_id", [](PrivateKVS* k) { return k->getRunningSpecialId(); }, 1, "1"},
        {"bgm_offset_time_ms", [](PrivateKVS* k) { return k->getBgmOffsetTime(); }, 10, "10"},
        {"hi_speed", [](PrivateKVS* k) { return k->getHiSpeed(); }, 4.0, "4000"},
        {"auto", [](PrivateKVS* k) { return k->getAutoPlay(); }, 0, "0"},
        {"se_volume", [](PrivateKVS* k) { return k->getSeVolume(); }, 0.7f, "700"},
        {"bgm_volume", [](PrivateKVS* k) { return k->getBgmVolume(); }, 1.0, "1000"},
        {"mirror", [](PrivateKVS* k) { return k->getMirror(); }, 0, "0"},
        {"hard", [](PrivateKVS* k) { return k->getHard(); }, 0, "0"},
        {"fast_slow", [](PrivateKVS* k) { return k->isFastSlow(); }, 0, "0"},
        {"tutorial", [](PrivateKVS* k) { return k->isTutorial(); }, 1, "1"},
        {"sns", [](PrivateKVS* k) { return k->isShowSns(); }, 1, "1"},
        {"questionnaire", [](PrivateKVS* k) { return k->getShowQuestionnaire(); }, 0, "0"},
        {"first_twitter", [](PrivateKVS* k) { return k->isFirstTwitter(); }, 1, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.read(kvs()), c.value) << c.key;
        EXPECT_EQ(stored(c.key), c.row) << c.key;
        log.clear();
        EXPECT_EQ(c.read(kvs()), c.value) << c.key;  // a second read writes nothing
        EXPECT_TRUE(writes().empty()) << c.key;
    }
    // Of the 17 keys above, the first four are read without leaving a row, which makes 13. A
    // getter that wrote a further key, such as the old bgm_offset_time, would raise the count.
    EXPECT_EQ(cell(device.playerPath(), "SELECT count(*) FROM kvs"), "13");
}

// The 0.7 for se_volume equals the getter's default and must be written all the same, because no
// row exists yet. Only a repeat of the value already held is skipped, as the second call in the
// loop shows.
TEST_F(PrivateKVSTest, SettersWriteTheirStoredForms) {
    const struct {
        const char* key;
        std::function<void(PrivateKVS*)> write;
        const char* row;
    } cases[] = {
        {"version", [](PrivateKVS* k) { k->setVersion(251); }, "251"},
        {"converted", [](PrivateKVS* k) { k->converted(); }, "1"},
        {"running_special_id", [](PrivateKVS* k) { k->setRunningSpecialId(4); }, "4"},
        {"special_point", [](PrivateKVS* k) { k->setSpecialPoint(9); }, "9"},
        {"bgm_offset_time_ms", [](PrivateKVS* k) { k->setBgmOffsetTime(-20); }, "-20"},
        {"hi_speed", [](PrivateKVS* k) { k->setHiSpeed(4.5f); }, "4500"},
        {"auto", [](PrivateKVS* k) { k->setAutoPlay(true); }, "1"},
        {"se_volume", [](PrivateKVS* k) { k->setSeVolume(0.7f); }, "700"},
        {"bgm_volume", [](PrivateKVS* k) { k->setBgmVolume(0.35f); }, "350"},
        {"mirror", [](PrivateKVS* k) { k->setMirror(true); }, "1"},
        {"hard", [](PrivateKVS* k) { k->setHard(true); }, "1"},
        {"fast_slow", [](PrivateKVS* k) { k->setFastSlow(true); }, "1"},
        {"tutorial", [](PrivateKVS* k) { k->finishTutorial(); }, "0"},
        {"sns", [](PrivateKVS* k) { k->shownSns(); }, "0"},
        {"questionnaire", [](PrivateKVS* k) { k->setShowQuestionnaire(true); }, "1"},
        {"first_twitter", [](PrivateKVS* k) { k->setFirstTwitter(); }, "0"},
    };
    for (const auto& c : cases) {
        log.clear();
        c.write(kvs());
        EXPECT_EQ(stored(c.key), c.row) << c.key;
        EXPECT_EQ(writes(), Rows{std::string("INSERT OR REPLACE INTO kvs VALUES('") + c.key +
                                 "','" + c.row + "')"})
            << c.key;
        log.clear();
        c.write(kvs());  // unchanged: not written again
        EXPECT_TRUE(writes().empty()) << c.key;
    }
}

// The value is multiplied by 1000 in single precision and then truncated. 0.7f is slightly below
// 0.7, but its float product rounds to exactly 700; in double precision it would stay below 700
// and be cut to 699. Truncation turns 0.3337 into 333 and 0.0009 into 0. Values beyond the int
// range stop at its limits and NaN becomes 0, since converting either directly to int is undefined
// in C++.
TEST_F(PrivateKVSTest, RealsAreStoredAsTruncatedSinglePrecisionThousandths) {
    const struct {
        float value;
        int stored;
        float readBack;
    } cases[] = {
        {0.7f, 700, 0.7f},
        {4.0f, 4000, 4.0f},
        {4.5f, 4500, 4.5f},
        {1.0f, 1000, 1.0f},
        {0.001f, 1, 0.001f},
        {0.0009f, 0, 0.0f},
        {-0.7f, -700, -0.7f},
        {0.3337f, 333, 0.333f},
        {1e12f, INT_MAX, INT_MAX / 1000.0f},
        {-1e12f, INT_MIN, INT_MIN / 1000.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
    };
    for (const auto& c : cases) {
        kvs()->setSeVolume(c.value);
        EXPECT_EQ(stored("se_volume"), std::to_string(c.stored)) << c.value;
        EXPECT_EQ(kvs()->getSeVolume(), c.readBack) << c.value;
    }
}

TEST_F(PrivateKVSTest, FlagsReadAboveZeroAsTrue) {
    const struct {
        int stored;
        bool read;
    } cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}, {INT_MAX, true}};
    for (const auto& c : cases) {
        store("mirror", c.stored);
        store("tutorial", c.stored);
        store("converted", c.stored);
        device.start();
        EXPECT_EQ(kvs()->getMirror(), c.read) << c.stored;
        EXPECT_EQ(kvs()->isTutorial(), c.read) << c.stored;
        EXPECT_EQ(kvs()->isConverted(), c.read) << c.stored;
        EXPECT_EQ(stored("mirror"), std::to_string(c.stored));  // a read never rewrites
    }
}

// Coins are summed in 64 bits and then kept within 0 to 99999.
TEST_F(PrivateKVSTest, CoinsStayWithinTheirRange) {
    // 2000 plus 99000 is 101000 and is cut to 99999; 5 plus INT_MIN ends at 0. setCoin applies the
    // same limits as addCoin, so -1 is stored as 0 and 100000 as 99999.
    const struct {
        int start;
        bool add;  // addCoin, else setCoin
        int amount;
        int coins;
    } cases[] = {
        {300, true, -500, 0},
        {300, true, 200, 500},
        {2000, true, 99000, 99999},
        {99999, true, 1, 99999},
        {50000, true, INT_MAX, 99999},  // a 32-bit sum would wrap to a negative number
        {5, true, INT_MIN, 0},
        {0, true, 0, 0},
        {7, false, -1, 0},
        {7, false, 100000, 99999},
        {7, false, 1234, 1234},
    };
    for (const auto& c : cases) {
        kvs()->setCoin(c.start);
        if (c.add) {
            kvs()->addCoin(c.amount);
        } else {
            kvs()->setCoin(c.amount);
        }
        EXPECT_EQ(kvs()->getCoin(), c.coins) << c.start << " " << c.amount;
        EXPECT_EQ(stored("coin"), std::to_string(c.coins));
    }
    // The stored number enters the sum as it is: -40 plus 10 is -30, which is raised to 0. Had the
    // -40 been raised to 0 before the addition, the result would be 10.
    store("coin", -40);  // an edited database
    device.start();
    kvs()->addCoin(10);
    EXPECT_EQ(kvs()->getCoin(), 0);
}

// A stored id below one is read as 1 and the row is corrected by that same read, so the increment
// counts on from the corrected value: -5 becomes 1 and then 2.
TEST_F(PrivateKVSTest, RunningSpecialIdIsAtLeastOne) {
    const struct {
        int stored;
        int read;
        const char* after;
    } cases[] = {{0, 1, "1"}, {-5, 1, "1"}, {3, 3, "3"}};
    for (const auto& c : cases) {
        store("running_special_id", c.stored);
        device.start();
        EXPECT_EQ(kvs()->getRunningSpecialId(), c.read);
        EXPECT_EQ(stored("running_special_id"), c.after);
        kvs()->incrementRunningSpecialId();
        EXPECT_EQ(kvs()->getRunningSpecialId(), c.read + 1);
    }
    // The point counter stops at INT_MAX instead of overflowing, and a reset makes it count from
    // zero again.
    kvs()->setSpecialPoint(INT_MAX);
    kvs()->incrementSpecialPoint();
    EXPECT_EQ(kvs()->getSpecialPoint(), INT_MAX);
    kvs()->resetSpecialPoint();
    kvs()->incrementSpecialPoint();
    EXPECT_EQ(stored("special_point"), "1");
}

// Up to version 222 the old offset is multiplied by ten into the millisecond key, so 3 becomes 30;
// a missing version row counts as an old version. Without an old offset, 1 is assumed and written,
// which gives 10, the getter's own default. From 223 on neither key is touched.
TEST_F(PrivateKVSTest, ConvertMigratesTheOldOffsetUpToVersion222) {
    const struct {
        int version;  // -1: no row
        int legacy;   // -1: no row
        std::string legacyAfter;
        std::string offsetAfter;
    } cases[] = {
        {222, 3, "3", "30"},
        {0, -4, "-4", "-40"},
        {-1, -1, "1", "10"},
        {-1, 7, "7", "70"},
        {223, 3, "3", "<none>"},
        {251, -1, "<none>", "<none>"},
        {100, INT_MAX, std::to_string(INT_MAX), std::to_string(INT_MAX)},  // saturates
    };
    for (const auto& c : cases) {
        // The device is shared by all cases, so the rows of the previous one are deleted first.
        // The seed can run again because its tables are created only when missing.
        ASSERT_TRUE(device.writePlayer(datatest::seedSql() + "DELETE FROM kvs;"));
        if (c.version >= 0) store("version", c.version);
        // Compared with -1 and not with zero, since negative offsets such as -4 are real values;
        // -1 itself therefore cannot be used as an old offset in this table.
        if (c.legacy != -1) store("bgm_offset_time", c.legacy);
        device.start();
        kvs()->convert();
        EXPECT_EQ(stored("bgm_offset_time"), c.legacyAfter) << c.version << " " << c.legacy;
        EXPECT_EQ(stored("bgm_offset_time_ms"), c.offsetAfter) << c.version << " " << c.legacy;
    }
}

// Each value differs from the default of its getter (0, 4.0, false and 10), so a lost write cannot
// pass unnoticed.
TEST_F(PrivateKVSTest, SettingsPersistAcrossStarts) {
    kvs()->setCoin(1500);
    kvs()->setHiSpeed(5.5f);
    kvs()->setMirror(true);
    kvs()->setBgmOffsetTime(-35);
    device.start();
    EXPECT_EQ(kvs()->getCoin(), 1500);
    EXPECT_EQ(kvs()->getHiSpeed(), 5.5f);
    EXPECT_TRUE(kvs()->getMirror());
    EXPECT_EQ(kvs()->getBgmOffsetTime(), -35);
}

TEST_F(PrivateKVSTest, KeysAreComparedExactlyAndHostileKeysStayText) {
    kvs()->setValue("coin ", 5);  // a trailing blank makes another key
    EXPECT_EQ(kvs()->getCoin(), 0);
    kvs()->setCoin(3);
    const std::string hostile = "x'); DELETE FROM kvs; --";
    kvs()->setValue(hostile, 9);
    EXPECT_EQ(kvs()->getValue(hostile, 0), 9);
    // The first answers can come from memory; after the start the keys must also match as they
    // were stored in the file.
    device.start();
    EXPECT_EQ(kvs()->getValue(hostile, 0), 9);
    EXPECT_EQ(kvs()->getCoin(), 3);
    EXPECT_EQ(kvs()->getValue("coin ", 0), 5);
}
