// What game-host tells a person at the end of the README's main run: the screens with the
// virtual times of the log, what the game saved and what it downloaded.
#include <algorithm>

#include "tests/e2e/E2ETestSupport.h"

namespace e2e {
namespace {

class RunSummaryTest : public GameRun {
public:
    hosttest::Run mainRun() {
        const hosttest::Run result = hosttest::runHost(
            dir,
            {"--writable", writable(), "--log", dir / "main.log", "--asset-server", "local",
             "--touches", std::string(GAME_SOURCE_DIR) + "/demo/touches/title-to-selection.txt",
             "--seconds", "12"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        log = readFile(dir / "main.log");
        return result;
    }
    // "NAME at T s" of every screen the log shows entered, transitions left out.
    std::string screensOfTheLog() const {
        std::string out;
        std::istringstream lines(log);
        std::string line;
        const std::string mark = " host scene entered: ";
        for (const std::string& name : screens()) {
            while (std::getline(lines, line) && (line.find(mark) == std::string::npos ||
                                                 line.find("Transition") != std::string::npos)) {
            }
            out +=
                (out.empty() ? "" : ", ") + name + " at " + line.substr(0, line.find(' ')) + " s";
        }
        return out;
    }
    // The demo asset server's address the log's start line gives ("http://127.0.0.1:PORT/").
    std::string localServer() const {
        const std::string mark = ", asset server ";
        const size_t at = log.find(mark);
        if (at == std::string::npos) return "";
        const size_t from = at + mark.size();
        return log.substr(from, log.find(" for ", from) - from);
    }
    static std::vector<std::string> summaryOf(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("game-host: ran ") == 0 || line.find("game-host: player data") == 0 ||
                line.find("game-host: log in") == 0)
                continue;
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(RunSummaryTest, TheMainRunTellsItsScreensWhatItSavedAndWhatItDownloaded) {
    const hosttest::Run first = mainRun();
    const std::string game = "https://cdn.tessaroll.example/assets/";
    // Each transfer by the game's address and the one the host really fetched.
    const std::string local = localServer();
    ASSERT_EQ(local.rfind("http://127.0.0.1:", 0), 0u) << log;
    auto from = [&](const std::string& file) {
        return game + file + ", fetched from " + local + file;
    };
    const std::vector<std::string> lines = summaryOf(first.out);
    auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "game-host: screens entered: " + screensOfTheLog());
    EXPECT_EQ(lines[0].find("game-host: screens entered: SplashScene at 0.017 s, TopScene at "
                            "3.017 s"),
              0u);
    EXPECT_NE(lines[0].find(", MusicSelectScene at "), std::string::npos);
    // The first start's settings, and the preview of the song selection opens with, fetched
    // from the demo's asset server and verified.
    EXPECT_TRUE(has("game-host:   id=version value=1")) << first.out;
    const std::string preview =
        std::string(GAME_DATA_DIR) + "/AssetServer/Preview/preview_1000.ogg";
    EXPECT_TRUE(has("game-host: saved: data.db music_hash: 1 row written")) << first.out;
    EXPECT_TRUE(has("game-host:   id=1000 music_hash= note_hash= preview_hash=" +
                    engine::AssetsManager::md5OfFile(preview)))
        << first.out;
    EXPECT_TRUE(has("game-host: downloaded: Downloads/Preview/preview_1000.ogg (" +
                    std::to_string(fs::file_size(preview)) + " bytes) from " +
                    from("Preview/preview_1000.ogg")))
        << first.out;
    EXPECT_TRUE(
        has("game-host: downloaded: tessaroll.manifest/.staging/files/"
            "version_android.txt (2 bytes) from " +
            from("version_android.txt")))
        << first.out;

    // Again on the same player data: the assets and the preview are current, nothing new.
    const hosttest::Run second = mainRun();
    EXPECT_EQ(
        summaryOf(second.out),
        (std::vector<std::string>{
            "game-host: screens entered: " + screensOfTheLog(), "game-host: saved: nothing",
            "game-host: downloaded: tessaroll.manifest/.staging/manifest (332 bytes) from " + game +
                "tessaroll.manifest, fetched from " + localServer() + "tessaroll.manifest"}))
        << second.out;
}

TEST_F(RunSummaryTest, ScoresWrittenBetweenRunsAreNotTheRunsOwnAndAFailedUpdateIsTold) {
    startOnce();
    ASSERT_TRUE(runSql(data(), SCORE_SQL));
    // The asset server is down: the update fails and is retried, nothing is saved.
    serveAssets({{"master.db", readFile(packMaster())}});
    server.reset();
    tap(TITLE_AT, TITLE_TAP);
    const hosttest::Run run = this->run(6);
    const std::vector<std::string> lines = summaryOf(run.out);
    ASSERT_GE(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[1], "game-host: saved: nothing") << run.out;
    EXPECT_NE(run.out.find("game-host: download failed: http://127.0.0.1:"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("game-host: downloaded:"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace e2e
