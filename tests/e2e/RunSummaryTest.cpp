// What game-host tells a person at the end of the README's main run: the screens with the
// virtual times of the log, what the game saved and what it downloaded.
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
    const std::string base = "https://cdn.tessaroll.example/assets/";
    EXPECT_EQ(summaryOf(first.out),
              (std::vector<std::string>{
                  "game-host: screens entered: " + screensOfTheLog(),
                  "game-host: saved: data.db kvs: 4 rows written",
                  "game-host:   id=bgm_offset_time value=1",
                  "game-host:   id=bgm_offset_time_ms value=10", "game-host:   id=version value=1",
                  "game-host:   id=running_special_id value=1",
                  "game-host: downloaded: tessaroll.manifest/.staging/manifest (332 bytes) from " +
                      base + "tessaroll.manifest",
                  "game-host: downloaded: tessaroll.manifest/.staging/files/version_android.txt "
                  "(2 bytes) from " +
                      base + "version_android.txt"}))
        << first.out;
    EXPECT_NE(first.out.find("SplashScene at 0.017 s, TopScene at 3.017 s"), std::string::npos);
    EXPECT_NE(first.out.find(", MusicSelectScene at "), std::string::npos);

    // Again on the same player data: the assets are current and nothing is written.
    const hosttest::Run second = mainRun();
    EXPECT_EQ(summaryOf(second.out),
              (std::vector<std::string>{
                  "game-host: screens entered: " + screensOfTheLog(), "game-host: saved: nothing",
                  "game-host: downloaded: tessaroll.manifest/.staging/manifest (332 bytes) from " +
                      base + "tessaroll.manifest"}))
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
