/*
 * Runs the loading screen against a local HTTP server and checks how updater events move its bar,
 * when the update popup holds the player back, and how it goes on when an update cannot be stored.
 * serve() puts files and a manifest into the server's folder, then openUntil() opens the screen
 * and pumps frames until the wanted scene or the popup appears. Two listeners, one before and one
 * after the screen's own, fill a Seen record per event. The tests read those records, the storage
 * folder and LoadingScene's static state, which is reset around a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "library/CustomLabel.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/files/AssetsManager.h"
#include "shell/LoadingBar.h"
#include "shell/LoadingScene.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using engine::EventAssetsManager;
using murex::LoadingScene;

// The loading screen against the test's asset server: the pack's manifest (version 1.0.0,
// the packaged master database) names it.
class LoadingSceneThreaded : public ShellTest {
protected:
    void SetUp() override {
        // The base has to run first: it creates the folders, the writable path and the server
        // whose address goes into the manifest.
        ShellTest::SetUp();
        LoadingScene::resetForTest();
        writeFile(dir / "pack/tessaroll.manifest",
                  manifest("1.0.0", {{"master.db", readFile(dir / "pack/master.db")}}));
        storage = writable + LoadingScene::STORAGE_FOLDER + "/";
    }
    void TearDown() override {
        LoadingScene::resetForTest();
        ShellTest::TearDown();
    }

    // Builds the JSON by joining strings, without escaping, so versions and paths must not contain
    // quotes or backslashes. An empty map gives an empty assets list.
    std::string manifest(const std::string& version,
                         const std::map<std::string, std::string>& files) {
        std::string out = "{\"version\":\"" + version + "\",\"remoteManifestUrl\":\"" +
                          server->url() + "tessaroll.manifest\",\"packageUrl\":\"" + server->url() +
                          "\",\"assets\":[";
        bool first = true;
        for (const auto& [path, bytes] : files) {
            // md5OfFile() takes a path, so the content goes through a scratch file that is
            // overwritten for the next entry.
            out += std::string(first ? "" : ",") + "{\"path\":\"" + path + "\",\"md5\":\"" +
                   engine::AssetsManager::md5OfFile(write("md5.tmp", bytes)) + "\"}";
            first = false;
        }
        return out + "]}";
    }
    // Adds and overwrites files but removes none: whatever an earlier call served stays on the
    // server until a test deletes it.
    void serve(const std::string& version, const std::map<std::string, std::string>& files) {
        for (const auto& [path, bytes] : files) write("srv/" + path, bytes);
        write("srv/tessaroll.manifest", manifest(version, files));
    }

    // What the screen did with one updater event: the bar's target before and after its
    // reaction, and the percentage drawn after it.
    struct Seen {
        int code;
        std::string asset;
        float percent, targetBefore, targetAfter;
        std::string drawn;
    };

    // Opens the screen and follows its updater's events until the named scene runs (or
    // the screen shows the update-required popup).
    bool openUntil(const std::string& sceneName) {
        // The cast relies on the loading layer being the first child of the scene that
        // createScene() returns.
        engine::Scene* scene = LoadingScene::createScene();
        auto* layer = static_cast<LoadingScene*>(scene->getChildren().at(0));
        bar = layer->getLoadingBar();
        // The listeners read the bar while the screen may already be giving way to the next scene,
        // so it is kept alive until the pumping ends.
        bar->retain();
        director->replaceScene(scene);
        frames(1);
        // The updater may not exist yet after the first frame, so each pass looks for it; the flag
        // keeps the pair of listeners from being added twice.
        bool listening = false;
        const bool reached = pumpUntil([&] {
            if (!listening && layer->getAssetsManager()) {
                listening = true;
                listen(layer->getAssetsManager());
            }
            // The scene name is compared first. Once the next scene runs, the layer may be gone,
            // and the short circuit then keeps it from being read.
            return runningSceneName() == sceneName ||
                   layer->getChildByName(LoadingScene::UPDATE_POPUP_NAME) != nullptr;
        });
        bar->release();
        // True for the popup as well as for the scene, so a test that cares which one ended the
        // wait has to check for itself.
        return reached;
    }
    void listen(engine::AssetsManager* updater) {
        engine::EventDispatcher* events = director->getEventDispatcher();
        // Before the screen's own listener (scene-graph priority) and after it.
        events->addEventListenerWithFixedPriority(
            engine::AssetsManager::createListener(
                updater,
                [this](EventAssetsManager* e) {
                    // The last two fields are placeholders that the second listener fills in after
                    // the screen has reacted to the same event.
                    seen.push_back({e->getEventCode(), e->getAssetId(), e->getPercent(),
                                    bar->getTarget(), 0, ""});
                }),
            -1);
        events->addEventListenerWithFixedPriority(
            engine::AssetsManager::createListener(updater,
                                                  [this](EventAssetsManager*) {
                                                      // back() is the record the first listener has just
                                                      // pushed, which holds as long as one event passes
                                                      // through all listeners before the next is sent.
                                                      seen.back().targetAfter = bar->getTarget();
                                                      seen.back().drawn =
                                                          bar->getPercentage()->getString();
                                                  }),
            1);
    }
    // The number of progress events depends on how the data arrives, so they are left out and the
    // rest can be compared as an exact sequence.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Seen& s : seen)
            if (s.code != EventAssetsManager::UPDATE_PROGRESSION) out.push_back(s.code);
        return out;
    }

    std::string storage;
    // Holds a reference only while openUntil() runs; after that the pointer is not cleared and may
    // no longer be valid.
    murex::LoadingBar* bar = nullptr;
    std::vector<Seen> seen;
};

TEST_F(LoadingSceneThreaded, OnlyTheProgressOfOtherAssetsMovesTheBar) {
    // Files big enough to report progress on the way.
    serve("1.0.1", {{LoadingScene::VERSION_FILE, "1" + std::string(400000, '\n')},
                    {"pad.bin", bytes(600000, 'b')}});
    // The version file is a 1 followed by newlines: large enough to report progress, yet still
    // asking for no more than version 1.
    ASSERT_TRUE(openUntil("MusicSelectScene"));
    size_t ownFiles = 0, others = 0;
    for (const Seen& s : seen) {
        if (s.code != EventAssetsManager::UPDATE_PROGRESSION) continue;
        SCOPED_TRACE(s.asset + " at " + std::to_string(s.percent));
        if (s.asset == LoadingScene::VERSION_FILE ||
            s.asset == engine::AssetsManager::MANIFEST_ID) {
            ++ownFiles;
            EXPECT_EQ(s.targetAfter, s.targetBefore);
        } else {
            ++others;
            // Percent runs to 100 and the target to 1, and the target never moves back: a report
            // of 30 against a target of 0.5 leaves 0.5.
            EXPECT_FLOAT_EQ(s.targetAfter, std::max(s.targetBefore, s.percent / 100.0f));
        }
    }
    // Without these two counts the test would pass even if one of the branches above had never
    // run.
    EXPECT_GT(ownFiles, 0u);
    EXPECT_GT(others, 0u);
}

TEST_F(LoadingSceneThreaded, UpToDateAndFinishedDrawAFullGaugeWithoutMovingItsTarget) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* version;
        int code;
    };
    // The first case serves the packaged version, 1.0.0, so there is nothing to fetch; the second
    // raises it to 1.0.1 with one new file.
    const std::vector<Case> cases = {
        {"already up to date", {}, "1.0.0", EventAssetsManager::ALREADY_UP_TO_DATE},
        {"update finished", {{"pad.bin", "pad"}}, "1.0.1", EventAssetsManager::UPDATE_FINISHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        serve(c.version, c.files);
        ASSERT_TRUE(openUntil("MusicSelectScene"));
        ASSERT_FALSE(seen.empty());
        const Seen& last = seen.back();
        EXPECT_EQ(last.code, c.code);
        EXPECT_EQ(last.drawn, "100%");
        EXPECT_EQ(last.targetAfter, last.targetBefore);
    }
}

TEST_F(LoadingSceneThreaded, AnUpdateWithoutAVersionFileDropsTheOldGate) {
    // An update requiring version 5: the app (version 1) is held.
    serve("1.0.1", {{LoadingScene::VERSION_FILE, "5\n"}});
    ASSERT_TRUE(openUntil("MusicSelectScene"));
    // openUntil() succeeds on the popup too, so these checks establish that it was the popup that
    // ended the wait.
    ASSERT_NE(runningSceneName(), "MusicSelectScene");
    ASSERT_NE(director->getRunningScene()->getChildren().at(0)->getChildByName(
                  LoadingScene::UPDATE_POPUP_NAME),
              nullptr);
    EXPECT_EQ(murex::GlobalVariables::getInstance()->getRequiredVersion(), 5);

    // The next update has no version file: its set has none, so no gate.
    std::filesystem::remove(dir / (std::string("srv/") + LoadingScene::VERSION_FILE));
    seen.clear();
    serve("1.0.2", {{"pad.bin", "pad"}});
    ASSERT_TRUE(openUntil("MusicSelectScene"));
    EXPECT_EQ(codes(), (std::vector<int>{3, 6, 8}));
    // The new set does not list the version file, so the copy from the earlier update must not
    // remain in storage.
    EXPECT_FALSE(std::filesystem::exists(storage + LoadingScene::VERSION_FILE));
}

TEST_F(LoadingSceneThreaded, AManifestThatCannotBeStoredEndsAsTheFifthFailureDoes) {
    // A directory with something inside now occupies the manifest's path, so a file can neither be
    // written there nor simply replace it.
    std::filesystem::create_directories(storage + "project.manifest/in-the-way");
    serve("1.0.1", {{LoadingScene::VERSION_FILE, "5\n"}});
    ASSERT_TRUE(openUntil("MusicSelectScene"));
    EXPECT_EQ(codes(), (std::vector<int>{3, 6, 9, 9, 9, 9, 9}));
    // The count is back at 0 once the screen gives up and moves on; the trace of the failure is
    // the line in the crash log.
    EXPECT_EQ(LoadingScene::getUpdateFailedCount(), 0);
    EXPECT_NE(readFile(writable + engine::DefaultJavaSide::CRASH_LOG_FILE)
                  .find("LoadingScene::_updateAssetFailed"),
              std::string::npos);
    // The game went on with the data on the device: none of the update, so no gate.
    EXPECT_EQ(server->requests(LoadingScene::VERSION_FILE), 1);
    // The version file was requested once, but it must not reach storage, where its 5 would hold
    // the player back.
    EXPECT_FALSE(std::filesystem::exists(storage + LoadingScene::VERSION_FILE));
}

}  // namespace
}  // namespace shelltest
