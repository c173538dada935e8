// Song selection never leaves the player stuck: in silence after a change of list or over
// the metronome, with a list that flings by itself, with a course card that disagrees with
// the course list, or with nothing to choose and no way out. All through the running scene
// of the demo pack, injected touches and the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "data/tables/MasterMusicKeyword.h"
#include "data/tables/PrivateMusicHash.h"
#include "library/Button.h"
#include "select/list/MusicSelectCourseList.h"
#include "select/popups/OptionLayer.h"
#include "select/popups/TimingAdjustLayer.h"
#include "select/widgets/CourseCategorySelect.h"
#include "select/widgets/MusicListInfo.h"
#include "tests/select/SceneFixture.h"

using murex::MusicSelectScene;

namespace {

class MusicSelectWayOutTest : public selecttest::SongSelectTest {
protected:
    murex::GlobalVariables* current() { return murex::GlobalVariables::getInstance(); }
    static bool previewPlaying() {
        return vexelLib::AudioManager::getInstance()->isPlayingPreview();
    }
    // The served previews already in the download folder: a request plays at once.
    void previewsOnDisk() {
        std::filesystem::create_directories(writablePath() + "Downloads/Preview");
        for (int song : {1000, 1010})
            std::filesystem::copy_file(
                temp.str() + "srv/Preview/preview_" + std::to_string(song) + ".ogg",
                previewPath(song), std::filesystem::copy_options::overwrite_existing);
    }
    void tapModeButton() {
        ASSERT_NE(selection()->getModeButton(), nullptr);
        tapPoint(selection()->getModeButton()->convertToWorldSpace({0, 0}));
    }
    void tapSortToggle() { tapPoint(selection()->getSortToggle()->convertToWorldSpace({0, 0})); }
    std::vector<int> shownIds(const murex::MusicSelectList* list) const {
        std::vector<int> ids;
        for (const auto& entry : list->getShownEntries()) ids.push_back(entry->getId());
        return ids;
    }
    int centreCategory() const {
        auto* carousel =
            dynamic_cast<murex::CourseCategorySelect*>(selection()->getCourseCategorySelect());
        if (!carousel || !carousel->getCourseCategoryData()) return 0;
        return carousel->getCourseCategoryData()->categoryType;
    }
    // A drag of three moves of 100 released at once: a full-speed fling where there are rows.
    void fling() {
        began(1, DRAG_X, DRAG_Y);
        for (int i = 1; i <= 3; ++i) {
            moved(1, DRAG_X, DRAG_Y + 100.0f * static_cast<float>(i));
            frames(1);
        }
        ended(1, DRAG_X, DRAG_Y + 300.0f);
    }
    // Opens the play options, then the timing popup over them.
    void openTiming() {
        tapPoint(selection()->getOptionButton()->convertToWorldSpace({0, 0}));
        wait(murex::OptionLayer::SLIDE_DURATION + 0.1);
        tapAt(300, -170);
        ASSERT_EQ(selecttest::childrenOfType<murex::TimingAdjustLayer>(selection()).size(), 1u);
    }
    void closeTiming() {
        wait(murex::TimingAdjustLayer::START_DELAY + 0.1);
        tapAt(400, 210);
        frames(2);
    }
};

TEST_F(MusicSelectWayOutTest, TheSongListPlaysItsPreviewOnceItIsShownAgain) {
    const struct {
        const char* name;
        int selectedCourse;  // 1: back from a course play, on the course list
        bool moveFirst;      // a new song, then the mode button at once
        int song;            // whose preview plays once the song list is back
    } cases[] = {
        {"back from a course play", 1, false, 1000},
        {"the mode button just after a new song", 0, true, 1010},
    };
    useMaster();
    previewsOnDisk();
    for (const auto& c : cases) {
        current()->setSelectedCourseId(c.selectedCourse);
        current()->setSelectedMusicId(0);
        MusicSelectScene* scene = enterSongSelection();
        ASSERT_EQ(scene->isMusicMode(), c.selectedCourse == 0) << c.name;
        wait(1.0);
        if (c.moveFirst) {
            dragBy(51);
            ASSERT_EQ(selectedSong(), 1010) << c.name;
            wait(0.1);
        }
        tapModeButton();
        if (c.moveFirst) {
            wait(1.0);  // on the course list
            ASSERT_FALSE(scene->isMusicMode()) << c.name;
            tapModeButton();
        }
        previewsPlayed();
        wait(1.0);
        ASSERT_TRUE(scene->isMusicMode()) << c.name;
        EXPECT_TRUE(previewPlaying()) << c.name;
        EXPECT_EQ(previewsPlayed(), std::vector<std::string>{previewPath(c.song)}) << c.name;
    }
}

TEST_F(MusicSelectWayOutTest, NoPreviewStartsOverTheMetronomeItStartsWhenThePopupCloses) {
    useMaster();
    server->setStallMilliseconds(800);
    server->setFault("Preview/preview_1000.ogg", nettest::Fault::STALL);
    enterSongSelection();
    wait(0.6);  // requested, the file on its way
    ASSERT_EQ(vexelLib::PreviewManager::getInstance()->getCurrentName(),
              "Preview/preview_1000.ogg");
    ASSERT_FALSE(previewPlaying());
    previewsPlayed();
    openTiming();
    // The download's success is handled on the main thread, where it records the digest.
    ASSERT_TRUE(pumpUntil(
        [] { return !murex::PrivateMusicHash::getInstance()->get(1000).preview_hash.empty(); }));
    wait(1.2);
    EXPECT_FALSE(previewPlaying());
    EXPECT_TRUE(previewsPlayed().empty());
    EXPECT_EQ(vexelLib::AudioManager::getInstance()->getCurrentBgmName(),
              murex::TimingAdjustLayer::TIMING_BGM);

    closeTiming();
    EXPECT_TRUE(previewPlaying());
    EXPECT_EQ(previewsPlayed(), std::vector<std::string>{previewPath(1000)});
}

TEST_F(MusicSelectWayOutTest, ClosingTheTimingPopupOnTheCourseListLeavesPreviewsFree) {
    useMaster();
    previewsOnDisk();
    current()->setSelectedCourseId(1);
    MusicSelectScene* scene = enterSongSelection();
    ASSERT_FALSE(scene->isMusicMode());
    openTiming();
    closeTiming();
    EXPECT_EQ(vexelLib::AudioManager::getInstance()->getCurrentBgmName(),
              murex::TimingAdjustLayer::MUSIC_SELECT_BGM);
    wait(murex::OptionLayer::SLIDE_DURATION + 0.1);
    tapAt(410, 210);  // the options' close button
    wait(murex::OptionLayer::SLIDE_DURATION + 0.1);
    previewsPlayed();
    tapModeButton();
    wait(1.0);
    ASSERT_TRUE(scene->isMusicMode());
    EXPECT_EQ(previewsPlayed(), std::vector<std::string>{previewPath(1000)});
}

TEST_F(MusicSelectWayOutTest, ADragOnAnEmptyListLeavesNoSpeedForTheSongsShownLater) {
    useMaster();
    murex::MasterMusicKeyword::getInstance()->search("no such song");
    enterSongSelection();
    ASSERT_TRUE(songs()->getShownEntries().empty());
    fling();
    wait(1.0);
    murex::MasterMusicKeyword::getInstance()->search("");
    tapSortToggle();  // re-filters: every song again, by title
    wait(0.4);
    ASSERT_EQ(songs()->getShownEntries().size(), 8u);
    wait(3.0);
    EXPECT_EQ(songs()->getSelectedIndex(), 0);
    EXPECT_EQ(selectedSong(), 1040) << "the first by title";
    EXPECT_NEAR(songs()->getPositionRatio(), 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(songs()->getVelocity(), 0.0f);
}

TEST_F(MusicSelectWayOutTest, TheCourseListShownAgreesWithTheCategoryCardShown) {
    const struct {
        const char* name;
        int selectedCourse;  // 1: back from a course play
    } cases[] = {
        {"back from a course play", 1},
        {"by the mode button", 0},
    };
    useMaster();
    for (const auto& c : cases) {
        current()->setCourseFilterCategoryType(7);  // a version no course has any more
        current()->setSelectedCourseId(c.selectedCourse);
        MusicSelectScene* scene = enterSongSelection();
        if (c.selectedCourse == 0) {
            tapModeButton();
            wait(0.5);
        }
        ASSERT_FALSE(scene->isMusicMode()) << c.name;
        EXPECT_EQ(centreCategory(), 1) << c.name;
        EXPECT_EQ(current()->getCourseFilterCategoryType(), 1) << c.name;
        EXPECT_EQ(shownIds(scene->getCourseList()), std::vector<int>{1}) << c.name;
        ASSERT_NE(scene->getCourseList()->getSelectedData(), nullptr) << c.name;
        EXPECT_EQ(scene->getCourseList()->getSelectedData()->getId(), 1) << c.name;
        EXPECT_FALSE(scene->getDecideButton()->isLocked()) << c.name;
        EXPECT_TRUE(scene->getInfoPanel()->isVisible()) << c.name;
    }
}

TEST_F(MusicSelectWayOutTest, AnOpenSpecialStageWithNoSongLeftEndsAndTheSongListShows) {
    useMaster();
    writePlayer(
        "INSERT INTO kvs VALUES('running_special_id',1),('special_point',3);"
        "INSERT INTO score(note_id,score,max_combo,miss_count,state,unlocked) "
        "VALUES(2000,0,0,0,0,1),(2010,0,0,0,0,1);");
    for (int visit = 1; visit <= 2; ++visit) {
        MusicSelectScene* scene = enterSongSelection();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getStageMode(), MusicSelectScene::Normal) << visit;
        EXPECT_TRUE(scene->isMusicMode()) << visit;
        EXPECT_NE(scene->getModeButton(), nullptr) << visit;
        EXPECT_TRUE(scene->getFilterButton()->isVisible()) << visit;
        const std::vector<int> shown = shownIds(songs());
        EXPECT_EQ(shown.size(), 10u) << "the catalogue and the two songs the stage gave";
        EXPECT_NE(std::find(shown.begin(), shown.end(), 2000), shown.end()) << visit;
        EXPECT_FALSE(scene->getDecideButton()->isLocked()) << visit;
        EXPECT_EQ(stored("running_special_id"), "2") << "the chain moved on";
        EXPECT_EQ(stored("special_point"), "0") << visit;
    }
}

}  // namespace
