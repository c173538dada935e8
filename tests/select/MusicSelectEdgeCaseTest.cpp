/*
 * Takes the song selection screen to the limits of its data, such as lists emptied by a search, a
 * master without courses, an empty artist and a hidden song, and also checks the ad request, the
 * chaos buttons and the scroll bar. After each step the list, the info panel, the scroll bar and
 * the decide button must agree on one selection, or on there being none. The keyword search, the
 * stored course and the ad flags live outside the scene, so a test sets them before it enters or
 * before the tap that makes the list read them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/MasterMusicKeyword.h"
#include "data/tables/PrivateKVS.h"
#include "library/AdmobManager.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "select/list/MusicSelectCourseList.h"
#include "select/popups/NewsPopup.h"
#include "select/popups/OptionLayer.h"
#include "select/widgets/MusicListInfo.h"
#include "tests/select/SceneFixture.h"

using murex::MusicSelectScene;

namespace {

class MusicSelectEdgeCaseTest : public selecttest::SongSelectTest {
protected:
    template <class T>
    T* onScene() {
        auto found = selecttest::childrenOfType<T>(director->getRunningScene());
        return found.empty() ? nullptr : found.back();
    }
    // Drags in three equal steps with a frame after each, so the list sees movement over time and
    // not one leap: a dy of 300 gives offsets of 100, 200 and 300. The release comes at the last
    // offset.
    void fling(float dy) {
        began(1, DRAG_X, DRAG_Y);
        for (int i = 1; i <= 3; ++i) {
            moved(1, DRAG_X, DRAG_Y + dy * static_cast<float>(i) / 3);
            frames(1);
        }
        ended(1, DRAG_X, DRAG_Y + dy);
    }
};

TEST_F(MusicSelectEdgeCaseTest, AFilterThatKeepsNoSongLeavesAnEmptyUsableScreen) {
    useMaster();
    // Searching before the screen opens makes the very first list empty. The next test covers the
    // other case, a list that becomes empty while it is on show.
    murex::MasterMusicKeyword::getInstance()->search("no such song");
    MusicSelectScene* scene = enterSongSelection();
    EXPECT_TRUE(songs()->getShownEntries().empty());
    // With no entry the selected data is null, so each part that shows a song needs a state
    // without one: the centre row and the panel hide, and the decide button locks.
    EXPECT_EQ(songs()->getSelectedData(), nullptr);
    EXPECT_FALSE(songs()->getFixedItem()->isVisible());
    EXPECT_FALSE(scene->getInfoPanel()->isVisible());
    EXPECT_TRUE(scene->getDecideButton()->isLocked());
    // The range normally ends at (count - 1) / count. Without entries that would divide by zero,
    // so both the range and the position ratio must come out as plain 0.
    EXPECT_FLOAT_EQ(scene->getScrollBar()->getMaxValue(), 0.0f);
    EXPECT_FALSE(scene->getScrollBar()->isVisible());
    EXPECT_FLOAT_EQ(songs()->getPositionRatio(), 0.0f);

    // Scrolling and deciding must both be harmless on an empty list: no row is built, no preview
    // starts and the scene stays the same.
    fling(300);
    wait(1.0);
    tapDecide();
    EXPECT_TRUE(previewsPlayed().empty());
    EXPECT_EQ(vexelLib::PreviewManager::getInstance()->getCurrentName(), "");
    EXPECT_EQ(selection(), scene) << "nothing to decide";
    EXPECT_TRUE(songs()->getUpperRows().empty());

    // The rest of the screen still works: the options open, the sort still sorts.
    tapPoint(scene->getOptionButton()->convertToWorldSpace({0, 0}));
    wait(0.6);
    EXPECT_NE(onScene<murex::OptionLayer>(), nullptr);
}

TEST_F(MusicSelectEdgeCaseTest, AFilterEmptyingTheShownListStopsThePreviewAndEmptiesTheBar) {
    useMaster(
        // Three more songs: eleven entries show the bar.
        "INSERT INTO music(id,name,artist,file,level_1,note_id_1,require_point_1,hash,"
        "preview_hash,keyword) VALUES"
        "(3000,'Extra A','X','a',1,3000,0,'','','extra a' || char(9) || 'x'),"
        "(3010,'Extra B','X','b',1,3010,0,'','','extra b' || char(9) || 'x'),"
        "(3020,'Extra C','X','c',1,3020,0,'','','extra c' || char(9) || 'x');");
    MusicSelectScene* scene = enterSongSelection();
    ASSERT_EQ(songs()->getShownEntries().size(), 11u);
    EXPECT_TRUE(scene->getScrollBar()->isVisible());
    // The eight songs of the base data and the three added make 11 entries. The last has index 10,
    // so the range ends at 10/11, about 0.909.
    EXPECT_FLOAT_EQ(scene->getScrollBar()->getMaxValue(), 10.0f / 11.0f);
    // The preview has to be playing first; otherwise the later check that it has stopped would
    // pass without showing anything.
    ASSERT_TRUE(
        pumpUntil([] { return vexelLib::AudioManager::getInstance()->isPlayingPreview(); }));

    // The search changes under the open screen, and the tap on the sort toggle then has the list
    // built again, now without a match.
    murex::MasterMusicKeyword::getInstance()->search("no such song");
    sounds();
    tapPoint(scene->getSortToggle()->convertToWorldSpace({0, 0}));
    wait(0.5);
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSortType(), murex::SortType::Music);
    EXPECT_TRUE(songs()->getShownEntries().empty());
    EXPECT_FALSE(vexelLib::AudioManager::getInstance()->isPlayingPreview());
    EXPECT_FLOAT_EQ(scene->getScrollBar()->getMaxValue(), 0.0f);
    EXPECT_FALSE(scene->getScrollBar()->isVisible());
    EXPECT_TRUE(scene->getDecideButton()->isLocked());
    EXPECT_FALSE(scene->getInfoPanel()->isVisible());
    fling(-300);
    wait(1.0);
    EXPECT_TRUE(songs()->getUpperRows().empty());
}

TEST_F(MusicSelectEdgeCaseTest, SortingKeepsTheSelectedSongAtItsNewPlace) {
    useMaster();
    enterSongSelection();
    nextSong();
    nextSong();
    ASSERT_EQ(selectedSong(), 1020);
    MusicSelectScene* scene = selection();
    tapPoint(scene->getSortToggle()->convertToWorldSpace({0, 0}));  // by title
    wait(0.5);
    EXPECT_EQ(selectedSong(), 1020);
    std::vector<int> order;
    for (const auto& entry : songs()->getShownEntries()) order.push_back(entry->getId());
    // By title, song 1020 moves from index 2 to index 5. Its neighbours change, but the selection
    // follows the song and not the index it had.
    EXPECT_EQ(order, (std::vector<int>{1040, 1000, 1010, 1060, 1030, 1020, 1050, 1070}));
    EXPECT_EQ(songs()->getSelectedIndex(), 5);
    EXPECT_EQ(panelTitle(), "Midnight Relay (Long)");
    // The last of the upper rows is the one directly above the selected row, here index 4, song
    // 1030.
    EXPECT_EQ(songs()->getUpperRows().back()->getLabel()->getString(), "Kaleidoscope Drive");
}

TEST_F(MusicSelectEdgeCaseTest, ASongWithAnEmptyArtistShowsItsOwnTitleAndNoArtist) {
    useMaster("UPDATE music SET artist='' WHERE id=1010;");
    enterSongSelection();
    // Shows that the label holds the first song's artist before the move. The empty text expected
    // afterwards then proves that the label was cleared and not left as it was.
    EXPECT_EQ(panel()->getSubTitleLabel()->getString(), "Tessa Note");
    nextSong();
    ASSERT_EQ(selectedSong(), 1010);
    EXPECT_EQ(panelTitle(), "Glass Garden");
    EXPECT_EQ(panel()->getTitleHeadLabel()->getString(), "G");
    EXPECT_EQ(panel()->getSubTitleLabel()->getString(), "");
}

TEST_F(MusicSelectEdgeCaseTest, TheUnlockNoticeNamesChaosChartsWithinTheDifficultyTable) {
    // A printf template with two gaps, the id of the unlock rule and the chart it opens. Both
    // rules look at song 1000, and the score row written further down fulfils them.
    const char* rule =
        "INSERT INTO unlock(id,note_id,music_range,music_param1,note_range,note_param1,"
        "note_param2,status_type,status_param1,count,text,text_en,type,invisible,required_id) "
        "VALUES(%d,%d,1,'1000',1,0,0,3,2,1,'x','x',0,0,0);";
    // snprintf cuts off at 511 characters, and a cut rule would be broken SQL. The text is a
    // little over 200 characters long, so both rules fit.
    char first[512], second[512];
    std::snprintf(first, sizeof first, rule, 80, 1041);
    std::snprintf(second, sizeof second, rule, 81, 1042);
    // The first literal is wrapped in std::string because + cannot join a literal and a char
    // array. The update gives chaos song 1040 a third chart, 1042, in slot 2.
    useMaster(
        std::string("UPDATE music SET level_3=13, note_id_3=1042 WHERE id=1040;"
                    "INSERT INTO note(id,data) VALUES(1042,'{\"info\":{\"dir\":\"\",\"bpm\":120},"
                    "\"notes\":[]}');") +
        first + second);
    writePlayer(
        "INSERT INTO score(note_id,score,max_combo,miss_count,state,unlocked) "
        "VALUES(1000,900000,100,0,2,0);");
    MusicSelectScene* scene = enterSongSelection();
    auto* notice = onScene<murex::SecretNotificationPopup>();
    ASSERT_NE(notice, nullptr);
    // Chart index 2 of a chaos song lies beyond the seven names: the title alone.
    EXPECT_EQ(notice->messageLabel->getString(), "Chaos Engine\nUnlocked");
    // Two charts were unlocked: one notice is on show and one waits, so the count leaves out the
    // shown one. Chart 1042 of rule 81 comes first, and chart 1041 of rule 80 follows after the
    // tap.
    EXPECT_EQ(notice->getQueuedCount(), 1u);
    wait(0.6);
    tap(480, 270);
    wait(1.2);
    // Looked up again, because the first popup may be gone once the next notice is on show.
    notice = onScene<murex::SecretNotificationPopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->messageLabel->getString(), "Chaos Engine CHAOS+\nUnlocked");
    EXPECT_EQ(selection(), scene);
}

TEST_F(MusicSelectEdgeCaseTest, NoCourseAtAllOpensOnTheSongListEvenAfterACoursePlay) {
    useMaster("DELETE FROM course;");
    // A stored course would normally open the course list. With no course in the master the screen
    // must fall back to the songs and set the stored id back to 0.
    murex::GlobalVariables::getInstance()->setSelectedCourseId(2);
    MusicSelectScene* scene = enterSongSelection();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isMusicMode()) << "no course list to come back to";
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSelectedCourseId(), 0);
    // The mode button is not created when there is nothing to switch to, so code using it has to
    // allow for null. The course list does exist, empty and hidden.
    EXPECT_EQ(scene->getModeButton(), nullptr);
    EXPECT_TRUE(scene->getCourseList()->getShownEntries().empty());
    EXPECT_FALSE(scene->getCourseList()->isVisible());
    EXPECT_EQ(songs()->getShownEntries().size(), 8u);
    EXPECT_TRUE(songs()->isVisible());
    EXPECT_TRUE(scene->getFilterButton()->isVisible());
    EXPECT_FALSE(scene->getDecideButton()->isLocked());
    EXPECT_TRUE(scene->getInfoPanel()->isVisible());
    nextSong();
    EXPECT_EQ(selectedSong(), 1010) << "the songs scroll";
    tapDecide();
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getSelectedMusicId(), 1010)
        << "and one can be decided";
}

TEST_F(MusicSelectEdgeCaseTest, AHiddenSongWhoseFirstChartIsLockedPlaysNoPreview) {
    // The song gets a valid preview digest, and its file is put on the server below, so the locked
    // first chart is the only thing left to hold the preview back. No score is written, so the
    // rule on song 1000 stays unmet.
    useMaster(
        "UPDATE music SET preview_hash='" + md5("srv/Preview/preview_1000.ogg") +
        "' WHERE id=1060;"
        "INSERT INTO unlock(id,note_id,music_range,music_param1,note_range,note_param1,"
        "note_param2,status_type,status_param1,count,text,text_en,type,invisible,required_id) "
        "VALUES(90,1060,1,'1000',1,0,0,3,5,1,'x','x',0,0,0);");
    std::filesystem::copy_file(temp.str() + "srv/Preview/preview_1000.ogg",
                               temp.str() + "srv/Preview/preview_1060.ogg");
    enterSongSelection();
    // Two steps back from the head of the circular list: 1000 to 1070, then 1060.
    previousSong();
    previousSong();
    ASSERT_EQ(selectedSong(), 1060);
    EXPECT_EQ(panelTitle(), "???????");
    EXPECT_EQ(panel()->getSubTitleLabel()->getString(), "????");
    // The song's row may be among the upper or the lower rows, so both are searched. The flag
    // starts as false, so the test also fails when no row shows the song.
    bool rowHidden = false;
    for (const auto* rows : {&songs()->getUpperRows(), &songs()->getLowerRows()})
        for (const murex::MusicSelectListItem* row : *rows)
            if (row->getData()->getId() == 1060)
                rowHidden = row->getLabel()->getString() == "???????";
    EXPECT_TRUE(rowHidden);
    // Drains the previews of the songs passed on the way, so that only a preview started from here
    // on would count.
    previewsPlayed();
    wait(2.0);
    frames(20);
    EXPECT_EQ(vexelLib::PreviewManager::getInstance()->getCurrentName(), "");
    EXPECT_TRUE(previewsPlayed().empty());
    // Checks one step earlier than playback: the preview must not even be asked for, so a download
    // that has not yet been played would be noticed too.
    EXPECT_EQ(server->requests("Preview/preview_1060.ogg"), 0);
    // Tapping a chart of it again does not start one either.
    tapLevel(0);
    wait(1.0);
    EXPECT_EQ(vexelLib::PreviewManager::getInstance()->getCurrentName(), "");
}

}  // namespace

namespace {

class MusicSelectAdTest : public selecttest::SongSelectTest {};

TEST_F(MusicSelectAdTest, TheReviewRequestGoesFirstAndAnAdvertisementShowsOnlyWhenReady) {
    // Each case enters with an ad count of 5, and only an ad really shown brings it to 0. An ad
    // that is not loaded starts loading and its request is dropped. When both are asked for, the
    // review goes first and isShowAd stays true, so the ad is put off and not lost.
    const struct {
        const char* name;
        bool showAd, showQuestionnaire, adReady;
        std::vector<std::string> hostEvents;
        bool adStillPending;
        int adCountAfter;
    } cases[] = {
        {"nothing asked", false, false, true, {}, false, 5},
        {"an ad that is not loaded yet", true, false, false, {"interstitial loaded"}, false, 5},
        {"an ad that is ready", true, false, true, {"interstitial shown and closed"}, false, 0},
        {"both: the review, the ad waits", true, true, true, {"review requested"}, true, 5},
    };
    useMaster();
    for (const auto& c : cases) {
        vexelLib::AdmobManager* ads = vexelLib::AdmobManager::getInstance();
        // The manager is a singleton and carries its state from case to case, so each case first
        // brings the ad to the readiness it needs; showing a loaded ad uses it up. This has to
        // come before the events are counted, or these calls would appear among the expected ones.
        if (c.adReady && !ads->isAvailableInterstitial()) ads->loadInterstitial();
        if (!c.adReady && ads->isAvailableInterstitial()) ads->showInterstitial();
        // addAdCount adds to what is there, so without the reset the 5 left by one case would run
        // into the next.
        murex::UserData::getInstance()->resetAdCount();
        murex::UserData::getInstance()->addAdCount(5, 10);
        // The event list keeps growing over the cases; this marks where the current case begins.
        const size_t seen = java->events().size();
        // The flags are static and are read when the scene opens, so they must be set before
        // enterSongSelection.
        MusicSelectScene::isShowAd = c.showAd;
        MusicSelectScene::isShowQuestionnaire = c.showQuestionnaire;
        enterSongSelection();
        std::vector<std::string> events;
        const std::vector<std::string> all = java->events();
        // rfind with position 0 can match only at the start of the text, so this drops the entries
        // beginning with "log " and keeps the rest in order.
        for (size_t i = seen; i < all.size(); ++i)
            if (all[i].rfind("log ", 0) != 0) events.push_back(all[i]);
        EXPECT_EQ(events, c.hostEvents) << c.name;
        EXPECT_EQ(MusicSelectScene::isShowAd, c.adStillPending) << c.name;
        EXPECT_FALSE(MusicSelectScene::isShowQuestionnaire) << c.name;
        EXPECT_EQ(murex::UserData::getInstance()->getAdCount(), c.adCountAfter) << c.name;
        if (c.showQuestionnaire) {
            EXPECT_TRUE(murex::PrivateKVS::getInstance()->getShowQuestionnaire()) << c.name;
        }
    }
}

}  // namespace

namespace {

class MusicSelectPanelTest : public selecttest::SongSelectTest {};

TEST_F(MusicSelectPanelTest, AChaosSongSwapsInItsOwnButtonsAndANormalSongGetsItsOwnBack) {
    useMaster();
    enterSongSelection();
    tapLevel(1);
    // The pointers are kept to show later that the normal song gets the same button objects back,
    // not new ones that look alike.
    murex::MusicListLevelButton* normal0 = panel()->getLevelButton(0);
    murex::MusicListLevelButton* normal1 = panel()->getLevelButton(1);
    for (int i = 0; i < 4; ++i) nextSong();
    ASSERT_EQ(selectedSong(), 1040);
    EXPECT_TRUE(panel()->isChaosMode());
    // The same index now gives another button. The choice is held as a slot number, so slot 1
    // stays chosen through the swap to chaos and back.
    murex::MusicListLevelButton* chaos1 = panel()->getLevelButton(1);
    EXPECT_NE(chaos1, normal1);
    EXPECT_FALSE(normal0->isVisible());
    EXPECT_FALSE(normal1->isVisible());
    EXPECT_TRUE(chaos1->isVisible());
    EXPECT_TRUE(chaos1->getToggleValue()) << "the chosen slot stays chosen";
    EXPECT_FALSE(panel()->getLevelButton(2)->isVisible()) << "two charts";
    EXPECT_EQ(panel()->getTitleHeadLabel()->getColorType(),
              vexelLib::CustomLabel::ColorType::Pickup)
        << "a pickup chaos song takes the pickup colour";
    nextSong();
    ASSERT_EQ(selectedSong(), 1050);
    EXPECT_FALSE(panel()->isChaosMode());
    EXPECT_EQ(panel()->getLevelButton(0), normal0);
    EXPECT_EQ(panel()->getLevelButton(1), normal1);
    EXPECT_TRUE(normal1->isVisible());
    EXPECT_TRUE(normal1->getToggleValue());
    EXPECT_FALSE(normal0->getToggleValue());
    EXPECT_FALSE(chaos1->isVisible());
    EXPECT_EQ(panel()->getLevelIndex(), 1);
    EXPECT_TRUE(panel()->getAprilFoolLabel()->isVisible()) << "Paper Moon";
    EXPECT_EQ(panel()->getSubTitleLabel()->getSubLabel() != nullptr, true)
        << "its artist's scale from the song's options";
}

}  // namespace

namespace {

class MusicSelectScrollBarTest : public selecttest::SongSelectTest {};

TEST_F(MusicSelectScrollBarTest, DraggingTheKnobJumpsTheListInOneFrame) {
    useMaster(
        "INSERT INTO music(id,name,artist,file,level_1,note_id_1,require_point_1,hash,"
        "preview_hash,keyword) VALUES"
        "(3000,'Extra A','X','a',1,3000,0,'','','extra a' || char(9) || 'x'),"
        "(3010,'Extra B','X','b',1,3010,0,'','','extra b' || char(9) || 'x'),"
        "(3020,'Extra C','X','c',1,3020,0,'','','extra c' || char(9) || 'x');");
    MusicSelectScene* scene = enterSongSelection();
    vexelLib::ScrollBar* bar = scene->getScrollBar();
    ASSERT_TRUE(bar->isVisible());
    frames(2);
    vexelLib::Button* knob = bar->getKnob();
    const engine::Vec2 from = knob->getParent()->convertToWorldSpace(knob->getPosition());
    // The end of the track is converted to screen coordinates, because touches are sent in those
    // and the bar gives its knob limits in its own.
    const engine::Vec2 bottom = bar->convertToWorldSpace({0, bar->getKnobBottomY()});
    began(1, from.x, from.y);
    moved(1, from.x, bottom.y);
    // The bar takes its new value from the touch at once, before any frame has run. The list needs
    // the two frames that follow.
    EXPECT_FLOAT_EQ(bar->getValue(), 10.0f / 11.0f);
    frames(1);  // the jump
    frames(1);  // the selection follows the rows
    // 10/11 of 11 entries is index 10, the last one, which is the added song 3020.
    EXPECT_EQ(songs()->getSelectedIndex(), 10);
    EXPECT_EQ(selectedSong(), 3020);
    EXPECT_NEAR(songs()->getPositionRatio(), 10.0f / 11.0f, 1e-4);
    // Halfway up the track: entry 5 (10/11 x 0.5 = 5/11).
    const engine::Vec2 middle =
        bar->convertToWorldSpace({0, (bar->getKnobBottomY() + bar->getKnobTopY()) / 2});
    // The touch has not been lifted, so this continues the same drag and has to work in the upward
    // direction as well.
    moved(1, from.x, middle.y);
    frames(2);
    ended(1, from.x, middle.y);
    EXPECT_EQ(songs()->getSelectedIndex(), 5);
    // The ids rise by 10 from 1000 at index 0, so index 5 is song 1050.
    EXPECT_EQ(selectedSong(), 1050);
    // Time for any movement left after the release: the list must neither glide on nor settle on a
    // neighbouring entry.
    wait(1.0);
    EXPECT_EQ(songs()->getSelectedIndex(), 5) << "it rests where the jump put it";
    EXPECT_NEAR(bar->getValue(), 5.0f / 11.0f, 1e-4);
}

}  // namespace
