// The desktop host's closing summary, seen from what an application does in a run: the
// screens it enters (transitions left out), the lines it logs at info and above, the rows
// it writes to a database of the writable folder and the files it downloads.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/base/Application.h"
#include "platform/engine/base/ApplicationStartup.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/base/SystemLog.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/RunSummary.h"
#include "tests/platform/HostTestUtil.h"
#include "tests/platform/HttpTestServer.h"

using engine::Director;
using engine::HostOptions;
using engine::SystemLog;

namespace {

bool runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

engine::Scene* named(const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

// Plays a little game: a first screen, a fade to a second one at 0.5 s, a play result
// logged and saved, one song downloaded and moved into place and one that is missing.
class SummaryApp : public engine::Application {
public:
    explicit SummaryApp(std::string server) : _server(std::move(server)) {}

    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->runWithScene(named("First"));
        const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
        director->getScheduler()->scheduleOnce(
            [this, writable](float) {
                Director::getInstance()->replaceScene(
                    engine::TransitionFade::create(0.25f, named("Second")));
                SystemLog::write(SystemLog::PRIORITY_DEBUG, "Game", "not for the summary");
                SystemLog::write(SystemLog::PRIORITY_INFO, "Game", "play of chart 7 ended");
                runSql(writable + "data.db",
                       "INSERT INTO score VALUES(7, 990000, 4); UPDATE kvs SET value = 3 "
                       "WHERE id = 'coins'; DELETE FROM kvs WHERE id = 'old';");
                std::filesystem::create_directories(writable + "Downloads");
                _downloader = std::make_unique<engine::Downloader>();
                // One after the other, so the ends come in a fixed order.
                _downloader->onFileTaskSuccess = [this,
                                                  writable](const engine::DownloadTask& task) {
                    std::filesystem::rename(
                        task.storagePath, task.storagePath.substr(0, task.storagePath.size() - 4));
                    _downloader->createDownloadFileTask(_server + "gone.ogg",
                                                        writable + "Downloads/gone.ogg.tmp");
                };
                _downloader->createDownloadFileTask(_server + "song.ogg",
                                                    writable + "Downloads/song.ogg.tmp");
            },
            this, 0.5f, false, "later");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::string _server;
    std::unique_ptr<engine::Downloader> _downloader;
};

class HostRunSummaryThreaded : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        engine::FileUtils::getInstance()->resetForTest();
        std::filesystem::create_directories(dir / "player");
        hosttest::writeFile(dir / "srv/song.ogg", std::string(1234, 's'));
        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        // The player's database from an earlier run.
        ASSERT_TRUE(runSql(dir / "player/data.db",
                           "CREATE TABLE score(note_id INTEGER PRIMARY KEY, score INTEGER, "
                           "state INTEGER); CREATE TABLE kvs(id TEXT PRIMARY KEY, value); "
                           "INSERT INTO score VALUES(1, 500000, 2); INSERT INTO kvs "
                           "VALUES('coins', 1), ('old', 2), ('same', 5);"));
        options.writablePath = dir / "player";
        options.resourcePaths = {dir.path().string()};
        options.length = HostOptions::Length::SECONDS;
        options.seconds = 1.5;
    }
    // Runs SummaryApp, its downloads asked of url, to the end: what the host printed (a run
    // that did not end with 0 fails the test).
    std::string runApp(const std::string& url) {
        engine::HostHooks hooks;
        hooks.startup = [url](JNIEnv*) { engine::keepApplication(new SummaryApp(url)); };
        engine::DesktopHost host(options, hooks);
        std::ostringstream out, err;
        EXPECT_EQ(host.run(out, err), 0) << err.str();
        return out.str();
    }
    hosttest::TempDir dir;
    std::unique_ptr<nettest::HttpTestServer> server;
    HostOptions options;
};

