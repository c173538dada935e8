/*
 * Runs the downloader against a local HTTP server that can be told to misbehave, and compares what
 * its handlers report with exact strings. Transfers run on worker threads, while their ends reach
 * the handlers through the main-thread queue, which is emptied by running frames. A test therefore
 * starts tasks, pumps frames until enough ends have been recorded, and then checks the record, the
 * files on disk and the server's request counts. The later tests set size and time bounds and
 * plant links in the writable folder to see which files may be written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/platform/TempDir.h"

namespace engine::testing {
namespace {

using nettest::Fault;
using platformtest::readFile;
using platformtest::writeFile;

// What the handlers saw, in order; touched on the main thread only.
struct Seen {
    // One progress report: bytes is what arrived since the report before, total the sum so far,
    // and expected the announced size, or UNKNOWN_SIZE when the server sends no length.
    struct Progress {
        std::string id;
        int64_t bytes, total, expected;
    };
    std::vector<std::string> ends;  // "ok:<id>" or "error:<id>:<code>:<internal>"
    std::vector<Progress> progress;
    std::vector<std::string> messages;
    // Set by the success and error handlers and overwritten at each end, so it names the thread of
    // the latest one. Progress reports leave it alone.
    std::thread::id handlerThread;
};

class DownloaderThreaded : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainThreadQueue::getInstance().clear();
        // The address map is static like the queue, so a mapping left by another test would
        // redirect this one's requests.
        Downloader::clearAddressMap();
        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        std::filesystem::create_directories(dir / "out");
    }
    void TearDown() override {
        server.reset();
        MainThreadQueue::getInstance().clear();
        Downloader::clearAddressMap();
        EngineTest::TearDown();
    }

    // Points the three handlers at seen. They capture the fixture, so the downloader must not
    // deliver anything after the fixture is gone; the tests keep it as a local, which dies first.
    // A test may replace a handler afterwards, as the retry test does with onTaskError.
    void listen(Downloader& d) {
        d.onFileTaskSuccess = [this](const DownloadTask& t) {
            seen.handlerThread = std::this_thread::get_id();
            seen.ends.push_back("ok:" + t.identifier);
        };
        d.onTaskError = [this](const DownloadTask& t, int code, int internal,
                               const std::string& message) {
            seen.handlerThread = std::this_thread::get_id();
            // A 404 for task "f" becomes "error:f:-3:404": first the downloader's own code, then
            // the internal one, whose meaning depends on the first.
            seen.ends.push_back("error:" + t.identifier + ":" + std::to_string(code) + ":" +
                                std::to_string(internal));
            seen.messages.push_back(message);
        };
        d.onTaskProgress = [this](const DownloadTask& t, int64_t bytes, int64_t total,
                                  int64_t expected) {
            seen.progress.push_back({t.identifier, bytes, total, expected});
        };
    }

    // Runs frames until done() or 10 s of wall time.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the clock, so one that already holds runs no frame at
        // all, and one that comes true in the last frame still counts as success.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            director()->runFrame();
            // Gives the worker threads time to make progress; without the pause the loop would
            // spin through frames that have nothing to deliver.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Counts everything recorded since seen was last reset, not just new ends, so a second call in
    // a test needs the running total. More than count also passes; the comparison of the whole
    // list that follows is what catches a surplus end.
    bool pumpEnds(size_t count) {
        return pumpUntil([&] { return seen.ends.size() >= count; });
    }

    // Makes content in which misplaced data shows. Steps of 7 modulo 26 give "ahov" for the first
    // four bytes, and i / 251 shifts the pattern by one letter every 251 bytes, so a lost or
    // repeated block does not line up again. With the default seed the bytes stay within 'a' to
    // 'z', which leaves '\xff' and '<' free as marks of foreign content.
    static std::string bytes(size_t size, char seed = 'a') {
        std::string s(size, '\0');
        for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + (i * 7 + i / 251) % 26);
        return s;
    }

    platformtest::TempDir dir{"downloader"};
    std::unique_ptr<nettest::HttpTestServer> server;
    Seen seen;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(DownloaderThreaded, FileArrivesWithProgressInOrderAndTheEndOnTheMainThread) {
    const std::string content = bytes(300000);
    writeFile(dir / "srv/songs/a.ogg", content);
    Downloader d;
    listen(d);
    auto task = d.createDownloadFileTask(server->url() + "songs/a.ogg", dir / "out/a.tmp", "a");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->requestURL, server->url() + "songs/a.ogg");
    EXPECT_EQ(task->storagePath, dir / "out/a.tmp");
    EXPECT_TRUE(seen.ends.empty()) << "never inside the call that made the task";
    EXPECT_EQ(d.getLiveTaskCount(), 1u);

    ASSERT_TRUE(pumpEnds(1));
    EXPECT_EQ(seen.ends, std::vector<std::string>{"ok:a"});
    EXPECT_EQ(seen.handlerThread, std::this_thread::get_id());
    EXPECT_EQ(readFile(dir / "out/a.tmp"), content);
    // A task stays live until its end has been delivered, so the count falls from 1 to 0 in the
    // frame that ran the handler.
    EXPECT_EQ(d.getLiveTaskCount(), 0u);

    ASSERT_FALSE(seen.progress.empty());
    int64_t sum = 0, last = 0;
    for (const Seen::Progress& p : seen.progress) {
        sum += p.bytes;
        EXPECT_EQ(p.total, sum);
        // last starts at 0, so even the first report must carry at least one byte, and a report
        // that adds nothing fails here.
        EXPECT_GT(p.total, last);
        EXPECT_EQ(p.expected, static_cast<int64_t>(content.size()));
        last = p.total;
    }
    EXPECT_EQ(last, static_cast<int64_t>(content.size()));
}

TEST_F(DownloaderThreaded, TheWatcherSeesEachTransferOnceBeforeItsHandlers) {
    writeFile(dir / "srv/w.ogg", bytes(4321));
    server->setFault("missing.ogg", Fault::NOT_FOUND);
    Downloader::setTransferWatcher([this](const Downloader::TransferEnd& end) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        // Written into the same list as the ends, so the list shows the order between watcher and
        // handlers. The server address and the folder are cut off because they differ from run to
        // run: the first transfer reads "watched:w.ogg:w.tmp:ok:0:4321".
        seen.ends.push_back("watched:" + end.url.substr(server->url().size()) + ":" +
                            std::filesystem::path(end.storagePath).filename().string() + ":" +
                            (end.ok ? "ok" : "error") + ":" + std::to_string(end.errorCode) + ":" +
                            std::to_string(end.bytes));
    });
    Downloader d;
    listen(d);
    // Two tasks of one transfer are watched once.
    d.createDownloadFileTask(server->url() + "w.ogg", dir / "out/w.tmp", "a");
    d.createDownloadFileTask(server->url() + "w.ogg", dir / "out/w.tmp", "b");
    // Three entries: one from the watcher and one end for each of the two tasks that share the
    // transfer. The 5 further down is again a total, these three plus the watcher's entry and the
    // end of the missing file.
    ASSERT_TRUE(pumpEnds(3));
    d.createDownloadFileTask(server->url() + "missing.ogg", dir / "out/m.tmp", "m");
    ASSERT_TRUE(pumpEnds(5));
    // The watcher is static and outlives the downloader, while its lambda captures this fixture.
    // It has to be taken out before the test ends.
    Downloader::setTransferWatcher({});
    // For the missing file the watcher is given the code -3 and 0 bytes, as the body of an error
    // page does not count as received. The HTTP status 404 appears just in the handler's internal
    // code.
    EXPECT_EQ(seen.ends,
              (std::vector<std::string>{"watched:w.ogg:w.tmp:ok:0:4321", "ok:a", "ok:b",
                                        "watched:missing.ogg:m.tmp:error:-3:0", "error:m:-3:404"}));

    // Unwatched again: the handlers alone.
    seen = Seen();
    d.createDownloadFileTask(server->url() + "w.ogg", dir / "out/w2.tmp", "c");
    ASSERT_TRUE(pumpEnds(1));
    EXPECT_EQ(seen.ends, std::vector<std::string>{"ok:c"});
}

struct FaultCase {
    const char* name;
    Fault fault;
    const char* end;  // the end reported for task "f"
};

TEST_F(DownloaderThreaded, EachServerFaultEndsAsItShould) {
    const std::string content = bytes(200000);
    writeFile(dir / "srv/f.ogg", content);
    // The internal code follows the first one: with -3 it is the HTTP status, with -2 the libcurl
    // result. A stalled transfer thus ends as "-2:28", while a 500 answer ends as "-3:500".
    const std::vector<FaultCase> cases = {
        {"404", Fault::NOT_FOUND, "error:f:-3:404"},
        {"500", Fault::SERVER_ERROR, "error:f:-3:500"},
        {"cut half way", Fault::CUT_HALF_WAY, "error:f:-2:18"},  // CURLE_PARTIAL_FILE
        {"stalled", Fault::STALL, "error:f:-2:28"},              // CURLE_OPERATION_TIMEDOUT
        {"redirect to a file", Fault::REDIRECT_TO_FILE, "error:f:-2:1"},  // unsupported scheme
        {"wrong bytes", Fault::WRONG_BYTES, "ok:f"},  // the downloader does not judge content
        {"redirect", Fault::REDIRECT, "ok:f"},
        {"no length", Fault::NO_LENGTH, "ok:f"},
    };
    DownloaderHints hints;
    // The client gives up after 1 s without enough data and the server stays silent for 4 s, so
    // the stalled case ends by the client's limit and not because the server went on. Raising the
    // first above the second would turn that case into a success.
    hints.lowSpeedSeconds = 1;
    server->setStallMilliseconds(4000);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record must be emptied for each case, or pumpEnds(1) would be satisfied by the end
        // of the case before and return without waiting.
        seen = Seen();
        server->clearFaults();
        server->setFault("f.ogg", c.fault);
        // A stale, longer file from an earlier attempt.
        writeFile(dir / "out/f.tmp", std::string(500000, '\xff'));
        Downloader d(hints);
        listen(d);
        d.createDownloadFileTask(server->url() + "f.ogg", dir / "out/f.tmp", "f");
        ASSERT_TRUE(pumpEnds(1));
        EXPECT_EQ(seen.ends, std::vector<std::string>{c.end});
        const std::string written = readFile(dir / "out/f.tmp");
        // The stale file has 500000 bytes and the served one 200000. Writing over it without
        // cutting it first would leave 300000 bytes of '\xff' at the end, and a failed transfer
        // must not leave them either.
        EXPECT_EQ(written.find('\xff'), std::string::npos) << "the old file is never kept";
        EXPECT_EQ(written.find("<html>"), std::string::npos) << "an error page is never kept";
        if (c.fault == Fault::NONE || c.fault == Fault::REDIRECT || c.fault == Fault::NO_LENGTH) {
            EXPECT_EQ(written, content);
        }
        // Without a length there is nothing to measure progress against, yet total still counts up
        // and ends at the true size of 200000.
        if (c.fault == Fault::NO_LENGTH) {
            ASSERT_FALSE(seen.progress.empty());
            for (const Seen::Progress& p : seen.progress) {
                EXPECT_EQ(p.expected, Downloader::UNKNOWN_SIZE);
            }
            EXPECT_EQ(seen.progress.back().total, static_cast<int64_t>(content.size()));
        }
    }
}

TEST_F(DownloaderThreaded, AServerThatIsDownIsANetworkError) {
    // The address has to be read while the server lives. Once it is reset nothing listens on that
    // port, so the connection is refused.
    const std::string url = server->url() + "gone.ogg";
    server.reset();
    Downloader d;
    listen(d);
    d.createDownloadFileTask(url, dir / "out/gone.tmp", "g");
    ASSERT_TRUE(pumpEnds(1));
    EXPECT_EQ(seen.ends, std::vector<std::string>{"error:g:-2:7"});  // CURLE_COULDNT_CONNECT
}

TEST_F(DownloaderThreaded, BadTasksAndUnwritableFilesFailOnALaterFrame) {
    writeFile(dir / "srv/a.ogg", "abc");
    Downloader d;
    listen(d);
    // Empty arguments are reported as -4 with internal code 0. The missing folder is reported as
    // -1 with errno 2 (ENOENT), which also shows that the downloader does not create the folder
    // itself.
    d.createDownloadFileTask("", dir / "out/x.tmp", "no url");
    d.createDownloadFileTask(server->url() + "a.ogg", "", "no path");
    d.createDownloadFileTask(server->url() + "a.ogg", dir / "missing/folder/a.tmp", "no folder");
    EXPECT_TRUE(seen.ends.empty());
    ASSERT_TRUE(pumpEnds(3));
    // The test fixes which three ends arrive but not their order, so both sides are compared
    // sorted.
    std::sort(seen.ends.begin(), seen.ends.end());
    EXPECT_EQ(seen.ends, (std::vector<std::string>{"error:no folder:-1:2", "error:no path:-4:0",
                                                   "error:no url:-4:0"}));
}

TEST_F(DownloaderThreaded, ManyFilesRunSeveralAtOnce) {
    DownloaderHints hints;
    hints.maxConcurrentTasks = 3;
    Downloader d(hints);
    listen(d);
    for (int i = 0; i < 12; ++i) {
        // Every file starts from its own letter, 'a' to 'l', so content that lands in the wrong
        // file fails the comparison below.
        writeFile(dir / ("srv/" + std::to_string(i)), bytes(40000, static_cast<char>('a' + i)));
        d.createDownloadFileTask(server->url() + std::to_string(i),
                                 dir / ("out/" + std::to_string(i)), std::to_string(i));
    }
    // Tasks waiting for a free slot count as live too, and no frame has run yet that could have
    // delivered an end, so all 12 are counted although at most 3 may run.
    EXPECT_EQ(d.getLiveTaskCount(), 12u);
    ASSERT_TRUE(pumpEnds(12));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(readFile(dir / ("out/" + std::to_string(i))),
                  bytes(40000, static_cast<char>('a' + i)));
    }
    for (const std::string& end : seen.ends) {
        EXPECT_EQ(end.substr(0, 3), "ok:");
    }
}

TEST_F(DownloaderThreaded, ASecondRequestForARunningFileJoinsItsTransfer) {
    const std::string content = bytes(200000);
    writeFile(dir / "srv/a.ogg", content);
    // The stall of 300 ms keeps the first transfer running while the two further requests are
    // made; on a quick transfer they could come too late to join.
    server->setFault("a.ogg", Fault::STALL);
    server->setStallMilliseconds(300);
    Downloader d;
    listen(d);
    const std::string url = server->url() + "a.ogg";
    auto first = d.createDownloadFileTask(url, dir / "out/a.tmp", url);
    auto same = d.createDownloadFileTask(url, dir / "out/a.tmp", url);
    auto other = d.createDownloadFileTask(url, dir / "out/a.tmp", "other");
    // Address, path and identifier all match, so the second call returns the existing task. The
    // third differs in its identifier alone and becomes a task of its own on the same transfer,
    // which gives two live tasks from three calls.
    EXPECT_EQ(first, same) << "the same task: its handlers run once";
    EXPECT_NE(first, other);
    EXPECT_EQ(d.getLiveTaskCount(), 2u);
    ASSERT_TRUE(pumpEnds(2));
    // Tasks on a shared transfer end in the order they were made.
    EXPECT_EQ(seen.ends, (std::vector<std::string>{"ok:" + url, "ok:other"}));
    EXPECT_EQ(server->requests("a.ogg"), 1);
    EXPECT_EQ(readFile(dir / "out/a.tmp"), content);
}

TEST_F(DownloaderThreaded, AnotherUrlForARunningFileWaitsForItsEnd) {
    writeFile(dir / "srv/old.ogg", bytes(200000, 'a'));
    writeFile(dir / "srv/new.ogg", bytes(1000, 'q'));
    server->setFault("old.ogg", Fault::STALL);
    server->setStallMilliseconds(300);
    Downloader d;
    listen(d);
    d.createDownloadFileTask(server->url() + "old.ogg", dir / "out/x.tmp", "old");
    d.createDownloadFileTask(server->url() + "new.ogg", dir / "out/x.tmp", "new");
    // While the first writes, the second has not touched the server.
    ASSERT_TRUE(pumpUntil([&] { return server->requests("old.ogg") == 1; }));
    // Stays well inside the 300 ms stall and gives a second transfer that had started too early
    // the time to reach the server, where the request count would show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    director()->runFrames(3);
    EXPECT_EQ(server->requests("new.ogg"), 0);
    ASSERT_TRUE(pumpEnds(2));
    EXPECT_EQ(seen.ends, (std::vector<std::string>{"ok:old", "ok:new"}));
    // The later task decides the content. Just its 1000 bytes may remain, with nothing left of the
    // 200000 written before.
    EXPECT_EQ(readFile(dir / "out/x.tmp"), bytes(1000, 'q'));
    EXPECT_EQ(server->requests("new.ogg"), 1);
}

TEST_F(DownloaderThreaded, DestructionCancelsRunningTransfersAndQueuedHandlers) {
    writeFile(dir / "srv/slow.ogg", bytes(100000));
    writeFile(dir / "srv/fast.ogg", bytes(10));
    server->setFault("slow.ogg", Fault::STALL);
    server->setStallMilliseconds(5000);
    // Held by pointer so that the test can destroy it in the middle and go on running frames
    // afterwards.
    auto d = std::make_unique<Downloader>();
    listen(*d);
    d->createDownloadFileTask(server->url() + "slow.ogg", dir / "out/slow.tmp", "slow");
    ASSERT_TRUE(pumpUntil([&] { return server->requests("slow.ogg") == 1; }));
    // Asked for only now, so that no frame runs its end before the destruction: it ends on
    // the worker and its end waits in the main-thread queue.
    d->createDownloadFileTask(server->url() + "fast.ogg", dir / "out/fast.tmp", "fast");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Watches the queue without running a frame. pumpUntil would not do here, because it would
    // deliver the very end that has to be still waiting when the downloader goes.
    while (MainThreadQueue::getInstance().pendingCount() == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto before = std::chrono::steady_clock::now();
    d.reset();
    // The server would hold the connection for 5 s, so finishing in under 2 s means the destructor
    // aborts the transfer rather than waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2))
        << "a stalled transfer does not hold up the shutdown";
    // The queue still holds what the fast transfer put there. These frames run it after the
    // downloader's death, and it must then call no handler.
    director()->runFrames(5);
    EXPECT_TRUE(seen.ends.empty());
}

TEST_F(DownloaderThreaded, AHandlerMayStartTheNextTaskForTheSameFile) {
    writeFile(dir / "srv/a.ogg", bytes(5000));
    server->setFault("a.ogg", Fault::NOT_FOUND);
    Downloader d;
    listen(d);
    // Replaces the error handler set by listen; the success handler stays and records the retry.
    d.onTaskError = [&](const DownloadTask& t, int, int, const std::string&) {
        seen.ends.push_back("error:" + t.identifier);
        server->clearFaults();
        // Runs inside the delivery of the first end, for the same path. The finished transfer must
        // no longer hold the path by then, or the retry would join it or wait for it forever.
        d.createDownloadFileTask(t.requestURL, t.storagePath, "retry");
    };
    d.createDownloadFileTask(server->url() + "a.ogg", dir / "out/a.tmp", "first");
    ASSERT_TRUE(pumpEnds(2));
    EXPECT_EQ(seen.ends, (std::vector<std::string>{"error:first", "ok:retry"}));
    EXPECT_EQ(readFile(dir / "out/a.tmp"), bytes(5000));
}

TEST_F(DownloaderThreaded, AMappedAddressIsFetchedFromItsReplacement) {
    writeFile(dir / "srv/assets/a.ogg", "mapped");
    // Maps by prefix: the part after it, here "assets/a.ogg", is kept and appended to the
    // replacement. An address without a mapped prefix comes back unchanged.
    Downloader::mapAddress("https://cdn.example.invalid/", server->url());
    EXPECT_EQ(Downloader::mappedAddress("https://cdn.example.invalid/assets/a.ogg"),
              server->url() + "assets/a.ogg");
    EXPECT_EQ(Downloader::mappedAddress("https://other.invalid/a"), "https://other.invalid/a");
    Downloader d;
    listen(d);
    auto task = d.createDownloadFileTask("https://cdn.example.invalid/assets/a.ogg",
                                         dir / "out/a.tmp", "a");
    // The task keeps the address it was asked for, so callers can still match on it; the
    // replacement is used for the request alone. The .invalid domain is reserved and does not
    // resolve, so a successful end proves that the mapping was applied.
    EXPECT_EQ(task->requestURL, "https://cdn.example.invalid/assets/a.ogg");
    ASSERT_TRUE(pumpEnds(1));
    EXPECT_EQ(seen.ends, std::vector<std::string>{"ok:a"});
    EXPECT_EQ(readFile(dir / "out/a.tmp"), "mapped");
}

struct BoundCase {
    const char* name;
    Fault fault;
    // The size bound in bytes, then the deadline in seconds. A 0 means that the task sets no bound
    // of its own and takes the value from the hints.
    DownloadLimits limits;
    const char* end;
};

TEST_F(DownloaderThreaded, ATransferPastItsBoundsFailsAndLeavesNoFile) {
    const std::string content = bytes(200000);
    writeFile(dir / "srv/f.ogg", content);
    // The bound is inclusive: the file has 200000 bytes and passes at 200000. A length announced
    // in advance can be refused at once, whereas a body without one has to be counted as it
    // arrives, so both ways are tried above the bound and exactly at it.
    const std::vector<BoundCase> cases = {
        {"endless body", Fault::ENDLESS, {1 << 20, 0}, "error:f:-2:63"},  // FILESIZE_EXCEEDED
        {"announced too large", Fault::NONE, {100000, 0}, "error:f:-2:63"},
        {"too large, no length", Fault::NO_LENGTH, {100000, 0}, "error:f:-2:63"},
        {"trickle", Fault::TRICKLE, {0, 1.0}, "error:f:-2:28"},  // OPERATION_TIMEDOUT
        {"exactly the bound", Fault::NONE, {200000, 0}, "ok:f"},
        {"exactly the bound, no length", Fault::NO_LENGTH, {200000, 0}, "ok:f"},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        seen = Seen();
        server->clearFaults();
        server->setFault("f.ogg", c.fault);
        writeFile(dir / "out/f.tmp", "an earlier attempt");
        Downloader d;
        listen(d);
        auto task =
            d.createDownloadFileTask(server->url() + "f.ogg", dir / "out/f.tmp", "f", c.limits);
        ASSERT_TRUE(pumpEnds(1));
        EXPECT_EQ(seen.ends, std::vector<std::string>{c.end});
        if (std::string(c.end) == "ok:f") {
            EXPECT_EQ(readFile(dir / "out/f.tmp"), content);
        } else {
            // A failure removes the file altogether, including the content of the earlier attempt
            // that lay there before the transfer.
            EXPECT_FALSE(std::filesystem::exists(dir / "out/f.tmp"));
        }
    }
}

TEST_F(DownloaderThreaded, ATaskWithoutBoundsTakesTheHints) {
    writeFile(dir / "srv/f.ogg", bytes(5000));
    server->setFault("f.ogg", Fault::ENDLESS);
    DownloaderHints hints;
    hints.maxBytes = 300000;
    hints.deadlineSeconds = 20;
    Downloader d(hints);
    listen(d);
    auto task = d.createDownloadFileTask(server->url() + "f.ogg", dir / "out/f.tmp", "f");
    EXPECT_EQ(task->limits.maxBytes, 300000);
    EXPECT_EQ(task->limits.deadlineSeconds, 20);
    // Each field falls back on its own: {1000, 0} keeps its 1000 bytes and takes the 20 s from the
    // hints.
    auto bounded =
        d.createDownloadFileTask(server->url() + "f.ogg", dir / "out/g.tmp", "g", {1000, 0});
    EXPECT_EQ(bounded->limits.maxBytes, 1000);
    EXPECT_EQ(bounded->limits.deadlineSeconds, 20);
    ASSERT_TRUE(pumpEnds(2));
    // The two tasks write different files and run independently, so either may end first.
    std::sort(seen.ends.begin(), seen.ends.end());
    EXPECT_EQ(seen.ends, (std::vector<std::string>{"error:f:-2:63", "error:g:-2:63"}));
    int64_t most = 0;
    for (const Seen::Progress& p : seen.progress)
        if (p.id == "f") most = std::max(most, p.total);
    // The excess is never reported as progress: the largest total for "f" stays at or below the
    // 300000 it was allowed. Reports for "g" are mixed into the same list and have to be left out.
    EXPECT_LE(most, 300000);
    EXPECT_FALSE(std::filesystem::exists(dir / "out/f.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/g.tmp"));

    // The defaults keep every body a real file has and end any transfer in minutes.
    EXPECT_EQ(Downloader().getHints().maxBytes, 256LL * 1024 * 1024);
    EXPECT_EQ(Downloader().getHints().deadlineSeconds, 600);
}

// Links and special files below the writable folder: the victim outside it is never
// written, and nothing is made outside.
struct LinkCase {
    const char* name;
    // Runs once the folders exist and the writable path is set, but before the task is made. Both
    // arguments end in a slash, so names are appended to them directly.
    std::function<void(const std::string& w, const std::string& outside)> plant;
    const char* storage;  // below the writable folder
    const char* end;
};

TEST_F(DownloaderThreaded, NoFileOutsideTheWritableFolderIsWrittenThroughALink) {
    writeFile(dir / "srv/a.ogg", bytes(3000));
    namespace fs = std::filesystem;
    // With -1 the internal code is the errno of the refused open, in Linux numbering: 40 for a
    // link anywhere below the writable folder, 22 (EINVAL) for a path that climbs out through
    // "..".
    const std::vector<LinkCase> cases = {
        {"a link at the file",
         [](const std::string& w, const std::string& o) {
             fs::create_symlink(o + "victim", w + "Downloads/a.ogg.tmp");
         },
         "Downloads/a.ogg.tmp", "error:a:-1:40"},  // ELOOP
        {"a linked folder",
         [](const std::string& w, const std::string& o) {
             // Removes the folder to free its name for the link. This works because the folder is
             // still empty.
             fs::remove(w + "Downloads");
             fs::create_directory_symlink(o, w + "Downloads");
         },
         "Downloads/victim", "error:a:-1:40"},
        {"a linked folder deeper down",
         [](const std::string& w, const std::string& o) {
             fs::create_directory_symlink(o, w + ".staging");
         },
         ".staging/victim", "error:a:-1:40"},
        {"a file in place of a folder",
         [](const std::string& w, const std::string&) { writeFile(w + "staged", "x"); },
         "staged/victim", "error:a:-1:20"},  // ENOTDIR
        {"a FIFO at the file",
         [](const std::string& w, const std::string&) {
             // Opening a FIFO for writing normally blocks until a reader appears, and none does
             // here. A non-blocking open fails at once with ENXIO instead, so a hang in this case
             // means the open has become a blocking one.
             ASSERT_EQ(::mkfifo((w + "Downloads/a.ogg.tmp").c_str(), 0600), 0);
         },
         "Downloads/a.ogg.tmp", "error:a:-1:6"},  // ENXIO: never waits for a reader
        {"a way out by name", [](const std::string&, const std::string&) {},
         "Downloads/../../outside/victim", "error:a:-1:22"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        seen = Seen();
        platformtest::TempDir world("downloader-links");
        const std::string w = world / "w/";
        const std::string outside = world / "outside/";
        fs::create_directories(w + "Downloads");
        writeFile(outside + "victim", "precious");
        FileUtils::getInstance()->setWritablePath(w);
        c.plant(w, outside);
        Downloader d;
        listen(d);
        d.createDownloadFileTask(server->url() + "a.ogg", w + c.storage, "a");
        ASSERT_TRUE(pumpEnds(1));
        EXPECT_EQ(seen.ends, std::vector<std::string>{c.end});
        EXPECT_EQ(readFile(outside + "victim"), "precious");
        // The one entry is the victim itself; a second would be a file created through the link.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
        // The target is opened before the server is asked, so a refused path costs no request.
        EXPECT_EQ(server->totalRequests(), 0);
        server->clearFaults();
        FileUtils::getInstance()->resetForTest();
    }
}

TEST_F(DownloaderThreaded, AWritableFolderReachedThroughALinkIsTheHosts) {
    // As on a phone whose files folder lies under a linked folder: links above it are kept.
    writeFile(dir / "srv/a.ogg", bytes(3000));
    std::filesystem::create_directories(dir / "real/w/Downloads");
    std::filesystem::create_directory_symlink(dir / "real", dir / "via");
    // The writable path itself runs through the link "via". Links are refused from this folder
    // downwards, not on the way to it, so the same kind of link that fails in the test above is
    // accepted here.
    FileUtils::getInstance()->setWritablePath(dir / "via/w");
    Downloader d;
    listen(d);
    d.createDownloadFileTask(server->url() + "a.ogg", dir / "via/w/Downloads/a.tmp", "a");
    ASSERT_TRUE(pumpEnds(1));
    FileUtils::getInstance()->resetForTest();
    EXPECT_EQ(seen.ends, std::vector<std::string>{"ok:a"});
    // Read through the real folder, to show that the bytes landed where the link leads.
    EXPECT_EQ(readFile(dir / "real/w/Downloads/a.tmp"), bytes(3000));
}

}  // namespace
}  // namespace engine::testing
