/*
 * Runs the download screen in a live director and follows it to the scene it hands over to: play
 * when the song is current or has arrived, song selection when the player goes back after an
 * error. Each test prepares the file, its record or a server fault first, because the screen
 * starts its work by itself about a second after open. From then on the tests steer it only by
 * passing time and by taps at fixed points, and read the loading bar, the error dialog and the
 * running scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/MasterText.h"
#include "data/WriteThrough.h"
#include "library/CommonButton.h"
#include "library/CustomLabel.h"
#include "library/TouchUtil.h"
#include "platform/jni/DefaultJavaSide.h"
#include "shell/DownloadErrorDialog.h"
#include "shell/DownloadScene.h"
#include "shell/LoadingBar.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using murex::DownloadScene;

class DownloadSceneThreaded : public ShellTest {
protected:
    // Song selection has chosen song 1000's first chart; the screen is running.
    DownloadScene* open() {
        // Both ids are set before the scene is made, as they tell the screen which song and chart
        // to fetch.
        murex::GlobalVariables::getInstance()->setSelectedMusicId(SONG);
        murex::GlobalVariables::getInstance()->setSelectedNoteId(SONG);
        engine::Scene* made = DownloadScene::createScene();
        director->replaceScene(made);
        frames(1);
        EXPECT_EQ(director->getRunningScene(), made);
        // The screen is the first child of the scene that createScene wraps around it. The cast is
        // unchecked and relies on that order.
        return static_cast<DownloadScene*>(made->getChildren().at(0));
    }
    // Until the running scene is the named one (after its fade).
    bool reach(const std::string& name) {
        return pumpUntil([&] { return runningSceneName() == name; });
    }
    // Stores the digest of the content actually written: songBytes gives a current song, any other
    // text an outdated one that the screen must fetch again.
    void recordSong(const std::string& content) {
        writeFile(local(SONG_FILE), content);
        murex::MusicHashData record;
        record.id = SONG;
        record.music_hash = engine::AssetsManager::md5OfFile(local(SONG_FILE));
        murex::writeThrough(*murex::PrivateMusicHash::getInstance(), record);
    }
    // The screen centre (480, 270) plus the buttons' places in the dialog, (-140, -40) and (140,
    // -40): retry is at (340, 230), back at (620, 230).
    static constexpr float RETRY_X = 480 - 140, BACK_X = 480 + 140, BUTTON_Y = 270 - 40;
};

TEST_F(DownloadSceneThreaded, ACurrentSongPassesThroughInASecondAndAFade) {
    recordSong(songBytes);
    DownloadScene* screen = open();
    EXPECT_NE(
        readFile(writable + engine::DefaultJavaSide::CRASH_LOG_FILE).find("DownloadScene::init"),
        std::string::npos);
    EXPECT_EQ(screen->getLoadingBar()->getPosition(), engine::Vec2(480, 270));
    EXPECT_FALSE(screen->getErrorDialog()->isVisible());
    engine::Scene* own = director->getRunningScene();
    // The times add up around two limits: 0.9 s is before the 1 s wait ends, 0.15 more makes 1.05
    // s and is past it, and 0.4 more makes 1.45 s, still inside the 0.5 s fade.
    seconds(0.9);
    EXPECT_EQ(director->getRunningScene(), own) << "waits 1 s first";
    EXPECT_LT(screen->getLoadingBar()->getTarget(), 1.0f);
    seconds(0.15);
    EXPECT_FLOAT_EQ(screen->getLoadingBar()->getTarget(), 1.0f);
    ASSERT_TRUE(director->getRunningScene()->isTransitionScene());
    seconds(0.4);
    EXPECT_TRUE(director->getRunningScene()->isTransitionScene()) << "a 0.5 s fade";
    EXPECT_TRUE(reach("MusicPlayScene"));
    EXPECT_EQ(server->totalRequests(), 0);
}

TEST_F(DownloadSceneThreaded, AMissingSongIsFetchedThenThePlayFollows) {
    DownloadScene* screen = open();
    // Keeps the screen alive after its scene has been replaced; the release at the end balances
    // it.
    screen->retain();
    seconds(1);
    ASSERT_TRUE(reach("MusicPlayScene"));
    EXPECT_EQ(readFile(local(SONG_FILE)), songBytes);
    EXPECT_EQ(storedHash(), songHash);
    EXPECT_EQ(server->requests(SONG_FILE), 1);
    screen->release();
}

TEST_F(DownloadSceneThreaded, RetryStartsTheBarAndTheTransferAfresh) {
    server->setFault(SONG_FILE, Fault::NOT_FOUND);
    DownloadScene* screen = open();
    seconds(1);
    ASSERT_TRUE(pumpUntil([&] { return screen->getErrorDialog()->isVisible(); }));
    // Time passes with the dialog up to show that the screen stays put: it must not move on to
    // another scene without a tap.
    seconds(3);
    EXPECT_GT(screen->getLoadingBar()->getTarget(), 0.0f);
    EXPECT_EQ(director->getNextScene(), nullptr);
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);

    server->clearFaults();
    tap(RETRY_X, BUTTON_Y);
    // All three values of the bar must be back at zero right after the tap; a value kept from the
    // failed try would let the bar start part way.
    EXPECT_EQ(screen->getLoadingBar()->getTarget(), 0.0f);
    EXPECT_EQ(screen->getLoadingBar()->getShown(), 0.0f);
    EXPECT_EQ(screen->getLoadingBar()->getElapsed(), 0.0f);
    EXPECT_FALSE(screen->getErrorDialog()->isVisible());
    ASSERT_TRUE(reach("MusicPlayScene"));
    // One request for the failed try and one for the retry.
    EXPECT_EQ(server->requests(SONG_FILE), 2);
    EXPECT_EQ(readFile(local(SONG_FILE)), songBytes);
}

TEST_F(DownloadSceneThreaded, BackLeavesForSongSelectionAndKeepsTheOldFile) {
    recordSong("older audio");  // the master now names another digest
    server->setFault(SONG_FILE, Fault::CUT_HALF_WAY);
    DownloadScene* screen = open();
    seconds(1);
    ASSERT_TRUE(pumpUntil([&] { return screen->getErrorDialog()->isVisible(); }));
    tap(BACK_X, BUTTON_Y);
    ASSERT_TRUE(reach("MusicSelectScene"));
    // The transfer broke off before it could be verified, so the earlier file and its digest stay,
    // and the song still counts as needing a download.
    EXPECT_EQ(readFile(local(SONG_FILE)), "older audio");
    EXPECT_FALSE(std::filesystem::exists(local(SONG_FILE) + ".tmp"));
    EXPECT_NE(storedHash(), songHash);
    EXPECT_TRUE(murex::DownloadManager::getInstance()->isNeedDownloadMusic(songInfo()));
}

TEST_F(DownloadSceneThreaded, AHiddenDialogTakesNoTouches) {
    server->setFault(SONG_FILE, Fault::STALL);
    server->setStallMilliseconds(300);
    DownloadScene* screen = open();
    int retries = 0;
    // Replaces the screen's own retry action with a counter. The back button keeps its action, so
    // a tap that got through there would show up as a next scene.
    screen->getErrorDialog()->setRetryCallback([&] { ++retries; });
    tap(RETRY_X, BUTTON_Y);
    tap(BACK_X, BUTTON_Y);
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(director->getNextScene(), nullptr);
    // The taps must not have disturbed the transfer either: the screen still goes on to the play.
    seconds(1);
    ASSERT_TRUE(reach("MusicPlayScene"));
}

TEST_F(DownloadSceneThreaded, TheDialogSpeaksThePlayersLanguage) {
    DownloadScene* screen = open();
    murex::DownloadErrorDialog* dialog = screen->getErrorDialog();
    EXPECT_EQ(dialog->getRetryButton()->getLabel()->getString(),
              murex::MasterText::getText(murex::TextId::Retry));
    EXPECT_EQ(dialog->getBackButton()->getLabel()->getString(),
              murex::MasterText::getText(murex::TextId::Back));
    EXPECT_EQ(dialog->getRetryButton()->getPosition(), engine::Vec2(-140, -40));
    EXPECT_EQ(dialog->getBackButton()->getPosition(), engine::Vec2(140, -40));
    // The title is looked for among the dialog's children; text and position must match on the
    // same label.
    bool titled = false;
    for (engine::Node* child : dialog->getContentNode()->getChildren()) {
        if (auto* label = dynamic_cast<vexelLib::CustomLabel*>(child))
            titled = titled || (label->getString() ==
                                    murex::MasterText::getText(murex::TextId::NetworkError) &&
                                label->getPosition() == engine::Vec2(0, 70));
    }
    EXPECT_TRUE(titled);
}

TEST_F(DownloadSceneThreaded, ATransferEndingAfterTheScreenLeftDoesNothing) {
    server->setFault(SONG_FILE, Fault::STALL);
    server->setStallMilliseconds(300);
    open();
    seconds(1);
    // Leaves the screen only once the server has the request, so a transfer is really under way
    // when the scene is replaced.
    ASSERT_TRUE(pumpUntil([&] { return server->requests(SONG_FILE) == 1; }));
    director->replaceScene(named("elsewhere"));
    frames(2);
    // With the screen gone, the stored digest is the sign that the transfer has ended. The extra
    // frames then give a late callback the chance to change the scene, which it must not do.
    ASSERT_TRUE(pumpUntil([&] { return storedHash() == songHash; }));
    frames(30);
    EXPECT_EQ(runningSceneName(), "elsewhere");
}

}  // namespace
}  // namespace shelltest
