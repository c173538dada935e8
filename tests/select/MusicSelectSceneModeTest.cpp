/*
 * Runs a table of player states through entry to song selection and checks which stage and list
 * the scene picks. Each case rebuilds the stored player data and the shared selection, enters the
 * scene, then reads the results from both the scene and that selection, since entering may rewrite
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GlobalVariables.h"
#include "data/UnknownUtils.h"
#include "select/scene/MusicSelectScene.h"
#include "tests/select/PopupFixture.h"
#include "tests/support/DataLayerReset.h"

using murex::MusicSelectScene;

namespace {

class MusicSelectSceneModeTest : public selecttest::PopupTest {};

TEST_F(MusicSelectSceneModeTest, TheStageAndTheListShownFollowThePlayersState) {
    const struct {
        const char* name;
        int specialPoints;  // the first special stage needs 3
        int openedUnknown;
        // Non-zero opens the course list, but only on the normal stage: with 3 points, course 2 is
        // reset to 0 and songs are shown.
        int selectedCourse;
        int stageMode;
        bool musicMode;
        int courseAfter;
        bool filterOn;
    } cases[] = {
        {"a song play", 0, 0, 0, MusicSelectScene::Normal, true, 0, true},
        {"a course play", 0, 0, 2, MusicSelectScene::Normal, false, 2, true},
        {"too few special points", 2, 0, 2, MusicSelectScene::Normal, false, 2, true},
        {"a special stage", 3, 0, 2, MusicSelectScene::Special, true, 0, false},
        {"an opened hidden song", 0, 67300, 2, MusicSelectScene::Unknown, true, 0, false},
        {"special before hidden", 3, 67300, 0, MusicSelectScene::Special, true, 0, false},
    };
    for (const auto& c : cases) {
        testsupport::dropDataLayer();
        // Cases share one player path, so files left by the previous case go first; removing a
        // missing file is no error.
        std::filesystem::remove(playerPath());
        std::filesystem::remove(writablePath() + "data.backup");
        writePlayer("INSERT INTO kvs VALUES('running_special_id',1),('special_point'," +
                    std::to_string(c.specialPoints) + ");");
        murex::UnknownUtils::setOpenedUnknownMusicId(c.openedUnknown);
        murex::GlobalVariables* selection = murex::GlobalVariables::getInstance();
        selection->setSelectedCourseId(c.selectedCourse);
        // Starts at the opposite of the expected value, so the check passes only if entering the
        // scene sets the filter itself.
        selection->setEnableMusicFilter(!c.filterOn);

        MusicSelectScene* scene = enterSongSelection();
        // A null scene ends the whole test, skipping the remaining cases.
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getStageMode(), c.stageMode) << c.name;
        EXPECT_EQ(scene->isMusicMode(), c.musicMode) << c.name;
        EXPECT_EQ(selection->getSelectedCourseId(), c.courseAfter) << c.name;
        EXPECT_EQ(selection->getEnableMusicFilter(), c.filterOn) << c.name;
    }
}

}  // namespace
