/*
 * Checks how the desktop host sends the game's asset requests to a server other than the one the
 * pack names. Two tests start a host inside the test process and look at the address map in
 * Downloader, which is static and shared by the whole process; the last runs the program itself
 * and reads its log. The host adds its mapping in start() and takes it out in shutdown(), so the
 * order of those calls decides what each lookup returns. The fixture clears the map, the main
 * thread queue and the engine singletons on both sides of each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/host/AssetServer.h"
#include "platform/host/DesktopHost.h"
#include "tests/platform/HostTestUtil.h"

namespace {

using engine::AssetServer;
using engine::Downloader;
using engine::EventAssetsManager;

const std::string DEMO = std::string(GAME_DATA_DIR) + "/";
const char* const DEMO_ASSETS = "https://cdn.tessaroll.example/assets/";

class HostAssetServerThreaded : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetForTests();
        engine::FileUtils::getInstance()->resetForTest();
        engine::MainThreadQueue::getInstance().clear();
        Downloader::clearAddressMap();
        options.writablePath = dir / "player";
        options.resourcePaths = {DEMO};
        options.length = engine::HostOptions::Length::FRAMES;
        // High enough that the frame limit never ends the update early: the polling loop below
        // sleeps 1 ms per slot for at most 10 s, which is about 10000 slots.
        options.frames = 1000000;
        options.logPath = dir / "run.log";
    }
    void TearDown() override {
        engine::MainThreadQueue::getInstance().clear();
        Downloader::clearAddressMap();
        engine::FileUtils::getInstance()->resetForTest();
        engine::Director::resetForTests();
    }

    hosttest::TempDir dir{"hostassets"};
    engine::HostOptions options;
};

TEST_F(HostAssetServerThreaded, LocalServesTheDemoPackSoAnUpdateDownloadsForReal) {
    options.assetServer = "local";
    engine::DesktopHost host(options, engine::HostHooks{});
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    ASSERT_NE(host.assetServer(), nullptr);
    // Kept as a copy because the log check after shutdown() still needs the address, port
    // included.
    const std::string url = host.assetServer()->url();
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    EXPECT_EQ(host.assetServer()->packageUrl(), DEMO_ASSETS);
    // Only the package prefix is swapped and the rest of the path is kept, so
    // ".../assets/master.db" becomes the local address followed by "master.db".
    EXPECT_EQ(Downloader::mappedAddress(std::string(DEMO_ASSETS) + "master.db"), url + "master.db");

    // The loading scene's update, as the game will run it on this host.
    engine::AssetsManager* updater = engine::AssetsManager::create(
        "tessaroll.manifest", host.writablePath() + "tessaroll.manifest");
    // Paired with the release() after the loop, so the updater stays alive through all the slots
    // in between.
    updater->retain();
    ASSERT_TRUE(updater->isLocalManifestLoaded());
    EXPECT_EQ(updater->getLocalManifest().getPackageUrl(), DEMO_ASSETS);
    std::vector<std::string> events;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        engine::AssetsManager::createListener(
            updater,
            [&](EventAssetsManager* e) {
                // Progress events are left out because the exact list is compared below. An event
                // without an asset leaves nothing after the colon, hence entries such as "3:" and
                // "8:".
                if (e->getEventCode() != EventAssetsManager::UPDATE_PROGRESSION)
                    events.push_back(std::to_string(e->getEventCode()) + ":" + e->getAssetId());
            }),
        1);
    updater->update();
    // The limit is in real time, since the transfer runs over a real connection while the slots
    // only poll for its events. If neither "8:" nor "9:" arrives, the loop gives up after 10 s and
    // the comparison fails instead of hanging. The empty() test must come first, as back() on an
    // empty vector is undefined.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((events.empty() || (events.back() != "8:" && events.back() != "9:")) &&
           std::chrono::steady_clock::now() < until) {
        host.runSlot();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"3:", "6:version_android.txt", "8:"}));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("version_android.txt"), "1\n");
    updater->release();

    host.shutdown();
    // With the host shut down the mapping is gone, and the lookup returns the address unchanged.
    EXPECT_EQ(Downloader::mappedAddress(std::string(DEMO_ASSETS) + "master.db"),
              std::string(DEMO_ASSETS) + "master.db");
    EXPECT_NE(
        hosttest::readFile(dir / "run.log").find("asset server " + url + " for " + DEMO_ASSETS),
        std::string::npos);
}

TEST_F(HostAssetServerThreaded, AnAddressIsMappedAndAPackWithoutAServerFolderIsRefused) {
    options.assetServer = "http://127.0.0.1:9/assets/";
    {
        // The inner block destroys this host before the second one is started with other options.
        engine::DesktopHost host(options, engine::HostHooks{});
        std::string error;
        ASSERT_TRUE(host.start(error)) << error;
        EXPECT_EQ(Downloader::mappedAddress(std::string(DEMO_ASSETS) + "a.ogg"),
                  "http://127.0.0.1:9/assets/a.ogg");
        // With an address given, the host runs no server of its own, so there is an object to ask
        // but its url() is empty.
        EXPECT_EQ(host.assetServer()->url(), "");
    }
    options.assetServer = "local";
    // The temporary folder replaces the demo data, so "local" finds nothing to serve and start()
    // must fail with a reason.
    options.resourcePaths = {dir.path().string()};
    engine::DesktopHost host(options, engine::HostHooks{});
    std::string error;
    EXPECT_FALSE(host.start(error));
    EXPECT_EQ(host.exitCode(), engine::HostOptions::EXIT_BAD_INPUT);
    EXPECT_NE(error.find("--asset-server: no asset server folder"), std::string::npos) << error;
}

TEST_F(HostAssetServerThreaded, TheProgramAcceptsLocal) {
    const hosttest::Run run =
        hosttest::runHost(dir, {"--writable", dir / "w", "--asset-server", "local", "--frames", "2",
                                "--log", dir / "log"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(hosttest::readFile(dir / "log").find("asset server http://127.0.0.1:"),
              std::string::npos);
}

}  // namespace
