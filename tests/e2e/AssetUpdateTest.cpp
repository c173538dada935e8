// The asset update through the real game-host: an update is in use whole or not at all,
// storage is used only for what the applied manifest vouches for, and a manifest that
// cannot be stored does not hold the loading screen.
#include <signal.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/engine/base/Ref.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/e2e/E2ETestSupport.h"

namespace e2e {
namespace {

using Files = std::map<std::string, std::string>;

class AssetUpdateTest : public GameRun {
public:
    std::string storage() const { return writable() + "/tessaroll.manifest/"; }

    // Serves a version of the given set (the overlay pack's manifest is version 1.0.0).
    void serveSet(const std::string& version, const Files& set) {
        std::vector<std::pair<std::string, std::string>> assets(set.begin(), set.end());
        for (const auto& [name, bytes] : set) writeFile(dir / ("srv/" + name), bytes);
        writeFile(dir / "srv/tessaroll.manifest", manifest(version, assets));
    }

    // game-host as run() starts it, killed with SIGKILL `afterMs` after it asked for the
    // file `mark` (or left to end by itself if it ends first). True when the kill landed.
    bool runKilled(const std::string& mark, int afterMs) {
        tap(TITLE_AT, TITLE_TAP);
        writeFile(dir / "touches.txt", script);
        script.clear();
        std::vector<std::string> argv = {GAME_HOST_PATH,      "--writable",  writable(),
                                         "--cloud",           cloud(),       "--log",
                                         dir / "run.log",     "--resources", dir / "pack",
                                         "--resources",       GAME_DATA_DIR, "--touches",
                                         dir / "touches.txt", "--seconds",   "12",
                                         "--language",        "ja"};
        std::vector<char*> cargs;
        for (std::string& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        const int asked = server->requests(mark);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(cargs[0], cargs.data());
            ::_exit(127);
        }
        EXPECT_GT(pid, 0);
        if (pid <= 0) return false;
        int status = 0;
        auto ended = [&] { return ::waitpid(pid, &status, WNOHANG) == pid; };
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server->requests(mark) == asked) {
            if (ended() || std::chrono::steady_clock::now() > limit) {
                ADD_FAILURE() << mark << " was never asked for";
                if (::kill(pid, SIGKILL) == 0) ::waitpid(pid, &status, 0);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(afterMs);
        while (std::chrono::steady_clock::now() < at)
            if (ended()) return false;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // What a start would run on: the updater made in this process as the loading screen
    // makes it (which finishes or drops what a crash left), then the files as the game
    // resolves them. "A" or "B" for one of the sets whole, else what was found.
    std::string setInUse(const Files& a, const Files& b) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetForTest();
        files->setWritablePath(writable());
        files->setSearchPaths({dir / "pack/", std::string(GAME_DATA_DIR) + "/"});
        engine::AssetsManager::create("tessaroll.manifest", storage());
        engine::AutoreleasePool::getInstance().clear();
        auto resolves = [&](const Files& set, const Files& other) {
            for (const auto& [name, bytes] : set)
                if (files->getStringFromFile(name) != bytes) return false;
            for (const auto& entry : other)
                if (!set.count(entry.first) && !files->fullPathForFilename(entry.first).empty())
                    return false;
            return true;
        };
        std::string found = resolves(a, b) ? "A" : resolves(b, a) ? "B" : "";
        if (found.empty())
            for (const auto& entry : a)
                found += entry.first + "=" +
                         engine::AssetsManager::md5OfFile(files->fullPathForFilename(entry.first)) +
                         " ";
        files->resetForTest();
        return found;
    }
};

TEST_F(AssetUpdateTest, AManifestThatCannotBeStoredEndsOnTheDataOnTheDevice) {
    serveAssets({{"master.db", readFile(packMaster())}, {"version_android.txt", "5\n"}});
    fs::create_directories(storage() + "project.manifest");
    tap(TITLE_AT, TITLE_TAP);
    run(12);
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    EXPECT_TRUE(logHas("(\"LoadingScene::_updateAssetFailed\")"));
    // The update never came into use: no gate of its version file held the app.
    EXPECT_EQ(server->requests("version_android.txt"), 1);
    EXPECT_FALSE(fs::exists(storage() + "version_android.txt"));
}

TEST_F(AssetUpdateTest, AMasterDatabaseNoAppliedManifestVouchesForIsNeverUsed) {
    // A master database without the reference song: used, it sends the game back to the
    // title (and removes the downloads).
    const std::string stale = changedMaster("DELETE FROM music WHERE id=1000;");
    struct Case {
        const char* name;
        bool update;   // the server has an update to apply
        bool applied;  // an applied manifest names the packaged master database
    };
    for (const Case& c : {Case{"left by an update that never completed", false, false},
                          Case{"changed since its manifest was applied", false, true},
                          Case{"left behind, then a clean update", true, false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(writable());
        serveAssets({{"master.db", readFile(packMaster())}, {"version_android.txt", "1\n"}});
        if (!c.update) server->setFault("tessaroll.manifest", nettest::Fault::NOT_FOUND);
        if (c.applied)
            writeFile(storage() + "project.manifest",
                      manifest("1.0.1", {{"master.db", readFile(packMaster())}}));
        writeFile(storage() + "master.db", stale);
        tap(TITLE_AT, TITLE_TAP);
        run(9);
        EXPECT_EQ(screens(), TO_SELECTION) << log;
        EXPECT_NE(readFile(storage() + "master.db"), stale);
        EXPECT_EQ(fs::exists(storage() + "version_android.txt"), c.update);
    }
}

TEST_F(AssetUpdateTest, AKillAtAnyMomentOfAnUpdateLeavesOneWholeSetAndTheNextStartGoesOn) {
    const Files a = {{"master.db", changedMaster("CREATE TABLE set_a(x INTEGER);")},
                     {"version_android.txt", "0\n"},
                     {"a.bin", std::string(200000, 'a')}};
    const Files b = {{"master.db", changedMaster("CREATE TABLE set_b(x INTEGER);")},
                     {"version_android.txt", "1\n"},
                     {"b.bin", std::string(200000, 'b')}};
    serveAssets({});
    serveSet("1.0.1", a);
    startOnce();
    ASSERT_EQ(setInUse(a, b), "A");
    ASSERT_TRUE(runSql(data(), SCORE_SQL));
    const std::string kvs = cell(data(), "SELECT group_concat(id || '=' || value) FROM kvs");

    // The server holds the version file a while (the other files arrive first), so the
    // kills fall before the transfers, during them and after them, while the update is
    // put in place and once it is in use.
    const int stallMs = 60;
    server->setStallMilliseconds(stallMs);
    std::vector<std::pair<std::string, int>> moments;
    for (int ms : {0, 2, 4, 8, 12, 16}) moments.push_back({"tessaroll.manifest", ms});
    // Closest together where the held file arrives and the update is put in place.
    for (int ms : {0, 20, 40}) moments.push_back({"version_android.txt", ms});
    for (int ms = stallMs - 4; ms <= stallMs + 20; ms += 2)
        moments.push_back({"version_android.txt", ms});
    for (int ms : {stallMs + 40, stallMs + 200}) moments.push_back({"version_android.txt", ms});
    ASSERT_GE(moments.size(), 24u);
    std::map<std::string, int> outcomes;
    for (size_t i = 0; i < moments.size(); ++i) {
        const bool toB = i % 2 == 0;
        const auto& [mark, afterMs] = moments[i];
        SCOPED_TRACE("kill " + std::to_string(afterMs) + " ms after asking for " + mark + ", to " +
                     (toB ? "B" : "A"));
        const std::string from = toB ? "A" : "B";
        const std::string to = toB ? "B" : "A";
        serveSet("1.0." + std::to_string(i + 2), toB ? b : a);
        server->clearFaults();
        server->setFault("version_android.txt", nettest::Fault::STALL);
        runKilled(mark, afterMs);
        const std::string found = setInUse(a, b);
        EXPECT_TRUE(found == from || found == to) << found;
        ++outcomes[found == to ? "new" : "old"];

        // A normal start finishes the update and reaches song selection.
        server->clearFaults();
        tap(TITLE_AT, TITLE_TAP);
        run(9);
        EXPECT_EQ(screens(), TO_SELECTION) << log;
        EXPECT_EQ(setInUse(a, b), to);
        EXPECT_EQ(cell(data(), SCORE_QUERY), "987654");
        EXPECT_EQ(cell(data(), "SELECT group_concat(id || '=' || value) FROM kvs"), kvs);
        EXPECT_EQ(cell(data(), "PRAGMA integrity_check"), "ok");
    }
    // The moments spanned the update: some kills kept the old set, some left the new one.
    EXPECT_GT(outcomes["old"], 0);
    EXPECT_GT(outcomes["new"], 0);
    RecordProperty("kept_old", outcomes["old"]);
    RecordProperty("left_new", outcomes["new"]);
}

}  // namespace
}  // namespace e2e
