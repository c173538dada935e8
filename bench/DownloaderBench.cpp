// The file downloader against a local server: 200 files of 256 KB from 127.0.0.1, eight
// transfers at once, until every end has reached the main thread; beside it the curl
// command-line tool fetching the same 200 files in one run with --parallel-max 8.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/Downloader.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/platform/TempDir.h"

namespace {

// One pass moves 200 * 262,144 = 52,428,800 bytes, the figure both benchmarks report as processed.
constexpr int FILES = 200;
constexpr size_t FILE_SIZE = 256 * 1024;
// The curl run passes its own literal "8", so a change here has to be made there too for the two
// to stay comparable.
constexpr int AT_ONCE = 8;

struct Site {
    Site() {
        for (int i = 0; i < FILES; ++i) {
            std::string bytes(FILE_SIZE, '\0');
            // The file number shifts the pattern: f0 starts 0, 31, 62 and f1 starts 1, 32, 63. The
            // values wrap at 256, so up to 256 files differ from one another.
            for (size_t k = 0; k < bytes.size(); ++k)
                bytes[k] = static_cast<char>((k * 31 + static_cast<size_t>(i)) & 0xff);
            platformtest::writeFile(dir / ("srv/f" + std::to_string(i) + ".ogg"), bytes);
        }
        std::filesystem::create_directories(dir / "ours");
        // curl does not create missing output folders unless told to, so this one has to exist
        // before the tool runs.
        std::filesystem::create_directories(dir / "curl");
        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        // The stream closes at the end of the constructor, which flushes the list before any curl
        // process reads it.
        std::ofstream config(dir / "curl.cfg");
        for (int i = 0; i < FILES; ++i) {
            const std::string name = "f" + std::to_string(i) + ".ogg";
            config << "url = \"" << server->url() << name << "\"\n"
                   << "output = \"" << (dir / ("curl/" + name)) << "\"\n";
        }
    }
    // Declared before the server so that it is built first and destroyed last: the server is gone
    // before its folder is.
    platformtest::TempDir dir{"downloadbench"};
    std::unique_ptr<nettest::HttpTestServer> server;
};

Site& site() {
    static Site s;
    return s;
}

void BM_Downloader200Files8AtOnce(benchmark::State& state) {
    Site& s = site();
    engine::DownloaderHints hints;
    hints.maxConcurrentTasks = AT_ONCE;
    engine::Downloader downloader(hints);
    int ended = 0, failed = 0;
    downloader.onFileTaskSuccess = [&](const engine::DownloadTask&) { ++ended; };
    // A failure counts as an end too; otherwise the wait for FILES ends would never finish.
    downloader.onTaskError = [&](const engine::DownloadTask&, int, int, const std::string&) {
        ++ended;
        ++failed;
    };
    for (auto _ : state) {
        // Only the ends start again with each pass. The failures add up, so one failed transfer in
        // any pass marks the whole run.
        ended = 0;
        for (int i = 0; i < FILES; ++i) {
            const std::string name = "f" + std::to_string(i) + ".ogg";
            downloader.createDownloadFileTask(s.server->url() + name, s.dir / ("ours/" + name),
                                              name);
        }
        // The main thread drains its queue as a frame loop would, without waiting a frame.
        while (ended < FILES) {
            engine::MainThreadQueue::getInstance().drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    if (failed) state.SkipWithError("a transfer failed");
    state.SetBytesProcessed(state.iterations() * FILES * static_cast<int64_t>(FILE_SIZE));
}
// Real time is what counts here, because this thread mostly sleeps while the transfers run and its
// CPU time would say little.
BENCHMARK(BM_Downloader200Files8AtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlTool200Files8AtOnce(benchmark::State& state) {
    Site& s = site();
    // Built before the fork, so the child has nothing to do but exec.
    const std::string config = s.dir / "curl.cfg";
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execlp("curl", "curl", "--silent", "--no-progress-meter", "--fail", "--parallel",
                     "--parallel-max", "8", "--config", config.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Catches a failed transfer, which --fail turns into an error status, as well as the 127
        // of a child that could not start curl.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the curl tool failed (is it installed?)");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * FILES * static_cast<int64_t>(FILE_SIZE));
}
BENCHMARK(BM_CurlTool200Files8AtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
