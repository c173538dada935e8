/*
 * Supplies the fixture that the shell's download tests derive from, with helpers for files,
 * digests and frames. SetUp() works from files to services: it drops process-wide state, copies
 * the master database, writes the served files and records their digests, then sets the paths, the
 * Java side and the server. Tests change that world through write() and setMasterHashes() and wait
 * for background work with pumpUntil(). TearDown() undoes the process-wide parts, so nothing
 * carries over to the next test.
 */
#pragma once

// The shell's world for the download tests: the demo pack's art, sounds and seed player
// database, a master database of its own whose song 1000 names the digests of the files
// the test serves, a writable folder, the desktop host's Java side (the real MD5 of a
// file), and a real HTTP server on 127.0.0.1 standing in for the asset server.

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "data/FileInfo.h"
#include "data/tables/MasterMusic.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/files/Downloader.h"
#include "platform/jni/DefaultJavaSide.h"
#include "platform/jni/JavaSide.h"
#include "shell/DownloadManager.h"
#include "tests/library/WidgetFixture.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/platform/TempDir.h"
#include "tests/support/DataLayerReset.h"
#include "tests/support/SqliteFiles.h"

namespace shelltest {

using nettest::Fault;
using platformtest::readFile;
using platformtest::writeFile;

// Runs SQL on a database file; false when a statement fails.
inline bool runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite usually hands back a handle even when opening fails, so it is closed on both paths;
    // closing a null one does nothing.
    sqlite3_close(db);
    return ok;
}

using testsupport::cell;

class ShellTest : public libtest::WidgetTest {
public:
    static constexpr int SONG = 1000;
    static constexpr const char* SONG_FILE = "first_light.ogg";
    static constexpr const char* PREVIEW_FILE = "Preview/preview_1000.ogg";

    void SetUp() override {
        WidgetTest::SetUp();
        engine::MainThreadQueue::getInstance().clear();
        engine::JavaSide::getInstance().reset();
        testsupport::dropDataLayer();

        std::filesystem::create_directories(dir / "pack");
        std::filesystem::create_directories(dir / "w");
        // Works on a copy because setMasterHashes() rewrites a row in it.
        std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/master.db",
                                   dir / "pack/master.db");
        songBytes = bytes(120000, 's');
        previewBytes = bytes(30000, 'p');
        setMasterHashes(
            engine::AssetsManager::md5OfFile(write("srv/" + std::string(SONG_FILE), songBytes)),
            engine::AssetsManager::md5OfFile(
                write("srv/" + std::string(PREVIEW_FILE), previewBytes)));

        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The pack folder comes first, so the edited copy of master.db is found ahead of the one
        // in the game data, which still provides everything else.
        files->setSearchPaths({dir / "pack/", std::string(GAME_DATA_DIR) + "/"});
        files->setWritablePath(dir / "w");
        // Read back instead of reusing the path passed in, because file names are appended to this
        // string without a separator.
        writable = files->getWritablePath();

        engine::HostSettings settings;
        settings.writablePath = writable;
        settings.cloudPath = dir / "cloud";
        java = engine::registerDefaultJavaSide(settings);

        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        // Requests for the asset address now go to the test server, so the shell's code can keep
        // using its normal URL.
        engine::Downloader::mapAddress(murex::FileInfo::ASSET_BASE_URL, server->url());
    }

    void TearDown() override {
        // The download manager goes first, while the server it may still be talking to exists.
        murex::DownloadManager::purgeForTest();
        server.reset();
        engine::Downloader::clearAddressMap();
        // Drops callbacks that were queued but not yet run, so they cannot fire in the next test.
        engine::MainThreadQueue::getInstance().clear();
        WidgetTest::TearDown();
        testsupport::dropDataLayer();
        java.reset();
        engine::JavaSide::getInstance().reset();
    }

    // The master's digests of song 1000's audio and preview.
    void setMasterHashes(const std::string& song, const std::string& preview) {
        songHash = song;
        previewHash = preview;
        // A failed ASSERT returns from this helper only; the calling test carries on. The digests
        // go into the SQL as they are, so they must not contain quotes.
        ASSERT_TRUE(runSql(
            dir / "pack/master.db",
            "UPDATE music SET hash='" + song + "', preview_hash='" + preview + "' WHERE id=1000;"));
        // Rows already loaded would keep the old digests, so the table is dropped after the update
        // and not before it.
        murex::MasterMusic::resetForTest();
    }

    std::string write(const std::string& relative, const std::string& content) {
        writeFile(dir / relative, content);
        return dir / relative;
    }
    static std::string bytes(size_t size, char seed) {
        std::string s(size, '\0');
        // Repeatable filler: the seed plus a value from 0 to 22. With seed 'b' the first bytes are
        // 'b', 'o' and 'e', from offsets 0, 13 and 26 % 23 = 3. The i / 97 term shifts the pattern
        // along the file.
        for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + (i * 13 + i / 97) % 23);
        return s;
    }
    static engine::Scene* named(const std::string& name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        return scene;
    }

    murex::FileInfo songInfo() const {
        murex::FileInfo info;
        info.id = SONG;
        info.fileName = SONG_FILE;
        info.hash = songHash;
        return info;
    }
    std::string local(const std::string& name) const { return writable + "Downloads/" + name; }
    std::string storedHash(const char* column = "music_hash") const {
        return cell(writable + "data.db",
                    std::string("SELECT ") + column + " FROM music_hash WHERE id=1000");
    }

    // Frames (of the virtual clock) until done() or 10 s of wall time.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the deadline, so one that already holds returns true
        // without running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            director->runFrame();
            // Frames only advance the virtual clock; this pause gives the server and download
            // threads real time to work.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::string runningSceneName() const {
        engine::Scene* scene = director->getRunningScene();
        return scene ? scene->getName() : "";
    }

    // Declared before the Java side and the server, so it is destroyed after them and their
    // folders outlast them.
    platformtest::TempDir dir{"shell"};
    std::string writable;
    std::string songBytes, previewBytes, songHash, previewHash;
    std::unique_ptr<engine::DefaultJavaSide> java;
    std::unique_ptr<nettest::HttpTestServer> server;
};

}  // namespace shelltest
