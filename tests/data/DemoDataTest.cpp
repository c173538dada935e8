// The demo data pack that the build generates: what the game and later steps rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/DataManager.h"
#include "data/MusicUtils.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterNote.h"
#include "data/tables/MasterNotification.h"
#include "data/tables/MasterSpecial.h"
#include "data/tables/MasterUnknown.h"
#include "data/tables/MasterUnlock.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/data/DataTestSupport.h"

using namespace murex;

namespace {

// The Device constructor runs first and sets up temporary folders; SetUp then swaps only the
// search paths. Databases are therefore read from the generated pack, while the player's files are
// still written to the temporary folder.
class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR}); }
    datatest::Device device;
};

TEST_F(DemoDataTest, MasterCatalogueHasWhatTheGameNeeds) {
    std::vector<MusicData> songs = MasterMusic::getInstance()->getAll();
    // Fatal when it fails, because the loop below would prove nothing on an empty list.
    ASSERT_GE(songs.size(), 10u);
    EXPECT_EQ(MasterMusic::getInstance()->get(1000).id, 1000);
    std::set<int> indexes;
    // Each flag turns true if at least one song has the feature; no single song needs them all.
    bool chaos = false, ownAudio = false, ownPreview = false, option = false;
    for (const MusicData& song : songs) {
        // Song ids are multiples of ten, such as 1000 or 2010.
        EXPECT_EQ(song.id % 10, 0) << song.id;
        EXPECT_TRUE(MusicUtils::isSafeFileName(song.file + ".ogg")) << song.id;
        for (int chartId : song.note_id_list) {
            // A 0 in the list is a slot without a chart.
            if (chartId == 0) continue;
            // A chart id has to lead back to the song that lists it, and its note row must hold
            // data.
            EXPECT_EQ(MusicUtils::getMusicId(chartId), song.id);
            indexes.insert(MusicUtils::getLevelIndex(chartId));
            EXPECT_FALSE(MasterNote::getInstance()->get(chartId).data.empty()) << chartId;
        }
        chaos = chaos || song.chaos;
        for (const std::string& hash : song.hash_list) ownAudio = ownAudio || !hash.empty();
        for (const std::string& hash : song.preview_hash_list)
            ownPreview = ownPreview || !hash.empty();
        option = option || song.hasOption("ArtistTextScale");
        EXPECT_EQ(song.hash.size(), 32u) << song.id;
    }
    // Collected over the whole catalogue: each level from 0 to 4 is used by some chart and no
    // other level occurs, though one song may lack some of them.
    EXPECT_EQ(indexes, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(chaos);
    EXPECT_TRUE(ownAudio);
    EXPECT_TRUE(ownPreview);
    EXPECT_TRUE(option);
}

TEST_F(DemoDataTest, RulesCoursesStagesAndHiddenSongs) {
    std::set<int> musicRanges, noteRanges, statusTypes;
    for (const UnlockData& rule : MasterUnlock::getInstance()->getAll()) {
        musicRanges.insert(rule.music_range);
        noteRanges.insert(rule.note_range);
        statusTypes.insert(rule.status_type);
    }
    // Equality demands each of the five values at least once and nothing else. The note ranges are
    // checked more loosely: 1 and 2 must occur, and others may.
    EXPECT_EQ(musicRanges, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(noteRanges.count(1) && noteRanges.count(2));
    EXPECT_EQ(statusTypes, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(MasterCourse::getInstance()->getNewestVersion(), 3);
    // Compared as a vector, so the order of the songs counts too.
    EXPECT_EQ(MasterSpecial::getInstance()->get(1).music_id_list, (std::vector<int>{2000, 2010}));
    std::set<int> hidden;
    for (const UnknownData& row : MasterUnknown::getInstance()->getAll())
        hidden.insert(row.music_id);
    EXPECT_TRUE(hidden.count(67300));
    // Each hidden song must also have a row in the music table, found under its own id.
    for (int id : hidden) EXPECT_EQ(MasterMusic::getInstance()->get(id).id, id);
    EXPECT_FALSE(MasterNotification::getInstance()->getAll().empty());
}

TEST_F(DemoDataTest, SeedPlayerDatabaseHoldsTheFiveEmptyTables) {
    vexelLib::DataManager* player = vexelLib::DataManager::getPrivateDataManager();
    for (const char* table : {"score", "course_score", "favorite_music", "music_hash", "kvs"}) {
        // Asks the schema for the table by name, because getAll() gives no rows for a missing
        // table as well as for an empty one.
        vexelLib::DataRows rows = player->select(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {table});
        EXPECT_EQ(rows.size(), 1u) << table;
        EXPECT_TRUE(player->getAll(table).empty()) << table;
    }
    EXPECT_TRUE(player->isValid());
    // The test writes no backup itself, so one has to have appeared through the manager's own work
    // in the calls above.
    EXPECT_TRUE(player->existsBackupData());
}

}  // namespace
