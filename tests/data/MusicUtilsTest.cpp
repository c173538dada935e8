/*
 * Checks how a chart id splits into song and chart index, which file names, hashes and paths
 * follow from it, and where the score thresholds of the ranks lie. The fixture writes a small
 * music table into the master database of a new device before each test body, and the lookups must
 * answer from those rows. The rank test needs no database, so it stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/MusicUtils.h"
#include "data/RankUtil.h"
#include "data/types/RankType.h"
#include "tests/data/DataTestSupport.h"

using namespace murex;

namespace {

// Column hash_N belongs to chart index N-1, so song 1230 has files of its own only for the indexes
// 2 and 4; its other slots stay NULL and must fall back on the common hash. Songs 1300 to 1330
// each carry one reason for refusal: an absolute path, parent steps, a backslash and a NUL. The
// NUL is made with char(0) because a zero byte in the C literal would end the SQL text.
const char* MASTER_SQL =
    "CREATE TABLE music(id INTEGER PRIMARY KEY, file TEXT, hash TEXT, preview_hash TEXT,"
    " hash_1 TEXT, hash_2 TEXT, hash_3 TEXT, hash_4 TEXT, hash_5 TEXT,"
    " preview_hash_1 TEXT, preview_hash_2 TEXT, preview_hash_3 TEXT, preview_hash_4 TEXT,"
    " preview_hash_5 TEXT);"
    "INSERT INTO music(id, file, hash, preview_hash, hash_3, hash_5, preview_hash_3) VALUES"
    " (1230, 'relay', 'common', 'pcommon', 'own2', 'own4', 'pown2'),"
    " (1240, 'plain', 'h', 'p', NULL, NULL, NULL),"
    " (1300, '/etc/passwd', 'h', 'p', NULL, NULL, NULL),"
    " (1310, '../../escape', 'h', 'p', NULL, NULL, NULL),"
    " (1320, 'dir\\evil', 'h', 'p', NULL, NULL, NULL),"
    " (1330, 'nul' || char(0) || 'x', 'h', 'p', NULL, NULL, NULL),"
    " (1340, 'Sub/dir/ok.name', 'h', 'p', NULL, NULL, NULL);";

class MusicUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.writeMaster(MASTER_SQL)); }
    datatest::Device device;
};

// The last decimal digit is the chart index and the song id has 0 in its place: 1234 is index 4 of
// song 1230. So 1230 names both the song and its index 0 chart, the easy one.
TEST_F(MusicUtilsTest, IdentifierArithmetic) {
    EXPECT_EQ(MusicUtils::getMusicId(1234), 1230);
    EXPECT_EQ(MusicUtils::getLevelIndex(1234), 4);
    EXPECT_EQ(MusicUtils::getMusicId(1230), 1230);
    EXPECT_TRUE(MusicUtils::isEasyNoteId(1230));
    EXPECT_FALSE(MusicUtils::isEasyNoteId(1231));
    EXPECT_EQ(MusicUtils::getMusicData(1234).id, 1230);
    EXPECT_EQ(MusicUtils::getMusicData(1230).file, "relay");
}

TEST_F(MusicUtilsTest, DifficultyNames) {
    const char* names[] = {"EASY", "NORMAL", "HARD", "EXTRA", "EXTRA+", "CHAOS", "CHAOS+"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(MusicUtils::getDifficultyString(i), names[i]);
    EXPECT_EQ(MusicUtils::getDifficultyString(7), "");
    EXPECT_EQ(MusicUtils::getDifficultyString(-1), "");
}

// Id, name suffix and hash switch together. Chart 1232 has index 2 and finds hash_3 set, so it
// gets its own id, "_hard" and "own2"; chart 1231 finds hash_2 NULL and keeps the song's three
// values.
TEST_F(MusicUtilsTest, MusicFilesAreTheChartsOwnOrTheSongsCommonOne) {
    const struct {
        int song, chart;
        int id;
        const char* fileName;
        const char* hash;
    } cases[] = {
        {1230, 1230, 1230, "relay.ogg", "common"},
        {1230, 1231, 1230, "relay.ogg", "common"},
        {1230, 1232, 1232, "relay_hard.ogg", "own2"},
        {1230, 1234, 1234, "relay_extra+.ogg", "own4"},
        {1230, 1237, 1230, "relay.ogg", "common"},  // index past the five charts
        {1240, 1243, 1240, "plain.ogg", "h"},
        {9990, 9990, 9990, ".ogg", ""},  // a song without a row
    };
    for (const auto& c : cases) {
        FileInfo info = MusicUtils::getMusicFileInfo(c.song, c.chart);
        EXPECT_EQ(info.id, c.id) << c.chart;
        EXPECT_EQ(info.fileName, c.fileName) << c.chart;
        EXPECT_EQ(info.hash, c.hash) << c.chart;
        EXPECT_EQ(info.baseUrl, FileInfo::ASSET_BASE_URL);
    }
}

// The name comes from the song id and not from the file column, so "relay" never shows up and a
// song without a row still gets a full name. A chart with its own preview adds only its suffix.
TEST_F(MusicUtilsTest, PreviewNamesAlwaysCarryTheSongId) {
    FileInfo common = MusicUtils::getPreviewFileInfo(1230, 1231);
    EXPECT_EQ(common.id, 1230);
    EXPECT_EQ(common.fileName, "Preview/preview_1230.ogg");
    EXPECT_EQ(common.hash, "pcommon");
    FileInfo own = MusicUtils::getPreviewFileInfo(1230, 1232);
    EXPECT_EQ(own.id, 1232);
    EXPECT_EQ(own.fileName, "Preview/preview_1230_hard.ogg");
    EXPECT_EQ(own.hash, "pown2");
    EXPECT_EQ(MusicUtils::getPreviewFileInfo(9990, 9990).fileName, "Preview/preview_9990.ogg");
}

TEST_F(MusicUtilsTest, LocalAndRemotePaths) {
    FileInfo preview = MusicUtils::getPreviewFileInfo(1230, 1230);
    EXPECT_EQ(preview.getRemotePath(),
              std::string(FileInfo::ASSET_BASE_URL) + "Preview/preview_1230.ogg");
    EXPECT_EQ(preview.getLocalPath(), device.writablePath() + "Downloads/Preview/preview_1230.ogg");
    const std::string base = FileInfo::ASSET_BASE_URL;
    // The remote path is the base followed directly by the file name, so the base has to bring the
    // slash.
    EXPECT_EQ(base.substr(base.size() - 8), "/assets/");
    EXPECT_EQ(FileInfo().getLocalPath(), "");
    EXPECT_EQ(FileInfo().getRemotePath(), "");
}

// A refused name becomes an empty one, and an empty name yields empty paths instead of the bare
// folder or base URL.
TEST_F(MusicUtilsTest, UnsafeNamesFromTheServerAreRefused) {
    for (int song : {1300, 1310, 1320, 1330}) {
        FileInfo info = MusicUtils::getMusicFileInfo(song, song);
        EXPECT_EQ(info.fileName, "") << song;
        EXPECT_EQ(info.getLocalPath(), "") << song;
        EXPECT_EQ(info.getRemotePath(), "") << song;
    }
    EXPECT_EQ(MusicUtils::getMusicFileInfo(1340, 1340).fileName, "Sub/dir/ok.name.ogg");
    // Two dots in a row are refused even inside a word, as in "a..b.ogg". The name with the NUL is
    // given its length of 3, because a plain C string would stop after "a".
    const struct {
        std::string name;
        bool safe;
    } names[] = {{"song.ogg", true},
                 {"Preview/preview_1.ogg", true},
                 {"a..b.ogg", false},
                 {"/abs.ogg", false},
                 {"..", false},
                 {"dir\\x.ogg", false},
                 {std::string("a\0b", 3), false},
                 {"", false}};
    for (const auto& n : names) EXPECT_EQ(MusicUtils::isSafeFileName(n.name), n.safe) << n.name;
}

// Each threshold belongs to the higher rank: 950000 gives 5 and 949999 gives 4. Zero is the lowest
// score of rank 1, and negative scores give 0.
TEST(RankUtilTest, RanksAtEveryThresholdAndOnBothSides) {
    const struct {
        int score, rank;
    } cases[] = {
        {1000000, 6}, {980000, 6}, {979999, 5}, {950000, 5}, {949999, 4},
        {900000, 4},  {899999, 3}, {800000, 3}, {799999, 2}, {700000, 2},
        {699999, 1},  {1, 1},      {0, 1},      {-1, 0},     {-1000000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RankUtil::getRank(c.score), c.rank) << c.score;
    EXPECT_EQ(RankUtil::getRank(980000), static_cast<int>(RankType::SPlus));
    EXPECT_EQ(RankUtil::getRank(0), static_cast<int>(RankType::D));
}

}  // namespace
