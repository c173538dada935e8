/*
 * Feeds the updater manifests that are endless or too large from a local HTTP server, and checks
 * that the update ends with one error code and leaves no large file in storage. SetUp() writes a
 * small packaged manifest pointing at the server, and update() creates the manager, runs frames
 * and collects event codes. The transfer runs beside the main thread, so events arrive only while
 * frames are being run, and a deadline keeps a transfer that does not end from hanging the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/platform/TempDir.h"

namespace engine::testing {
namespace {

using nettest::Fault;
using platformtest::writeFile;

// The updater's manifest transfer is bounded: a server that answers it without end, or
// with far more than any manifest, fails the manifest and leaves nothing of it on disk.
class AssetsManagerBoundsThreaded : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tasks that an earlier test left in the shared queue would otherwise run during this
        // test's first frame.
        MainThreadQueue::getInstance().clear();
        FileUtils::getInstance()->resetForTest();
        FileUtils::getInstance()->setWritablePath(dir / "w");
        FileUtils::getInstance()->setSearchPaths({dir / "pack/"});
        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        // Built after the server has started, because it contains the server's address. It lists
        // no assets, so an update has nothing but the remote manifest to fetch.
        const std::string manifest = "{\"version\":\"1.0.0\",\"remoteManifestUrl\":\"" +
                                     server->url() + "tessaroll.manifest\",\"packageUrl\":\"" +
                                     server->url() + "\",\"assets\":[]}";
        writeFile(dir / "pack/tessaroll.manifest", manifest);
    }
    void TearDown() override {
        // The manager goes before the server it talks to, and the queue is emptied after both, so
        // nothing they posted reaches the next test.
        if (manager) manager->release();
        server.reset();
        MainThreadQueue::getInstance().clear();
        FileUtils::getInstance()->resetForTest();
        EngineTest::TearDown();
    }

    // The codes of the update's events up to the one that ends it (or 10 s).
    std::vector<int> update() {
        // Overwrites the manager field, so the caller must release the previous one first, as the
        // loop over the faults does.
        manager = AssetsManager::create("tessaroll.manifest", dir / "w/tessaroll.manifest/");
        manager->retain();
        std::vector<int> codes;
        bool ended = false;
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(
            AssetsManager::createListener(manager,
                                          [&](EventAssetsManager* e) {
                                              const int code = e->getEventCode();
                                              // The number of progress events depends on timing,
                                              // so they are left out of the list that is compared
                                              // exactly.
                                              if (code == EventAssetsManager::UPDATE_PROGRESSION)
                                                  return;
                                              codes.push_back(code);
                                              // Codes 0, 1, 2, 4, 8 and 9 end an update. Others
                                              // are recorded and the loop goes on.
                                              ended = ended || code <= 2 || code == 4 ||
                                                      code == 8 || code == 9;
                                          }),
            1);
        manager->update();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ended && std::chrono::steady_clock::now() < until) {
            // Events are delivered by running frames, and the short sleep gives the transfer time
            // to move on.
            director()->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return codes;
    }
    // The largest file the updater's storage holds.
    int64_t largestStoredFile() const {
        int64_t largest = 0;
        // The iterator throws if the folder does not exist, so this is meant for use after an
        // update.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "w"))
            if (entry.is_regular_file())
                largest = std::max(largest, static_cast<int64_t>(entry.file_size()));
        return largest;
    }

    platformtest::TempDir dir{"assets-bounds"};
    std::unique_ptr<nettest::HttpTestServer> server;
    AssetsManager* manager = nullptr;
};

TEST_F(AssetsManagerBoundsThreaded, AnEndlessManifestFailsAndLeavesNothing) {
    writeFile(dir / "srv/tessaroll.manifest", "{}");
    server->setFault("tessaroll.manifest", Fault::ENDLESS);
    EXPECT_EQ(update(), std::vector<int>{EventAssetsManager::ERROR_DOWNLOAD_MANIFEST});
    EXPECT_LT(largestStoredFile(), 64 * 1024) << "the failed manifest is deleted";
}

TEST_F(AssetsManagerBoundsThreaded, AManifestPastFourMebibytesFails) {
    // A sound newer manifest, padded past the bound: refused before it is read.
    writeFile(dir / "srv/tessaroll.manifest",
              "{" + std::string(5 * 1024 * 1024, ' ') + "\"version\":\"2.0.0\"," +
                  "\"remoteManifestUrl\":\"" + server->url() + "tessaroll.manifest\"," +
                  "\"packageUrl\":\"" + server->url() + "\",\"assets\":[]}");
    // The text is over 5 MiB against a bound of 4 MiB. The bound has to hold for an ordinary
    // answer and for NO_LENGTH alike, so both expect the same single code.
    for (Fault fault : {Fault::NONE, Fault::NO_LENGTH}) {
        server->setFault("tessaroll.manifest", fault);
        EXPECT_EQ(update(), std::vector<int>{EventAssetsManager::ERROR_DOWNLOAD_MANIFEST});
        EXPECT_LT(largestStoredFile(), 64 * 1024);
        manager->release();
        // Cleared so that TearDown() does not release the same manager a second time.
        manager = nullptr;
    }
}

}  // namespace
}  // namespace engine::testing
