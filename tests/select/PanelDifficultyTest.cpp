// The panel's difficulty buttons stand for difficulties (chart id - song id), not for
// positions in the song's chart list: demo song 1030 has EASY and HARD and no NORMAL.

#include <gtest/gtest.h>

#include "data/GlobalVariables.h"
#include "select/scene/MusicSelectScene.h"
#include "tests/select/SceneFixture.h"

namespace {

class PanelDifficultyTest : public selecttest::SongSelectTest {};

TEST_F(PanelDifficultyTest, ThePreferredDifficultyPicksItsOwnChartOrTheNearestOne) {
    const struct {
        const char* name;
        int song;
        int preferred;
        int selected;
        const char* shown;  // per button, 1 when it is there
    } cases[] = {
        {"HARD on a song without NORMAL", 1030, 2, 2, "10100"},
        {"NORMAL it lacks: the nearest easier", 1030, 1, 0, "10100"},
        {"EXTRA above its charts: its hardest", 1030, 3, 2, "10100"},
        {"EASY it lacks, none easier: the nearest harder", 1060, 0, 1, "01100"},
    };
    // Song 1060 without its EASY chart.
    useMaster("UPDATE music SET level_1=0, note_id_1=0 WHERE id=1060;");
    // HARD of song 1030 already unlocked by its rules.
    writePlayer("INSERT INTO score VALUES(1032,0,0,0,0,0,1);");
    for (const auto& c : cases) {
        murex::GlobalVariables* selection = murex::GlobalVariables::getInstance();
        selection->setSelectedMusicId(c.song);
        selection->setSelectedLevelIndex(c.preferred);
        enterSongSelection();
        wait(0.5);
        ASSERT_EQ(selectedSong(), c.song) << c.name;
        EXPECT_EQ(panel()->getLevelIndex(), c.selected) << c.name;
        EXPECT_TRUE(panel()->getLevelButton(c.selected)->isVisible()) << c.name;
        EXPECT_TRUE(panel()->getLevelButton(c.selected)->getToggleValue()) << c.name;
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ(panel()->getLevelButton(slot)->isVisible(), c.shown[slot] == '1')
                << c.name << " " << slot;
        EXPECT_EQ(panel()->getPreferredLevelIndex(), c.preferred) << c.name << ": kept";
        // Deciding stores the difficulty of the chart played.
        tapDecide();
        EXPECT_EQ(selection->getSelectedNoteId(), c.song + c.selected) << c.name;
        EXPECT_EQ(selection->getSelectedLevelIndex(), c.selected) << c.name;
        wait(1.0);
    }
}

// A stage plays no EXTRA+: a stage song that has one without an EXTRA loses that chart,
// not the HARD below the gap; a stage song without EXTRA+ keeps every chart.
TEST_F(PanelDifficultyTest, AStageTakesOffTheExtraPlusChartEvenWithAGapBelowIt) {
    useMaster(
        "UPDATE music SET level_4=0, note_id_4=0, level_5=14, note_id_5=2004 WHERE id=2000;"
        "INSERT INTO note(id,data) VALUES(2004,'{\"info\":{\"dir\":\"\",\"bpm\":120},"
        "\"notes\":[]}');");
    writePlayer("INSERT INTO kvs VALUES('running_special_id',1),('special_point',3);");
    const struct {
        int song;
        const char* shown;
    } cases[] = {{2000, "11100"}, {2010, "11110"}};
    for (const auto& c : cases) {
        murex::GlobalVariables* selection = murex::GlobalVariables::getInstance();
        selection->setSelectedMusicId(c.song);
        selection->setSelectedLevelIndex(0);
        murex::MusicSelectScene* scene = enterSongSelection();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getStageMode(), murex::MusicSelectScene::Special);
        wait(0.5);
        ASSERT_EQ(selectedSong(), c.song);
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ(panel()->getLevelButton(slot)->isVisible(), c.shown[slot] == '1')
                << c.song << " " << slot;
        wait(1.0);
    }
}

}  // namespace
