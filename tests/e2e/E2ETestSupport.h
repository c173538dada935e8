#pragma once

// Whole-game runs of the real game-host program on the demo pack: a writable folder, a
// cloud folder, a touch script, the host's log, and an asset server on 127.0.0.1 that the
// test starts and that an overlay pack's manifest names.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/files/AssetsManager.h"
#include "tests/platform/HostTestUtil.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/support/SqliteFiles.h"

namespace e2e {

namespace fs = std::filesystem;
using hosttest::readFile;
using hosttest::writeFile;

// Runs SQL on a database file; false when a statement fails.
inline bool runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

using testsupport::cell;

// Leaves the database as a crash in the middle of a write does: a child process starts a
// transaction big enough to spill into the file and dies before it commits, so a hot
// journal stays beside the file. False when no journal was left.
inline bool leaveHotJournal(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; BEGIN; "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                     "INSERT INTO score SELECT 5000000+i,i,0,0,0,0,0 FROM n;",
                     nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::error_code ec;
    return fs::file_size(path + "-journal", ec) > 0 && !ec;
}

// Where the screens' parts are, in design units (960 x 540, origin bottom left).
struct Point {
    float x, y;
};
constexpr Point TITLE_TAP{480, 300};
constexpr Point TRANSFER_BUTTON{40, 120};
constexpr Point CACHE_CLEAR_BUTTON{40, 50};
constexpr Point BACKUP_BUTTON{350, 150};
constexpr Point RESTORE_BUTTON{610, 150};
constexpr Point YES_BUTTON{350, 150};  // the transfer confirmation's YES
constexpr Point POPUP_YES{360, 220};   // the common yes / no popup's yes
constexpr Point UPDATE_BUTTON{480, 220};
constexpr Point MESSAGE{480, 270};
constexpr Point ENGLISH_BUTTON{600, 195};

// The title is up 3 s after launch (1 s splash, 2 s fade); a tap there reaches song
// selection about 2.5 s later when nothing needs downloading.
constexpr double TITLE_AT = 3.5;

class GameRun : public ::testing::Test {
public:
    static constexpr const char* SCORE_SQL =
        "INSERT OR REPLACE INTO score VALUES(1001,987654,1,500,6,4,1);";
    static constexpr const char* SCORE_QUERY = "SELECT score FROM score WHERE note_id=1001";

    void SetUp() override {
        fs::create_directories(dir / "pack");
        fs::create_directories(dir / "srv");
    }

    std::string writable() const { return dir / "w"; }
    std::string cloud() const { return dir / "cloud"; }
    std::string data() const { return writable() + "/data.db"; }
    std::string packMaster() const { return std::string(GAME_DATA_DIR) + "/master.db"; }

    // A tap: began at t, ended 50 ms later.
    void tap(double t, Point p) {
        char line[96];
        std::snprintf(line, sizeof line, "%.3f began 1 %.1f %.1f\n%.3f ended 1 %.1f %.1f\n", t, p.x,
                      p.y, t + 0.05, p.x, p.y);
        script += line;
    }

    // The asset server: the overlay pack's manifest (version 1.0.0, the packaged master
    // database) names it; it serves version 1.0.1 with the given assets.
    void serveAssets(const std::vector<std::pair<std::string, std::string>>& assets) {
        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        writeFile(dir / "pack/tessaroll.manifest",
                  manifest("1.0.0", {{"master.db", readFile(packMaster())}}));
        for (const auto& [name, bytes] : assets) writeFile(dir / ("srv/" + name), bytes);
        writeFile(dir / "srv/tessaroll.manifest", manifest("1.0.1", assets));
    }
    std::string manifest(const std::string& version,
                         const std::vector<std::pair<std::string, std::string>>& assets) {
        const std::string base = server->url();
        std::string out = "{\"version\": \"" + version + "\", \"remoteManifestUrl\": \"" + base +
                          "tessaroll.manifest\", \"packageUrl\": \"" + base + "\", \"assets\": [";
        for (size_t i = 0; i < assets.size(); ++i) {
            writeFile(dir / "md5.tmp", assets[i].second);
            out += std::string(i ? ", " : "") + "{\"path\": \"" + assets[i].first +
                   "\", \"md5\": \"" + engine::AssetsManager::md5OfFile(dir / "md5.tmp") + "\"}";
        }
        return out + "]}";
    }
    // The packaged master database with a change of SQL.
    std::string changedMaster(const std::string& sql) {
        const std::string path = dir / "changed.db";
        fs::copy_file(packMaster(), path, fs::copy_options::overwrite_existing);
        EXPECT_TRUE(runSql(path, sql));
        return readFile(path);
    }

    // One run of game-host for the given seconds with the script so far (then cleared).
    hosttest::Run run(double seconds, std::vector<std::string> more = {}) {
        writeFile(dir / "touches.txt", script);
        script.clear();
        std::vector<std::string> args = {"--writable",  writable(),
                                         "--cloud",     cloud(),
                                         "--log",       dir / "run.log",
                                         "--resources", dir / "pack",
                                         "--resources", GAME_DATA_DIR,
                                         "--touches",   dir / "touches.txt",
                                         "--seconds",   std::to_string(seconds)};
        bool language = false;
        for (const std::string& a : more) language = language || a == "--language";
        if (!language) more.insert(more.end(), {"--language", "ja"});
        args.insert(args.end(), more.begin(), more.end());
        hosttest::Run result = hosttest::runHost(dir, args);
        log = readFile(dir / "run.log");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result;
    }

    // The screens entered, in order (transitions left out).
    std::vector<std::string> screens() const {
        std::vector<std::string> out;
        std::istringstream lines(log);
        std::string line;
        const std::string mark = "host scene entered: ";
        while (std::getline(lines, line)) {
            const size_t at = line.find(mark);
            if (at == std::string::npos || line.find("Transition") != std::string::npos) continue;
            std::string what = line.substr(at + mark.size());
            const size_t quote = what.find('"');
            if (quote != std::string::npos) what = what.substr(quote + 1, what.size() - quote - 2);
            if (what == "murex::MusicSelectScene") what = "MusicSelectScene";
            out.push_back(what);
        }
        return out;
    }
    bool logHas(const std::string& text) const { return log.find(text) != std::string::npos; }
    size_t logCount(const std::string& text) const {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    // A first run up to song selection: the player database exists afterwards.
    void startOnce() {
        tap(TITLE_AT, TITLE_TAP);
        run(8);
        ASSERT_TRUE(fs::exists(data()));
    }

    hosttest::TempDir dir{"e2e"};
    std::string script;
    std::string log;
    std::unique_ptr<nettest::HttpTestServer> server;
};

using Screens = std::vector<std::string>;
const Screens TO_SELECTION = {"SplashScene", "TopScene", "LoadingScene", "MusicSelectScene"};

}  // namespace e2e
