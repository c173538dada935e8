#include "tests/e2e/E2ETestSupport.h"

namespace e2e {
namespace {

using StartUpTest = GameRun;

TEST_F(StartUpTest, AFirstStartWithNoPlayerDatabaseReachesSongSelectionWithAFreshOne) {
    ASSERT_FALSE(fs::exists(data()));
    tap(TITLE_AT, TITLE_TAP);
    run(8);
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    // The launch as the phone sees it.
    for (const char* line :
         {"syslog D/main: applicationStartupHook", "host view \"Tessaroll\"",
          "(\"TopScene::onEnter\")", "(\"LoadingScene::init\")", "\"SystemSound/Bgm/title.ogg\""})
        EXPECT_TRUE(logHas(line)) << line << "\nin:\n" << log;
    // No manifest in the pack: the update cannot run and the data on the device is used.
    EXPECT_TRUE(logHas("(\"LoadingScene::_updateAssetFailed\")"));

    // The player database was made at the hand-off, with its backup.
    EXPECT_EQ(cell(data(),
                   "SELECT count(*) FROM sqlite_master WHERE name IN "
                   "('score','course_score','favorite_music','kvs','music_hash')"),
              "5");
    EXPECT_EQ(cell(data(), "SELECT value FROM kvs WHERE id='version'"), "1");
    EXPECT_TRUE(fs::exists(writable() + "/data.backup"));
}

TEST_F(StartUpTest, ADamagedPlayerDatabaseIsRestoredFromTheBackup) {
    startOnce();
    ASSERT_TRUE(runSql(data(), SCORE_SQL));
    // This start's open writes the score into the backup.
    startOnce();
    ASSERT_EQ(cell(data(), SCORE_QUERY), "987654");

    const std::string bytes = readFile(data());
    writeFile(data(), bytes.substr(0, bytes.size() / 3) + std::string(4096, '\x5a'));
    // The data store restores from its backup within two starts.
    for (int start = 0; start < 2 && cell(data(), SCORE_QUERY) != "987654"; ++start) {
        tap(TITLE_AT, TITLE_TAP);
        run(8);
        EXPECT_EQ(screens(), TO_SELECTION);
    }
    EXPECT_EQ(cell(data(), SCORE_QUERY), "987654");
    EXPECT_EQ(cell(data(), "PRAGMA integrity_check"), "ok");
}

TEST_F(StartUpTest, TheAssetUpdateBringsTheRequiredVersionAndTheGateLetsAnEqualVersionThrough) {
    serveAssets({{"master.db", readFile(packMaster())}, {"version_android.txt", "5\n"}});
    tap(TITLE_AT, TITLE_TAP);
    run(9, {"--version-code", "5"});
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    EXPECT_EQ(server->requests("tessaroll.manifest"), 1);
    EXPECT_EQ(server->requests("version_android.txt"), 1);
    // The master database had the packaged digest already.
    EXPECT_EQ(server->requests("master.db"), 0);
    EXPECT_EQ(readFile(writable() + "/tessaroll.manifest/version_android.txt"), "5\n");
}

TEST_F(StartUpTest, AnAppOlderThanTheRequiredVersionIsHeldByTheStorePopup) {
    serveAssets({{"master.db", readFile(packMaster())}, {"version_android.txt", "5\n"}});
    tap(TITLE_AT, TITLE_TAP);
    tap(8.0, UPDATE_BUTTON);
    tap(9.0, UPDATE_BUTTON);
    run(12, {"--version-code", "4"});
    EXPECT_EQ(screens(), (Screens{"SplashScene", "TopScene", "LoadingScene"})) << log;
    // The button opens the store each time; the popup stays.
    EXPECT_EQ(logCount("SystemUtility.openPlayStore()V"), 2u) << log;
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(StartUpTest, AMasterDatabaseFailingItsCheckRemovesTheUpdateAndGoesBackToTheTitle) {
    serveAssets({{"master.db", changedMaster("DELETE FROM music WHERE id=1000;")}});
    tap(TITLE_AT, TITLE_TAP);
    // Back on the title: the next tap downloads everything afresh.
    tap(9.0, TITLE_TAP);
    run(13);
    EXPECT_EQ(screens(), (Screens{"SplashScene", "TopScene", "LoadingScene", "TopScene",
                                  "LoadingScene", "TopScene"}))
        << log;
    EXPECT_EQ(server->requests("master.db"), 2);
    EXPECT_FALSE(fs::exists(writable() + "/tessaroll.manifest/master.db"));
    // The player database is not touched on that road.
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(StartUpTest, AMasterDatabaseBeyondTheCatalogueBoundsIsRefusedAsADamagedOne) {
    serveAssets({{"master.db",
                  changedMaster("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 10001) INSERT INTO music(id, name, file) "
                                "SELECT 100000 + i * 10, 'song', 'song' FROM n;")}});
    tap(TITLE_AT, TITLE_TAP);
    run(8);
    EXPECT_EQ(screens(), (Screens{"SplashScene", "TopScene", "LoadingScene", "TopScene"})) << log;
    EXPECT_FALSE(fs::exists(writable() + "/tessaroll.manifest/master.db"));
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(StartUpTest, CacheClearRemovesTheDownloadsAndTheNextStartFetchesTheUpdateAgain) {
    const std::string master = changedMaster(
        "UPDATE music SET name=name WHERE id=1000;"
        "CREATE TABLE IF NOT EXISTS marker(id INTEGER);");
    serveAssets({{"master.db", master}});
    startOnce();
    EXPECT_EQ(server->requests("master.db"), 1);
    ASSERT_TRUE(fs::exists(writable() + "/tessaroll.manifest/master.db"));
    writeFile(writable() + "/Downloads/first_light.ogg", "old audio");

    // An unchanged start fetches nothing.
    startOnce();
    EXPECT_EQ(server->requests("master.db"), 1);

    tap(TITLE_AT, CACHE_CLEAR_BUTTON);
    tap(TITLE_AT + 0.8, POPUP_YES);
    tap(TITLE_AT + 2.0, TITLE_TAP);
    run(10);
    EXPECT_TRUE(logHas("SystemUtility.removeDirectory(Ljava/lang/String;)V (\"" + writable() +
                       "/Downloads\")"))
        << log;
    // Song selection fetches its preview into a new "Downloads" again; the old audio is gone.
    EXPECT_FALSE(fs::exists(writable() + "/Downloads/first_light.ogg"));
    EXPECT_EQ(screens(), TO_SELECTION);
    EXPECT_EQ(server->requests("master.db"), 2);
    EXPECT_EQ(readFile(writable() + "/tessaroll.manifest/master.db"), master);
}

TEST_F(StartUpTest, AFailingServerIsRetriedFourTimesThenTheGameGoesOnWithTheDataOnTheDevice) {
    serveAssets({{"master.db", changedMaster("CREATE TABLE IF NOT EXISTS marker(id INTEGER);")}});
    server->setFault("master.db", nettest::Fault::NOT_FOUND);
    tap(TITLE_AT, TITLE_TAP);
    run(12);
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    EXPECT_EQ(server->requests("master.db"), 5);
    EXPECT_TRUE(logHas("(\"LoadingScene::_updateAssetFailed\")"));
}

TEST_F(StartUpTest, OnADeviceInEnglishTheLanguageIsAskedFirstAndTheTitleIsBuiltAgain) {
    tap(TITLE_AT + 0.2, ENGLISH_BUTTON);
    // The splash again, then the title.
    tap(TITLE_AT + 5.0, TITLE_TAP);
    run(12, {"--language", "en"});
    EXPECT_EQ(screens(), (Screens{"SplashScene", "TopScene", "SplashScene", "TopScene",
                                  "LoadingScene", "MusicSelectScene"}))
        << log;
}

TEST_F(StartUpTest, BackgroundAndForegroundOnTheTitleAndLoadingScreensPauseOnlyTheAudio) {
    tap(TITLE_AT + 1.0, TITLE_TAP);
    run(12, {"--background-at", "3.2", "--foreground-at", "4.0", "--background-at", "5.5",
             "--foreground-at", "6.5"});
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    EXPECT_EQ(logCount(" suspend\n"), 2u) << log;
    EXPECT_EQ(logCount(" resume\n"), 2u);
    // The clock stood still while in the background: 1.8 s of the 12 s of host time.
    EXPECT_TRUE(logHas("host end: 612 frames, 10.200 s of virtual time")) << log;
}

}  // namespace
}  // namespace e2e