TEST_F(HostRunSummaryThreaded, TellsTheScreensReportsSavedRowsAndDownloadsOfTheRun) {
    const std::string url = server->url();
    const std::string out = runApp(url);
    const std::string player = dir / "player/";
    EXPECT_EQ(out,
              "game-host: ran 90 frames, 1.500 s of virtual time\n"
              "game-host: screens entered: First at 0.017 s, Second at 0.750 s\n"
              "game-host: reported at 0.500: I/Game: play of chart 7 ended\n"
              "game-host: saved: data.db kvs: 1 row written, 1 row removed\n"
              "game-host:   id=coins value=3\n"
              "game-host: saved: data.db score: 1 row written\n"
              "game-host:   note_id=7 score=990000 state=4\n"
              "game-host: downloaded: Downloads/song.ogg (1234 bytes) from " +
                  url +
                  "song.ogg\n"
                  "game-host: download failed: " +
                  url +
                  "gone.ogg (error -3)\n"
                  "game-host: player data in " +
                  player + "\n");
    EXPECT_TRUE(std::filesystem::exists(player + "Downloads/song.ogg"));
}

// The game asks for its own server's address; the host's address map sent the transfers to
// the test's server, and the summary names both.
TEST_F(HostRunSummaryThreaded, ATransferTheAddressMapSentElsewhereNamesWhereItWent) {
    const std::string game = "https://cdn.example.test/assets/";
    engine::Downloader::mapAddress(game, server->url());
    const std::string out = runApp(game);
    engine::Downloader::mapAddress(game, "");
    EXPECT_NE(out.find("game-host: downloaded: Downloads/song.ogg (1234 bytes) from " + game +
                       "song.ogg, fetched from " + server->url() + "song.ogg\n" +
                       "game-host: download failed: " + game + "gone.ogg, fetched from " +
                       server->url() + "gone.ogg (error -3)\n"),
              std::string::npos)
        << out;
}

// Without the summary kept (a benchmark's launch) the host reads no database: the rows the
// run wrote go untold, the rest is told as ever.
TEST_F(HostRunSummaryThreaded, WithoutTheSummaryKeptNoDatabaseIsReadForIt) {
    options.keepSummary = false;
    const std::string out = runApp(server->url());
    EXPECT_NE(out.find("game-host: screens entered: First at 0.017 s, Second at 0.750 s\n"
                       "game-host: reported at 0.500: I/Game: play of chart 7 ended\n"
                       "game-host: saved: nothing\n"),
              std::string::npos)
        << out;
}

TEST_F(HostRunSummaryThreaded, ARunThatChangesNothingSaysSo) {
    options.emptyScene = true;
    options.seconds = 0.1;
    engine::DesktopHost host(options, engine::HostHooks{});
    std::ostringstream out, err;
    ASSERT_EQ(host.run(out, err), 0) << err.str();
    EXPECT_NE(out.str().find("game-host: screens entered: Scene at 0.017 s\n"
                             "game-host: saved: nothing\n"
                             "game-host: downloaded: nothing\n"),
              std::string::npos)
        << out.str();
}

TEST(RunSummaryDatabase, ATableOfAnyNameAndAFileThatIsNoDatabaseAreReadSafely) {
    hosttest::TempDir dir;
    ASSERT_TRUE(runSql(dir / "odd.db",
                       "CREATE TABLE \"we\"\"ird\"(a); INSERT INTO \"we\"\"ird\" "
                       "VALUES(NULL), ('x y');"));
    const engine::RunSummary::Tables tables = engine::RunSummary::readDatabase(dir / "odd.db");
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<engine::RunSummary::Row>& rows = tables.at("we\"ird");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "a=NULL");
    EXPECT_EQ(rows[1].text, "a=x y");
    hosttest::writeFile(dir / "text.db", "not a database");
    EXPECT_TRUE(engine::RunSummary::readDatabase(dir / "text.db").empty());
    EXPECT_EQ(hosttest::readFile(dir / "text.db"), "not a database");
    EXPECT_TRUE(engine::RunSummary::readDatabase(dir / "missing.db").empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.db"));
}

}  // namespace
