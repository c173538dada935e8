#pragma once

// The song-selection scene's world: the popups' world (demo pack, fresh player database,
// the audio kit ticking), plus a real HTTP server on 127.0.0.1 standing in for the asset
// server with the previews of songs 1000 and 1010 (two different files, so two different
// digests), and the desktop host's Java side for the MD5 of files.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "library/AudioManager.h"
#include "library/CustomLabel.h"
#include "library/ScrollBar.h"
#include "library/SequentialToggleButton.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/files/Downloader.h"
#include "platform/jni/DefaultJavaSide.h"
#include "platform/jni/JavaSide.h"
#include "select/list/MusicSelectListItem.h"
#include "select/list/MusicSelectMusicList.h"
#include "select/list/MusicSelectMusicListFixedItem.h"
#include "select/widgets/MusicListLevelButton.h"
#include "select/widgets/MusicSelectDecideButton.h"
#include "shell/DownloadManager.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/select/PopupFixture.h"

namespace selecttest {

class SongSelectTest : public PopupTest {
public:
    // Where a drag may start and end without touching a button: the rows above the panel.
    static constexpr float DRAG_X = 600.0f;
    static constexpr float DRAG_Y = 420.0f;

    void SetUp() override {
        PopupTest::SetUp();
        engine::MainThreadQueue::getInstance().clear();
        engine::JavaSide::getInstance().reset();
        murex::MusicSelectScene::isShowAd = false;
        murex::MusicSelectScene::isShowQuestionnaire = false;

        engine::HostSettings settings;
        settings.writablePath = writablePath();
        settings.cloudPath = temp.str() + "cloud/";
        java = engine::registerDefaultJavaSide(settings);

        std::filesystem::create_directories(temp.str() + "srv/Preview");
        const std::string bgm = std::string(GAME_DATA_DIR) + "/SystemSound/Bgm/";
        std::filesystem::copy_file(bgm + "title.ogg", temp.str() + "srv/Preview/preview_1000.ogg");
        std::filesystem::copy_file(bgm + "timing.ogg", temp.str() + "srv/Preview/preview_1010.ogg");
        server = std::make_unique<nettest::HttpTestServer>(temp.str() + "srv/");
        engine::Downloader::mapAddress(murex::FileInfo::ASSET_BASE_URL, server->url());
    }
    void TearDown() override {
        murex::DownloadManager::purgeForTest();
        server.reset();
        engine::Downloader::clearAddressMap();
        engine::MainThreadQueue::getInstance().clear();
        PopupTest::TearDown();
        java.reset();
        engine::JavaSide::getInstance().reset();
    }

    // The demo master with the previews' digests of the files served, plus the SQL.
    void useMaster(const std::string& sql = "") {
        writeMaster("UPDATE music SET preview_hash='" + md5("srv/Preview/preview_1000.ogg") +
                    "' WHERE id=1000; UPDATE music SET preview_hash='" +
                    md5("srv/Preview/preview_1010.ogg") + "' WHERE id=1010;" + sql);
    }
    std::string md5(const std::string& relative) const {
        return engine::AssetsManager::md5OfFile(temp.str() + relative);
    }
    std::string previewPath(int song) const {
        return writablePath() + "Downloads/Preview/preview_" + std::to_string(song) + ".ogg";
    }

    // Every way out of song selection removes all touch listeners first (the buttons'
    // fixed-order ones outlive their nodes); a test that enters it again does the same.
    murex::MusicSelectScene* enterSongSelection() {
        vexelLib::TouchUtil::removeAllEventListener();
        return PopupTest::enterSongSelection();
    }

    murex::MusicSelectScene* selection() const {
        return dynamic_cast<murex::MusicSelectScene*>(director->getRunningScene());
    }
    murex::MusicSelectMusicList* songs() const { return selection()->getMusicList(); }
    murex::MusicSelectMusicListFixedItem* panel() const {
        return static_cast<murex::MusicSelectMusicListFixedItem*>(songs()->getFixedItem());
    }
    int selectedSong() const {
        auto entry = songs()->getSelectedData();
        return entry ? entry->getId() : 0;
    }
    std::string panelTitle() const {
        return panel()->getTitleHeadLabel()->getString() +
               panel()->getTitleTailLabel()->getString();
    }
    // The screen point of a point of the panel.
    engine::Vec2 onPanel(float x, float y) const { return panel()->convertToWorldSpace({x, y}); }
    void tapPoint(const engine::Vec2& p) { tap(p.x, p.y); }
    void tapLevel(int slot) { tapPoint(onPanel(112.0f + 106.0f * static_cast<float>(slot), -56)); }
    void tapDecide() {
        murex::MusicSelectDecideButton* button = selection()->getDecideButton();
        tapPoint(button->convertToWorldSpace({0, 0}));
    }

    // A drag by dy in moves of at most `step`, a frame after each, then three still moves
    // so that the release adds no speed.
    void dragBy(float dy, float step = 17.0f) {
        float y = DRAG_Y;
        began(1, DRAG_X, y);
        float left = dy;
        while (std::fabs(left) > 0.0f) {
            const float d = std::fabs(left) < step ? left : std::copysign(step, left);
            y += d;
            left -= d;
            moved(1, DRAG_X, y);
            frames(1);
        }
        for (int i = 0; i < 3; ++i) {
            moved(1, DRAG_X, y);
            frames(1);
        }
        ended(1, DRAG_X, y);
    }
    // Moves one row at a time: up brings the next song into the panel.
    void nextSong() {
        dragBy(51);
        wait(1.0);
    }
    void previousSong() {
        dragBy(-51);
        wait(1.0);
    }

    // Frames of the virtual clock until done() or 10 s of wall time.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            director->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The effects started since the last call, by name; the log is cleared.
    static std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
            if (e.event == engine::AudioLogEntry::Event::Play && e.mixer == "se")
                names.push_back(e.name);
        engine::AudioKitControl::clearLog();
        return names;
    }
    static std::string cell(const std::string& path, const std::string& sql) {
        return selecttest::cell(path, sql);
    }

    // The preview streams started since the last call, by path.
    static std::vector<std::string> previewsPlayed() {
        std::vector<std::string> out;
        for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
            if (e.event == engine::AudioLogEntry::Event::Play && e.mixer == "preview")
                out.push_back(e.name);
        engine::AudioKitControl::clearLog();
        return out;
    }

    std::unique_ptr<engine::DefaultJavaSide> java;
    std::unique_ptr<nettest::HttpTestServer> server;
};

}  // namespace selecttest
