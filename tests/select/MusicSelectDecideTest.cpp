/*
 * Plays the song selection screen by touch and checks what a decision leaves behind: the ids in
 * GlobalVariables, the rows of the player database, the sounds, the popups and the scene that
 * comes next. Each test prepares its data first, then calls enterSongSelection, because the stage,
 * the list and the selected chart follow from what is stored at that moment. Taps then go through
 * the fixture's helpers, with waits where a popup or a fade needs time. A second fixture covers
 * the filter popup and the course category carousel, whose settings narrow the lists shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/PrivateKVS.h"
#include "library/Button.h"
#include "library/ToggleButton.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/transitions/TransitionScene.h"
#include "play/scene/MusicPlayScene.h"
#include "select/list/MusicSelectCourseList.h"
#include "select/list/MusicSelectCourseListFixedItem.h"
#include "select/popups/MusicFilterLayer.h"
#include "select/popups/MusicSelectSecretUnlockConditionPopup.h"
#include "select/popups/MusicSelectUnlockPopup.h"
#include "select/widgets/MusicListCoin.h"
#include "select/widgets/MusicListInfo.h"
#include "shell/DownloadScene.h"
#include "tests/platform/TempDir.h"
#include "tests/select/SceneFixture.h"

using murex::MusicSelectScene;

namespace {

class MusicSelectDecideTest : public selecttest::SongSelectTest {
protected:
    // The scene after the fade has finished (the play scene runs its own frame rate, so
    // frames are counted until the transition is gone).
    engine::Scene* sceneAfterFade() {
        // The selection scene is no TransitionScene either, so it would pass the type test before
        // the fade has begun; asking for i >= 10 refuses any scene until the eleventh frame. The
        // 120 turns bound the wait.
        for (int i = 0; i < 120; ++i) {
            frames(1);
            engine::Scene* running = director->getRunningScene();
            if (running && !dynamic_cast<engine::TransitionScene*>(running) && i >= 10)
                return running;
        }
        // Reached when no scene qualified in 120 frames. The result may then still be a transition
        // or null, so a fade that hangs fails the caller's check instead of looping for ever.
        return director->getRunningScene();
    }
    // The DownloadScene is searched for under the running scene, not matched against the scene's
    // own type. A null scene gives false.
    static bool isDownloadScreen(engine::Scene* scene) {
        return scene && !selecttest::childrenOfType<murex::DownloadScene>(scene).empty();
    }
    // Returns the last match, or nullptr when there is none, so a test can also assert that a
    // popup is absent. It searches the scene running at the time of the call, so call it again
    // after each change instead of keeping the pointer.
    template <class T>
    T* popupOnScene() {
        auto found = selecttest::childrenOfType<T>(director->getRunningScene());
        return found.empty() ? nullptr : found.back();
    }
    // Song 1000's audio in the download folder, with the master naming its digest.
    void songAudioPresent() {
        // The folder has to exist before the copy. copy_file throws when its target is already
        // there, so this helper works once per writable folder.
        std::filesystem::create_directories(writablePath() + "Downloads");
        std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/SystemSound/Bgm/title.ogg",
                                   writablePath() + "Downloads/first_light.ogg");
        // The digest is taken from the copied file and not written as a constant, so the master
        // row matches whatever bytes title.ogg has. The helper calls useMaster itself and stands
        // in for the test's own call.
        const std::string digest =
            engine::AssetsManager::md5OfFile(writablePath() + "Downloads/first_light.ogg");
        useMaster("UPDATE music SET hash='" + digest + "' WHERE id=1000;");
    }
    murex::GlobalVariables* current() { return murex::GlobalVariables::getInstance(); }
};

TEST_F(MusicSelectDecideTest, DecidingGoesToTheDownloadScreenWhenTheAudioIsMissing) {
    useMaster();
    // Set before entering, because the panel opens on the stored index. Tapping chart 1 then moves
    // only the panel's index, and deciding is what must bring 1 back into GlobalVariables.
    current()->setSelectedLevelIndex(2);
    enterSongSelection();
    EXPECT_EQ(panel()->getLevelIndex(), 2) << "the player's last chart";
    tapLevel(1);
    EXPECT_EQ(panel()->getLevelIndex(), 1);
    tapDecide();
    EXPECT_EQ(current()->getSelectedCourseId(), 0);
    EXPECT_EQ(current()->getSelectedMusicId(), 1000);
    EXPECT_EQ(current()->getSelectedNoteId(), 1001);
    EXPECT_EQ(current()->getSelectedLevelIndex(), 1);
    EXPECT_FALSE(vexelLib::PreviewManager::getInstance()->isEnabled());
    EXPECT_TRUE(isDownloadScreen(sceneAfterFade()));
}

TEST_F(MusicSelectDecideTest, DecidingGoesToThePlaySceneWhenTheAudioIsCurrent) {
    songAudioPresent();
    enterSongSelection();
    tapDecide();
    engine::Scene* next = sceneAfterFade();
    EXPECT_NE(dynamic_cast<murex::MusicPlayScene*>(next), nullptr);
    EXPECT_FALSE(isDownloadScreen(next));
    // No chart was tapped, so the first one is decided; its id equals the song's, while slot 1 of
    // the same song is 1001.
    EXPECT_EQ(current()->getSelectedNoteId(), 1000);
}

TEST_F(MusicSelectDecideTest, ACoinChartIsUnlockedWithCoinsFromThePanel) {
    useMaster();
    writePlayer("INSERT INTO kvs VALUES('coin',1000);");
    enterSongSelection();
    wait(2.0);
    // The list is circular: one step back from song 1000 at its head lands on 1070 at its end.
    previousSong();  // 白い坂道: chart 2 costs 150
    ASSERT_EQ(selectedSong(), 1070);
    murex::MusicSelectDecideButton* decide = selection()->getDecideButton();
    // Called for its effect: it drains the sounds gathered so far, so the comparison below sees
    // only those of the tap on chart 2.
    sounds();
    tapLevel(2);
    EXPECT_EQ(panel()->getLevelIndex(), 2) << "a locked chart is selected first";
    EXPECT_EQ(sounds(), std::vector<std::string>{"level_up_se"});
    EXPECT_EQ(decide->getPrice(), 150);
    EXPECT_FALSE(decide->isLocked());
    EXPECT_EQ(popupOnScene<murex::MusicSelectUnlockPopup>(), nullptr);
    EXPECT_FALSE(panel()->getLevelButton(3)->isVisible()) << "charts after it stay hidden";

    // The first tap only selected the chart. A second tap on the chart already selected is what
    // asks to buy it.
    tapLevel(2);
    wait(0.6);
    ASSERT_NE(popupOnScene<murex::MusicSelectUnlockPopup>(), nullptr);
    // The button is hit by position, at (355, 200), so a change to the popup's layout has to be
    // followed here.
    tap(480 - 125, 270 - 70);  // YES
    EXPECT_EQ(stored("coin"), "850");
    // Read with SQL from the player's database, so the purchase must already be written at this
    // point and not just held in memory: 1000 - 150 leaves 850 coins, and the chart's row is
    // marked unlocked.
    EXPECT_EQ(cell(playerPath(), "SELECT unlocked FROM score WHERE note_id = 1072"), "1");
    EXPECT_FALSE(decide->isLocked());
    EXPECT_EQ(decide->getPrice(), 150) << "the price stays in the record";
    // The counter on screen is a value of its own beside the stored coins, so it gets two seconds
    // to arrive at 850.
    wait(2.0);
    EXPECT_EQ(selection()->getCoinCounter()->getShownCoins(), 850);
    EXPECT_TRUE(panel()->getLevelButton(3)->isVisible());
    wait(0.6);
    // The bought chart is still the selected one, so deciding needs no further tap on it: song
    // 1070, slot 2, gives chart 1072.
    tapDecide();
    EXPECT_EQ(current()->getSelectedNoteId(), 1072);
}

TEST_F(MusicSelectDecideTest, TooFewCoinsBuzzAndOpenNothing) {
    useMaster();
    // One coin below the price of 150, the largest amount that must still be refused.
    writePlayer("INSERT INTO kvs VALUES('coin',149);");
    enterSongSelection();
    previousSong();
    tapLevel(2);
    sounds();
    tapLevel(2);
    EXPECT_EQ(sounds(), std::vector<std::string>{"bubuu"});
    wait(0.6);
    EXPECT_EQ(popupOnScene<murex::MusicSelectUnlockPopup>(), nullptr);
    // Chart 2 is still selected and still locked, so the decide button must do nothing: no chart
    // id is stored and no coin is taken.
    tapDecide();
    EXPECT_EQ(current()->getSelectedNoteId(), 0) << "nothing decided";
    EXPECT_EQ(stored("coin"), "149");
}

TEST_F(MusicSelectDecideTest, ALockedRuleChartOffersItsConditions) {
    useMaster();
    enterSongSelection();
    nextSong();  // Glass Garden: chart 3 by its rule
    ASSERT_EQ(selectedSong(), 1010);
    // The first locked chart stays visible so that it can be tapped, and those after it are
    // hidden. With index 3 locked, button 4 must be out of sight.
    EXPECT_EQ(panel()->getFirstLockedIndex(), 3);
    EXPECT_FALSE(panel()->getLevelButton(4)->isVisible());
    tapLevel(3);
    EXPECT_TRUE(selection()->getDecideButton()->isSecret());
    sounds();
    // The refusal sounds the same as the one for too few coins, so the popup checked below is what
    // tells the two cases apart.
    tapLevel(3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"bubuu"});
    wait(0.6);
    ASSERT_NE(popupOnScene<murex::MusicSelectSecretUnlockConditionPopup>(), nullptr);
    EXPECT_EQ(current()->getSelectedNoteId(), 0);
}

TEST_F(MusicSelectDecideTest, TheSpecialStageListsItsLockedSongsAndDecidingStepsIt) {
    useMaster();
    // running_special_id makes the scene open in Special mode, so the rows must be there before
    // entering. The 3 points fall to 0 on deciding although every required point in the list reads
    // 0, so that drop is no chart price.
    writePlayer(
        "INSERT INTO kvs VALUES('running_special_id',1),('special_point',3);"
        "INSERT INTO score(note_id,score,max_combo,miss_count,state,unlocked) "
        "VALUES(2010,0,0,0,0,1);");
    MusicSelectScene* scene = enterSongSelection();
    EXPECT_EQ(scene->getStageMode(), MusicSelectScene::Special);
    std::vector<int> shown;
    for (const auto& entry : songs()->getShownEntries()) shown.push_back(entry->getId());
    EXPECT_EQ(shown, std::vector<int>{2000}) << "2010 is already unlocked";
    for (int price : songs()->getShownEntries().front()->getRequiredPointList())
        EXPECT_EQ(price, 0);
    // The two cases differ: the mode button does not exist in this stage and must be tested for
    // null, while the filter button and the sort toggle exist but are hidden.
    EXPECT_EQ(scene->getModeButton(), nullptr);
    EXPECT_FALSE(scene->getFilterButton()->isVisible());
    EXPECT_FALSE(scene->getSortToggle()->isVisible());
    tapDecide();
    EXPECT_EQ(current()->getSelectedMusicId(), 2000);
    EXPECT_EQ(cell(playerPath(), "SELECT unlocked FROM score WHERE note_id = 2000"), "1");
    EXPECT_EQ(stored("special_point"), "0");
    EXPECT_TRUE(isDownloadScreen(sceneAfterFade()));
}

TEST_F(MusicSelectDecideTest, SixTapsOnTheTriggerSongOpenTheHiddenSongStage) {
    // The keyword column holds title and artist in lower case, joined by a tab. The tab is written
    // as char(9) because an SQL string literal has no escape for it.
    useMaster(
        "INSERT INTO music(id,name,artist,file,level_1,note_id_1,require_point_1,hash,"
        "preview_hash,keyword) VALUES(67200,'Sixth Key','Kite Signal','sixth_key',5,67200,0,'',"
        "'','sixth key' || char(9) || 'kite signal');"
        "INSERT INTO note(id,data) "
        "VALUES(67200,'{\"info\":{\"dir\":\"\",\"bpm\":120},\"notes\":[]}');");
    // The score alone does not bring up the trigger: the next test gives song 1000 the same result
    // and expects the button to stay hidden.
    writePlayer(
        "INSERT INTO score(note_id,score,max_combo,miss_count,state,unlocked) "
        "VALUES(67200,900000,100,0,2,0);");
    enterSongSelection();
    previousSong();
    ASSERT_EQ(selectedSong(), 67200);
    vexelLib::Button* trigger = panel()->getHiddenTriggerButton();
    ASSERT_TRUE(trigger->isVisible());
    const engine::Vec2 head = onPanel(75, 34);
    for (int i = 0; i < 5; ++i) tapPoint(head);
    // The short pause must not discard the count: the single tap after it is still the sixth.
    wait(0.2);
    EXPECT_EQ(murex::UnknownUtils::getOpenedUnknownMusicId(), 0) << "five taps are not enough";
    tapPoint(head);
    EXPECT_EQ(murex::UnknownUtils::getOpenedUnknownMusicId(), 67300);
    // Kept only to tell the old scene from the new one. Once the scene has been replaced the
    // pointer may dangle, so it is compared and not followed.
    MusicSelectScene* before = selection();
    wait(1.5);
    EXPECT_EQ(selection(), before) << "the cut-in runs first";
    int frameCount = 0;
    // Steps one frame at a time, because selection() can be null while the scenes change. The
    // limit of 100 frames ends the wait if no new scene comes, and the null check below then stops
    // the test.
    while (frameCount < 100 && (!selection() || selection() == before)) {
        frames(1);
        ++frameCount;
    }
    // A change within the first ten frames after the 1.5 seconds would mean that the cut-in was
    // cut short.
    EXPECT_GT(frameCount, 10);
    MusicSelectScene* hidden = selection();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->getStageMode(), MusicSelectScene::Unknown);
    ASSERT_EQ(hidden->getMusicList()->getShownEntries().size(), 1u);
    EXPECT_EQ(selectedSong(), 67300);
    tapDecide();
    EXPECT_EQ(current()->getSelectedMusicId(), 67300);
    EXPECT_EQ(murex::UnknownUtils::getOpenedUnknownMusicId(), 0) << "deciding closes it";
    EXPECT_EQ(cell(playerPath(), "SELECT unlocked FROM score WHERE note_id = 67300"), "1");
}

TEST_F(MusicSelectDecideTest, TheTriggerIsAbsentOnOtherSongs) {
    useMaster();
    writePlayer(
        "INSERT INTO score(note_id,score,max_combo,miss_count,state,unlocked) "
        "VALUES(1000,900000,100,0,2,0);");
    enterSongSelection();
    EXPECT_FALSE(panel()->getHiddenTriggerButton()->isVisible());
}

TEST_F(MusicSelectDecideTest, TheCourseModeShowsTheCoursesAndDecidingStartsTheFirstSong) {
    useMaster();
    // Category 1 leaves a single course in the list, which is why the size and the id can be
    // checked exactly below.
    current()->setCourseFilterCategoryType(1);
    MusicSelectScene* scene = enterSongSelection();
    ASSERT_NE(scene->getModeButton(), nullptr);
    tapPoint(scene->getModeButton()->convertToWorldSpace({0, 0}));
    wait(0.5);
    EXPECT_FALSE(scene->isMusicMode());
    EXPECT_FALSE(songs()->isVisible());
    murex::MusicSelectCourseList* courses = scene->getCourseList();
    EXPECT_TRUE(courses->isVisible());
    EXPECT_TRUE(scene->getCourseTitle()->isVisible());
    EXPECT_FALSE(scene->getStageTitle()->isVisible());
    ASSERT_EQ(courses->getShownEntries().size(), 1u);
    EXPECT_EQ(courses->getSelectedData()->getId(), 1);
    EXPECT_EQ(vexelLib::AudioManager::getInstance()->getCurrentBgmName(),
              murex::MusicSelectCourseListFixedItem::SELECT_BGM);
    tapDecide();
    EXPECT_EQ(current()->getSelectedCourseId(), 1);
    EXPECT_EQ(current()->getSelectedMusicId(), 1000);
    EXPECT_EQ(current()->getSelectedNoteId(), 1000);
    EXPECT_EQ(current()->getSelectedLevelIndex(), 0);
    // A course decision takes the same way as a song: no audio was put in the download folder, so
    // the first song leads to the download screen.
    EXPECT_TRUE(isDownloadScreen(sceneAfterFade()));
}

TEST_F(MusicSelectDecideTest,
       ReturningFromACoursePlayOpensTheCourseListAndALockedCourseShowsItsConditions) {
    useMaster();
    // A course id other than 0 on entry means the player comes back from a course, so the screen
    // opens on the course list with that course selected.
    current()->setSelectedCourseId(3);
    MusicSelectScene* scene = enterSongSelection();
    EXPECT_FALSE(scene->isMusicMode());
    murex::MusicSelectCourseList* courses = scene->getCourseList();
    ASSERT_NE(courses->getSelectedData(), nullptr);
    EXPECT_EQ(courses->getSelectedData()->getId(), 3);
    EXPECT_TRUE(scene->getDecideButton()->isSecret());
    // Read after entering, since opening the screen may itself set the selection. The comparison
    // below then measures the decide tap alone.
    const int song = current()->getSelectedMusicId();
    const int chart = current()->getSelectedNoteId();
    tapDecide();
    wait(0.6);
    EXPECT_NE(popupOnScene<murex::MusicSelectSecretUnlockConditionPopup>(), nullptr);
    EXPECT_EQ(current()->getSelectedMusicId(), song) << "the selection is unchanged";
    EXPECT_EQ(current()->getSelectedNoteId(), chart);
    EXPECT_EQ(current()->getSelectedCourseId(), 3);
    EXPECT_EQ(selection(), scene) << "still on song selection";
}

}  // namespace

namespace {

// The filter's choices are reset through a static call and can outlast a scene. They are cleared
// before and after each test, so the chaos filter set here cannot thin out the list of a test run
// later in the same process.
class MusicSelectFilterAndCategoryTest : public selecttest::SongSelectTest {
protected:
    void SetUp() override {
        SongSelectTest::SetUp();
        murex::MusicFilterLayer::resetForTest();
    }
    void TearDown() override {
        SongSelectTest::TearDown();
        murex::MusicFilterLayer::resetForTest();
    }
    // A node's position is given in its parent's coordinates, so the parent converts it. The node
    // must therefore have a parent.
    void tapNode(engine::Node* node) {
        tapPoint(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
    murex::GlobalVariables* current() { return murex::GlobalVariables::getInstance(); }
    // Keeps the order of the list, so comparing the result checks the order as well as the
    // content.
    std::vector<int> shownIds(murex::MusicSelectList* list) {
        std::vector<int> ids;
        for (const auto& entry : list->getShownEntries()) ids.push_back(entry->getId());
        return ids;
    }
};

TEST_F(MusicSelectFilterAndCategoryTest,
       TheFilterPopupOpensFromItsButtonAndClosingRefiltersTheList) {
    useMaster();
    MusicSelectScene* scene = enterSongSelection();
    // The popup is already there, hidden, when the screen opens, so one pointer serves before,
    // during and after its showing.
    auto* filter = dynamic_cast<murex::MusicFilterLayer*>(scene->getFilterPopup());
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(filter->isVisible());
    tapNode(scene->getFilterButton());
    wait(0.6);
    ASSERT_TRUE(filter->isVisible());
    tapNode(filter->getToggle(3));  // chaos songs only
    tapNode(filter->getCloseButton());
    wait(0.6);
    EXPECT_FALSE(filter->isVisible());
    EXPECT_EQ(shownIds(songs()), std::vector<int>{1040});
    // Song 1000 was selected and has been filtered out, so the selection has to move to a song
    // that remains.
    EXPECT_EQ(selectedSong(), 1040);
    EXPECT_TRUE(panel()->isChaosMode());
    // Each touch guard raised while the popup opened and closed must be released again; one left
    // over would keep blocking input.
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);
}

TEST_F(MusicSelectFilterAndCategoryTest, ACategoryChosenOnTheCarouselRefiltersTheCourseList) {
    useMaster();
    // Any stored course opens the course list, but the category decides what it holds: course 2 is
    // stored, yet the list opens on version 3 with course 3 alone.
    current()->setSelectedCourseId(2);
    MusicSelectScene* scene = enterSongSelection();
    engine::Node* carousel = scene->getCourseCategorySelect();
    ASSERT_NE(carousel, nullptr);
    EXPECT_TRUE(carousel->isVisible());
    murex::MusicSelectCourseList* courses = scene->getCourseList();
    EXPECT_EQ(shownIds(courses), std::vector<int>{3}) << "the newest version first";
    // Measured once and used for both arrows, which lie 115 units to either side of this point.
    const engine::Vec2 centre = carousel->convertToWorldSpace({0, 0});
    tap(centre.x + 115, centre.y);  // right arrow: from version 3 round to 1
    wait(1.0);
    EXPECT_EQ(current()->getCourseFilterCategoryType(), 1);
    EXPECT_EQ(shownIds(courses), std::vector<int>{1});
    EXPECT_EQ(courses->getSelectedData()->getId(), 1);
    tap(centre.x - 115, centre.y);  // left arrow: back to 3
    wait(1.0);
    EXPECT_EQ(shownIds(courses), std::vector<int>{3});

    // In the song list the carousel is out of sight and changes nothing.
    tapPoint(scene->getModeButton()->convertToWorldSpace({0, 0}));
    wait(0.5);
    EXPECT_FALSE(carousel->isVisible());
    EXPECT_TRUE(scene->getFilterButton()->isVisible());
}

}  // namespace
