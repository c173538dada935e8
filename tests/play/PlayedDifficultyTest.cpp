// The played difficulty from the song panel to the result: a song lacking a chart (demo song
// 1030 "Kaleidoscope Drive" has EASY 1030 and HARD 1032, no NORMAL) decided on its HARD
// button says HARD on the HUD, the result screen and in the share text, and costs and pays
// what its HARD chart does.

#include <memory>
#include <string>

#include "data/tables/PrivateKVS.h"
#include "library/CustomLabel.h"
#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/text/LabelAtlas.h"
#include "play/result/ResultLayer.h"
#include "select/list/MusicSelectMusicList.h"
#include "select/list/MusicSelectMusicListFixedItem.h"
#include "select/widgets/MusicListLevelButton.h"
#include "select/widgets/MusicSelectDecideButton.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/play/PlaySceneTestSupport.h"

namespace playscenetest {
namespace {

constexpr int SONG = 1030;
constexpr int HARD = 1032;
constexpr int EASY_SLOT = 0;
constexpr int NORMAL_SLOT = 1;
constexpr int HARD_SLOT = 2;

class PlayedDifficultyTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        // Previews are asked of a local server that has none.
        std::filesystem::create_directories(temp.str() + "srv/");
        server = std::make_unique<nettest::HttpTestServer>(temp.str() + "srv/");
        engine::Downloader::mapAddress(murex::FileInfo::ASSET_BASE_URL, server->url());
    }
    void TearDown() override {
        PlaySceneTest::TearDown();
        server.reset();
        engine::Downloader::clearAddressMap();
    }

    // Song 1030's audio in the download folder, its digest in the master, its HARD chart
    // free of rules and sold for 250 coins (the missing NORMAL's column says 100).
    void prepareSong() {
        const std::string audio = writable + "Downloads/kaleidoscope_drive.ogg";
        testsupport::writeSilence(audio, 20000);
        changeMaster("UPDATE music SET hash='" + engine::AssetsManager::md5OfFile(audio) +
                     "', require_point_2=100, require_point_3=250 WHERE id=1030;"
                     "DELETE FROM unlock WHERE note_id=1032;");
        murex::UserData::getInstance()->setReadNotificationId(30);
        murex::PrivateKVS::getInstance()->finishTutorial();
        murex::PrivateKVS::getInstance()->setAutoPlay(false);
        murex::PrivateKVS::getInstance()->setHard(false);
        murex::PrivateKVS::getInstance()->addCoin(1000);
        murex::GlobalVariables* selection = murex::GlobalVariables::getInstance();
        selection->setSelectedCourseId(0);
        selection->setSelectedMusicId(SONG);
        selection->setSelectedLevelIndex(0);
    }

    murex::MusicSelectScene* songSelection() const {
        return dynamic_cast<murex::MusicSelectScene*>(director->getRunningScene());
    }
    murex::MusicSelectMusicListFixedItem* panel() const {
        return static_cast<murex::MusicSelectMusicListFixedItem*>(
            songSelection()->getMusicList()->getFixedItem());
    }
    void tapNode(engine::Node* node, float x, float y) {
        const engine::Vec2 p = node->convertToWorldSpace({x, y});
        tap(p.x, p.y);
    }
    // The difficulty buttons stand at their design places on the panel.
    void tapLevel(int slot) { tapNode(panel(), 112.0f + 106.0f * static_cast<float>(slot), -56); }
    void tapDecide() { tapNode(songSelection()->getDecideButton(), 0, 0); }

    std::unique_ptr<nettest::HttpTestServer> server;
};

TEST_F(PlayedDifficultyTest, TheHardChartOfASongWithoutNormalIsHardFromPanelToShareText) {
    prepareSong();
    director->replaceScene(murex::MusicSelectScene::createScene());
    seconds(1.0);
    ASSERT_NE(songSelection(), nullptr);
    ASSERT_EQ(songSelection()->getMusicList()->getSelectedData()->getId(), SONG);

    // Each chart on its own difficulty's button; the missing NORMAL is not there to tap.
    EXPECT_TRUE(panel()->getLevelButton(EASY_SLOT)->isVisible());
    EXPECT_FALSE(panel()->getLevelButton(NORMAL_SLOT)->isVisible());
    EXPECT_TRUE(panel()->getLevelButton(HARD_SLOT)->isVisible());
    tapLevel(NORMAL_SLOT);
    EXPECT_EQ(panel()->getLevelIndex(), EASY_SLOT) << "no chart took the tap";

    tapLevel(HARD_SLOT);
    EXPECT_EQ(panel()->getLevelIndex(), HARD_SLOT);
    EXPECT_EQ(songSelection()->getDecideButton()->getPrice(), 250) << "the HARD column's price";
    tapLevel(HARD_SLOT);
    seconds(0.6);
    tap(480 - 125, 270 - 70);  // YES of the unlock popup
    EXPECT_EQ(murex::PrivateKVS::getInstance()->getCoin(), 750);
    EXPECT_EQ(murex::PrivateScore::getInstance()->get(HARD).unlocked, true);
    seconds(0.6);

    tapDecide();
    murex::GlobalVariables* selection = murex::GlobalVariables::getInstance();
    EXPECT_EQ(selection->getSelectedNoteId(), HARD);
    EXPECT_EQ(selection->getSelectedLevelIndex(), 2) << "chart id - song id";
    ASSERT_TRUE(runUntil([&] { return isInView<murex::MusicPlayScene>(); }, 2.0));
    play = dynamic_cast<murex::MusicPlayScene*>(sceneInView());
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->getFailure().empty()) << play->getFailure();
    EXPECT_EQ(play->getForegroundLayer()->getDifficultyLabel()->getString(), "HARD");

    ChartNotes chart = fingersFor(HARD, 0);
    ASSERT_TRUE(runUntilState(murex::MusicPlayManager::Finished, 40, &chart.fingers));
    murex::ResultLayer* result = play->getResultLayer();
    runUntil([&] { return result->getPositionY() == 0.0f; }, 1.0);
    EXPECT_EQ(labelText(result, murex::ResultLayer::NAME_LABEL), "Kaleidoscope Drive  HARD");
    EXPECT_EQ(result->getShareText(),
              "【Tessarollをプレイ】\nKaleidoscope Drive(HARD)をAll Perfect!!!\n#Tessaroll\n");
    // Level 9: play 9 x 12 + S+ 6 x 10 + 200, first clear 9 x 20 + 180, all perfect 9 x 40.
    EXPECT_EQ(labelText(result, "coinTotal"), std::to_string(368 + 360 + 360));
}

}  // namespace
}  // namespace playscenetest
