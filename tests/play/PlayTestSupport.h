#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "data/tables/PrivateKVS.h"
#include "library/TouchUtil.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/nodes/Layer.h"
#include "play/manager/MusicPlayManagerNormal.h"
#include "play/manager/MusicPlaySoundManager.h"
#include "play/manager/TouchManager.h"
#include "play/scene/MusicPlayForegroundLayer.h"
#include "play/views/NoteLayer.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/DataLayerReset.h"
#include "tests/support/PlayHost.h"
#include "tests/support/SoundFiles.h"

namespace playtest {

constexpr double FRAME_60 = 1.0 / 60.0;

// Design-space x of a lane position (the inverse of the touch tracker's conversion).
inline float laneX(float lanePosition) { return 130.0f + lanePosition * 700.0f; }

// The demo pack with a player database in a temporary writable folder, the selection of
// one demo chart, and a running scene carrying the note field, the HUD and the host.
class PlayTest : public libtest::DemoPackTest {
public:
    void SetUp() override {
        libtest::DemoPackTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "play-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        writable = pattern + "/";
        std::filesystem::create_directories(writable + "Downloads");
        testsupport::dropDataLayer();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(writable);
        files->setSearchPaths({GAME_DATA_DIR, writable + "Downloads/"});
        engine::UserDefault::getInstance()->reopenForTest();
        engine::AudioKitControl::setPositionBlockMs(0.0);
        murex::TouchManager::getInstance()->reset();
        murex::MusicPlaySoundManager::resetForTests();
        director->setAnimationInterval(FRAME_60);
        std::srand(7);
    }
    void TearDown() override {
        delete manager;
        manager = nullptr;
        murex::TouchManager::getInstance()->reset();
        murex::MusicPlaySoundManager::resetForTests();
        engine::AudioKitControl::setPositionBlockMs(0.0);
        libtest::DemoPackTest::TearDown();
        testsupport::dropDataLayer();
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    }

    // The song's audio as a download of the given length (WAV data at 1000 Hz, exact to the
    // millisecond).
    void writeMusic(int musicId, int noteId, int milliseconds) {
        const std::string name = murex::MusicUtils::getMusicFileInfo(musicId, noteId).fileName;
        ASSERT_FALSE(name.empty());
        testsupport::writeSilence(writable + "Downloads/" + name, milliseconds);
    }

    // A copy of the demo master database whose chart 1003 (song 1000, no own audio) has the
    // given text, first on the search paths.
    void useChart(const std::string& text) {
        const std::string pack = writable + "pack/";
        std::filesystem::create_directories(pack);
        std::filesystem::copy_file(GAME_DATA_DIR "/master.db", pack + "master.db",
                                   std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((pack + "master.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "UPDATE note SET data = ? WHERE id = 1003", -1, &st, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
        testsupport::dropDataLayer();  // every table reopens on the new master database
        engine::FileUtils::getInstance()->setSearchPaths(
            {pack, GAME_DATA_DIR, writable + "Downloads/"});
        select(1000, 1003, false);
    }

    // Selects a chart and sets the options the play reads.
    void select(int musicId, int noteId, bool autoPlay, bool hard = false) {
        murex::GlobalVariables::getInstance()->setSelectedMusicId(musicId);
        murex::GlobalVariables::getInstance()->setSelectedNoteId(noteId);
        murex::GlobalVariables::getInstance()->setSelectedLevelIndex(noteId % 10);
        murex::PrivateKVS::getInstance()->setAutoPlay(autoPlay);
        murex::PrivateKVS::getInstance()->setHard(hard);
    }

    // The scene's parts and the controller, on the running scene.
    void startPlay() {
        noteLayer = murex::NoteLayer::create();
        noteLayer->setCameraMask(murex::NoteLayer::CAMERA_FLAG, true);
        scene->addChild(noteLayer, 2);
        hud = murex::MusicPlayForegroundLayer::create();
        scene->addChild(hud, 3);
        host = PlayHost::create();
        scene->addChild(host, 4);
        // The scene picks the class by the selection.
        if (murex::CourseUtils::isCourseMode()) {
            manager = new murex::MusicPlayManagerCourse(
                noteLayer, hud, nullptr, [this]() { ++resultsShown; },
                [](std::function<void()> then) { then(); });
        } else {
            manager = new murex::MusicPlayManagerNormal(noteLayer, hud, nullptr,
                                                        [this]() { ++resultsShown; });
        }
        manager->setOnResult([this](const murex::ResultData& r) { result = r; });
        manager->setOnLeave([this]() { ++leaves; });
        host->manager = manager;
    }

    // Runs frames until the state is reached (at most the given seconds).
    bool runUntilState(int wanted, double seconds) {
        const int limit = static_cast<int>(seconds / FRAME_60);
        for (int i = 0; i < limit; ++i) {
            if (manager->getState() == wanted) return true;
            director->runFrame();
        }
        return manager->getState() == wanted;
    }
    // Runs frames until the play clock reaches t.
    void runUntilTime(float t) {
        for (int i = 0; i < 100000 && manager->getTime() < t; ++i) director->runFrame();
    }

    std::string writable;
    murex::NoteLayer* noteLayer = nullptr;
    murex::MusicPlayForegroundLayer* hud = nullptr;
    PlayHost* host = nullptr;
    murex::MusicPlayManager* manager = nullptr;
    murex::ResultData result;
    int resultsShown = 0;
    int leaves = 0;
};

}  // namespace playtest
