#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/tables/PrivateKVS.h"
#include "library/Button.h"
#include "select/list/MusicSelectCourseList.h"
#include "select/popups/NewsPopup.h"
#include "select/widgets/MusicListCoin.h"
#include "select/widgets/MusicListInfo.h"
#include "tests/select/SceneFixture.h"

using murex::MusicSelectScene;

namespace {

class MusicSelectSceneTest : public selecttest::SongSelectTest {
protected:
    template <class T>
    static int countOnScene(engine::Node* scene) {
        return static_cast<int>(selecttest::childrenOfType<T>(scene).size());
    }
};

// The demo catalogue as the normal stage lists it: the special-stage songs and hidden songs
// are left out until unlocked.
const std::vector<int> CATALOGUE = {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070};

TEST_F(MusicSelectSceneTest, EnteringShowsTheCatalogueThePanelAndTheCoins) {
    useMaster();
    writePlayer("INSERT INTO kvs VALUES('coin',1234);");
    MusicSelectScene* scene = enterSongSelection();
    ASSERT_NE(scene, nullptr);
    std::vector<int> shown;
    for (const auto& entry : songs()->getShownEntries()) shown.push_back(entry->getId());
    EXPECT_EQ(shown, CATALOGUE);
    EXPECT_EQ(selectedSong(), 1000);
    EXPECT_EQ(panelTitle(), "First Light");
    EXPECT_EQ(panel()->getSubTitleLabel()->getString(), "Tessa Note");
    EXPECT_TRUE(songs()->isVisible());
    EXPECT_FALSE(scene->getCourseList()->isVisible());
    EXPECT_TRUE(scene->getInfoPanel()->isVisible());
    EXPECT_FALSE(scene->getDecideButton()->isLocked());
    // Chart 1004 is hidden by its rule: four buttons.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(panel()->getLevelButton(slot)->isVisible(), slot < 4) << slot;
    EXPECT_FALSE(scene->getScrollBar()->isVisible()) << "eight songs need no bar";
    wait(2.0);
    EXPECT_EQ(scene->getCoinCounter()->getShownCoins(), 1234);

    // Rows fill the area above and below the panel, wrapping round the catalogue.
    const auto& upper = songs()->getUpperRows();
    const auto& lower = songs()->getLowerRows();
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    EXPECT_EQ(upper.back()->getIndex(), 7);
    EXPECT_EQ(upper.back()->getLabel()->getString(), "白い坂道");
    EXPECT_EQ(lower.front()->getIndex(), 1);
    EXPECT_EQ(lower.front()->getLabel()->getString(), "Glass Garden");
}

TEST_F(MusicSelectSceneTest, NewsShowsOnTheFirstVisitOnly) {
    useMaster();
    murex::UserData::getInstance()->setReadNotificationId(0);
    MusicSelectScene* first = enterSongSelection();
    EXPECT_EQ(countOnScene<murex::NewsPopup>(first), 1);
    EXPECT_EQ(murex::UserData::getInstance()->getReadNotificationId(), 30);
    MusicSelectScene* second = enterSongSelection();
    EXPECT_EQ(countOnScene<murex::NewsPopup>(second), 0);
}

TEST_F(MusicSelectSceneTest, RowsAreRecycledWhileScrolling) {
    useMaster();
    enterSongSelection();
    frames(2);
    // At rest four rows fill each side of the panel.
    EXPECT_EQ(songs()->getCreatedRowCount(), 8);
    auto fling = [&](float dy) {
        began(1, DRAG_X, DRAG_Y);
        for (int i = 1; i <= 3; ++i) {
            moved(1, DRAG_X, DRAG_Y + dy * static_cast<float>(i) / 3);
            frames(1);
        }
        ended(1, DRAG_X, DRAG_Y + dy);
        wait(3.0);
    };
    // Moving, a part row shows at each end: two more rows, once.
    fling(120);
    const int made = songs()->getCreatedRowCount();
    EXPECT_EQ(made, 10);
    // Fling through the catalogue several times over, both ways.
    for (float dy : {400.0f, -400.0f, 900.0f, -900.0f}) fling(dy);
    EXPECT_EQ(songs()->getCreatedRowCount(), made) << "no row made after the first screen";
    const size_t onScreen = songs()->getUpperRows().size() + songs()->getLowerRows().size();
    EXPECT_EQ(onScreen + songs()->getRowPool().size(), static_cast<size_t>(made));
}

TEST_F(MusicSelectSceneTest, TouchScriptsEndAtTheIndexAndPositionOfTheArithmetic) {
    useMaster();
    struct Move {
        float dy;
        int framesAfter;
    };
    const struct {
        const char* name;
        std::vector<Move> moves;  // relative to the previous point; then released
        int index;
        float ratio;  // index / 8 once at rest
    } cases[] = {
        // Three moves of 17 and three still ones: the rows move exactly one row up.
        {"slow drag of one row", {{17, 1}, {17, 1}, {17, 1}, {0, 1}, {0, 1}, {0, 1}}, 1, 0.125f},
        // 30 in one event moves by 22.5, less than half a row: it glides back.
        {"drag of 30", {{30, 1}, {0, 1}, {0, 1}, {0, 1}}, 0, 0.0f},
        // Two such events: 45, closer to the next row.
        {"two drags of 30", {{30, 1}, {30, 1}, {0, 1}, {0, 1}, {0, 1}}, 1, 0.125f},
        // Beyond 100 in one event the move is capped at 40.
        {"drag of 300", {{300, 1}, {0, 1}, {0, 1}, {0, 1}}, 1, 0.125f},
        {"slow drag down one row",
         {{-17, 1}, {-17, 1}, {-17, 1}, {0, 1}, {0, 1}, {0, 1}},
         7,
         0.875f},
        // Released moving: 30 a frame while dragging (90), then a glide of 30 x 0.95^k until
        // below 10 (about 406), then the snap to the nearest row: ten rows up.
        {"fling up", {{60, 1}, {60, 1}, {60, 1}}, 2, 0.25f},
        {"fling down", {{-60, 1}, {-60, 1}, {-60, 1}}, 6, 0.75f},
        // A tap moves nothing.
        {"tap", {}, 0, 0.0f},
    };
    for (const auto& c : cases) {
        MusicSelectScene* scene = enterSongSelection();
        frames(2);
        float y = DRAG_Y;
        began(1, DRAG_X, y);
        for (const Move& m : c.moves) {
            y += m.dy;
            moved(1, DRAG_X, y);
            frames(m.framesAfter);
        }
        ended(1, DRAG_X, y);
        wait(4.0);
        EXPECT_EQ(songs()->getSelectedIndex(), c.index) << c.name;
        EXPECT_EQ(selectedSong(), CATALOGUE[static_cast<size_t>(c.index)]) << c.name;
        EXPECT_NEAR(songs()->getPositionRatio(), c.ratio, 1e-3) << c.name;
        // At rest the rows line up with the panel's top: the row next to it ends there
        // (or, coming down, lies wholly under the panel with its top there).
        const float panelTop = songs()->getFixedItem()->getTopPosition().y;
        const murex::MusicSelectListItem* next = songs()->getUpperRows().back();
        EXPECT_LT(std::fmin(std::fabs(next->getBottomPosition().y - panelTop),
                            std::fabs(next->getTopPosition().y - panelTop)),
                  0.05f)
            << c.name;
        EXPECT_EQ(next->getIndex(), c.ratio > 0.5f ? c.index : (c.index + 7) % 8) << c.name;
        EXPECT_EQ(panelTitle(), scene->getMusicList()->getSelectedData()->getTitleForFixedItem())
            << c.name;
    }
}

TEST_F(MusicSelectSceneTest, ThePreviewPlaysAfterItsDelayOnlyForTheSongStillSelected) {
    useMaster();
    enterSongSelection();
    vexelLib::PreviewManager* previews = vexelLib::PreviewManager::getInstance();
    previewsPlayed();
    wait(0.4);
    EXPECT_EQ(previews->getCurrentName(), "") << "not before 0.5 s";
    wait(0.2);
    EXPECT_EQ(previews->getCurrentName(), "Preview/preview_1000.ogg");
    ASSERT_TRUE(
        pumpUntil([&] { return vexelLib::AudioManager::getInstance()->isPlayingPreview(); }));
    EXPECT_EQ(previewsPlayed(), std::vector<std::string>{previewPath(1000)});
    EXPECT_EQ(server->requests("Preview/preview_1000.ogg"), 1);

    // Moving on stops it at once; the next song's preview waits for its own delay.
    dragBy(51);
    EXPECT_EQ(selectedSong(), 1010);
    EXPECT_FALSE(vexelLib::AudioManager::getInstance()->isPlayingPreview());
    ASSERT_TRUE(
        pumpUntil([&] { return vexelLib::AudioManager::getInstance()->isPlayingPreview(); }));
    EXPECT_EQ(previewsPlayed(), std::vector<std::string>{previewPath(1010)});

    // Passing over a song within its delay never asks for its preview.
    dragBy(51);  // 1020 (no file on the server)
    wait(0.2);
    dragBy(-51);  // back to 1010
    wait(1.0);
    EXPECT_EQ(server->requests("Preview/preview_1020.ogg"), 0);
    ASSERT_TRUE(
        pumpUntil([&] { return vexelLib::AudioManager::getInstance()->isPlayingPreview(); }));
    EXPECT_EQ(previewsPlayed(), std::vector<std::string>{previewPath(1010)});
    EXPECT_EQ(server->requests("Preview/preview_1010.ogg"), 1) << "the file on disk is current";
}

TEST_F(MusicSelectSceneTest, APreviewDownloadFinishingAfterTheSelectionMovedIsNotPlayed) {
    useMaster();
    enterSongSelection();
    // 1000's file arrives only after the finger has moved on.
    server->setStallMilliseconds(800);
    server->setFault("Preview/preview_1000.ogg", nettest::Fault::STALL);
    wait(0.6);
    EXPECT_EQ(vexelLib::PreviewManager::getInstance()->getCurrentName(),
              "Preview/preview_1000.ogg");
    previewsPlayed();
    dragBy(51);  // 1010, while 1000's file is still on its way
    ASSERT_TRUE(
        pumpUntil([&] { return vexelLib::AudioManager::getInstance()->isPlayingPreview(); }));
    EXPECT_TRUE(pumpUntil([&] { return std::filesystem::exists(previewPath(1000)); }))
        << "1000's download still finishes";
    frames(10);
    EXPECT_EQ(previewsPlayed(), std::vector<std::string>{previewPath(1010)});
}

}  // namespace
