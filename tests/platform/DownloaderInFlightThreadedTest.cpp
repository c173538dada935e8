/*
 * Exercises the process-wide count of running transfers against a local HTTP server. The fixture
 * serves two files from a temporary folder; the tests start transfers, wait on the count and then
 * look at what the frame loop delivers. A transfer leaves the count once its end is on the
 * main-thread queue, so waiting for zero and then running one frame is enough to have the handlers
 * called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/Downloader.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/platform/TempDir.h"

namespace engine::testing {
namespace {

using nettest::Fault;
using platformtest::writeFile;

class DownloaderInFlightThreaded : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The queue is a singleton that outlives a test, so an end left there by an earlier one
        // would otherwise run in this test's frames.
        MainThreadQueue::getInstance().clear();
        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        std::filesystem::create_directories(dir / "out");
        writeFile(dir / "srv/a.bin", std::string(50000, 'a'));
        writeFile(dir / "srv/b.bin", std::string(70000, 'b'));
    }
    void TearDown() override {
        server.reset();
        MainThreadQueue::getInstance().clear();
        EngineTest::TearDown();
    }
    platformtest::TempDir dir{"inflight"};
    std::unique_ptr<nettest::HttpTestServer> server;
};

TEST_F(DownloaderInFlightThreaded, ATransferIsInFlightUntilItsEndIsQueuedThenEndsInTheNextFrame) {
    Downloader downloader;
    std::vector<std::string> ends;
    downloader.onFileTaskSuccess = [&](const DownloadTask& t) {
        ends.push_back("ok " + t.identifier);
    };
    downloader.onTaskError = [&](const DownloadTask& t, int, int, const std::string&) {
        ends.push_back("error " + t.identifier);
    };
    server->setFault("b.bin", Fault::NOT_FOUND);
    EXPECT_EQ(Downloader::getTransfersInFlight(), 0);
    downloader.createDownloadFileTask(server->url() + "a.bin", dir / "out/a.bin", "a");
    downloader.createDownloadFileTask(server->url() + "b.bin", dir / "out/b.bin", "b");
    EXPECT_EQ(Downloader::getTransfersInFlight(), 2);

    // Once none is in flight, one frame delivers both ends, success and error alike.
    ASSERT_TRUE(Downloader::waitForTransfersInFlight(10.0));
    // The wait ran no frame, so both ends still sit in the queue and no handler has been called.
    EXPECT_TRUE(ends.empty());
    director()->runFrame();
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(downloader.getLiveTaskCount(), 0u);
}

TEST_F(DownloaderInFlightThreaded, ADownloaderDestroyedMidTransferLeavesNoneInFlight) {
    server->setStallMilliseconds(3000);
    server->setFault("a.bin", Fault::STALL);
    {
        Downloader downloader;
        downloader.createDownloadFileTask(server->url() + "a.bin", dir / "out/a.bin", "a");
        EXPECT_EQ(Downloader::getTransfersInFlight(), 1);
        // A stalled transfer is still in flight when the wait gives up.
        EXPECT_FALSE(Downloader::waitForTransfersInFlight(0.05));
    }
    // The server stalls for 3 s and the wait gave up after 0.05 s, so it is the destructor at the
    // end of the block that brings the count from 1 to 0.
    EXPECT_EQ(Downloader::getTransfersInFlight(), 0);
}

}  // namespace
}  // namespace engine::testing
