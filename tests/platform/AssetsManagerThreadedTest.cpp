/*
 * Runs AssetsManager against a local HTTP server and temporary folders, and checks the event
 * codes, the requests made and the files left in storage. package() writes the set shipped with
 * the game, serve() the set on the server, make() creates a manager whose listener records its
 * events, and runUpdate() runs frames until a code ends the update. The package and any planted
 * files must be in place before make(), because creation already reads the local manifest and
 * repairs storage. The Manifest tests need no server and check parsing and version order alone.
 */
#include <gtest/gtest.h>
#include <picojson.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/platform/TempDir.h"

namespace engine::testing {
namespace {

using nettest::Fault;
using platformtest::readFile;
using platformtest::writeFile;

using Assets = std::vector<std::pair<std::string, std::string>>;  // path, md5

// A lone "/" stays as it is. The slash has to go where the path itself may be a link, because a
// path ending in a slash names the folder behind the link.
std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
// parent_path() of "a/b/" is "a/b", so the slash is taken off first to arrive at "a".
std::string parentOf(const std::string& path) {
    return std::filesystem::path(withoutSlash(path)).parent_path().string();
}

// Keeps the server, the folders and the recorded events of one test. Storage lies under the
// writable path, apart from the pack folder, so a test can tell which copy of a file is being
// read.
class AssetsManagerThreaded : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The queue and FileUtils are shared by the whole process, so what an earlier test left in
        // them is dropped before the paths are set.
        MainThreadQueue::getInstance().clear();
        files()->resetForTest();
        files()->setWritablePath(dir / "w");
        files()->setSearchPaths({dir / "pack/"});
        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        // Ends in a slash, since tests append file names to it directly.
        storage = dir / "w/tessaroll.manifest/";
    }
    void TearDown() override {
        // Managers are released before the server they talk to goes away. The queue is cleared
        // afterwards, so that late posts do not run in another test.
        for (AssetsManager* m : managers) m->release();
        managers.clear();
        server.reset();
        MainThreadQueue::getInstance().clear();
        files()->resetForTest();
        EngineTest::TearDown();
    }

    static FileUtils* files() { return FileUtils::getInstance(); }

    // md5OfFile() takes a path, so the bytes are written to a temporary file first.
    static std::string md5(const std::string& bytes) {
        platformtest::TempDir t("md5");
        writeFile(t / "f", bytes);
        return AssetsManager::md5OfFile(t / "f");
    }

    // Joins the text by hand without escaping, so the versions and paths passed in must need none.
    std::string manifest(const std::string& version, const Assets& assets) const {
        std::string json = "{\"version\":\"" + version + "\",\"remoteManifestUrl\":\"" +
                           server->url() + "tessaroll.manifest\",\"packageUrl\":\"" +
                           server->url() + "\",\"assets\":[";
        for (size_t i = 0; i < assets.size(); ++i)
            json += std::string(i ? "," : "") + "{\"path\":\"" + assets[i].first + "\",\"md5\":\"" +
                    assets[i].second + "\"}";
        return json + "]}";
    }
    // Serves the files and a manifest listing them with their true digests (or the given).
    void serve(const std::string& version, const std::map<std::string, std::string>& content,
               const std::map<std::string, std::string>& digests = {}) {
        // Files of an earlier call stay on the server, and only the manifest is replaced. A path
        // found in digests is listed with that digest, which lets a test publish a file that
        // cannot pass its check.
        Assets assets;
        for (const auto& [path, bytes] : content) {
            writeFile(dir / ("srv/" + path), bytes);
            auto given = digests.find(path);
            assets.push_back({path, given != digests.end() ? given->second : md5(bytes)});
        }
        writeFile(dir / "srv/tessaroll.manifest", manifest(version, assets));
    }
    // The counterpart of serve() for the pack folder. It uses the same manifest text, so the
    // packaged copy also points at the test server.
    void package(const std::string& version, const std::map<std::string, std::string>& content) {
        Assets assets;
        for (const auto& [path, bytes] : content) {
            writeFile(dir / ("pack/" + path), bytes);
            assets.push_back({path, md5(bytes)});
        }
        writeFile(dir / "pack/tessaroll.manifest", manifest(version, assets));
    }

    // A new manager as the loading scene makes one, with a listener recording
    // "code" or "code:asset".
    AssetsManager* make() {
        AssetsManager* m = AssetsManager::create("tessaroll.manifest", storage);
        // The fixture holds one reference for each entry in managers. A test that releases a
        // manager early must take it out of the list as well.
        m->retain();
        managers.push_back(m);
        // Managers made by one fixture record into the same lists, so a test looks at the events
        // of one update at a time.
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(
            AssetsManager::createListener(m,
                                          [this](EventAssetsManager* e) {
                                              // How many progress events come depends on timing,
                                              // so they go to lists of their own and events can be
                                              // compared exactly.
                                              if (e->getEventCode() ==
                                                  EventAssetsManager::UPDATE_PROGRESSION) {
                                                  percents.push_back(e->getPercent());
                                                  progressIds.push_back(e->getAssetId());
                                                  return;
                                              }
                                              // Gives "6:master.db" for an event about an asset
                                              // and plain "8" for one that names none.
                                              std::string entry = std::to_string(e->getEventCode());
                                              if (!e->getAssetId().empty())
                                                  entry += ":" + e->getAssetId();
                                              events.push_back(entry);
                                              lastByFile = e->getPercentByFile();
                                          }),
            1);
        return m;
    }

    // Frames until an event that ends an update (0, 1, 2, 4, 8, 9) or 10 s.
    bool runUpdate(AssetsManager* m, bool retry = false) {
        // Emptied before the start, since an ending code left from the previous update would stop
        // the loop at once.
        events.clear();
        percents.clear();
        progressIds.clear();
        if (retry)
            m->downloadFailedAssets();
        else
            m->update();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // Looked at before each frame, so an ending event is noticed without running another
            // one. Codes such as 3, 6 and 7 are steps on the way and do not end the wait.
            for (const std::string& e : events) {
                const std::string code = e.substr(0, e.find(':'));
                if (code == "0" || code == "1" || code == "2" || code == "4" || code == "8" ||
                    code == "9")
                    return true;
            }
            // False means that no ending event came in time, so callers assert the result before
            // they look at events.
            if (std::chrono::steady_clock::now() > until) return false;
            director()->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    platformtest::TempDir dir{"assets"};
    std::unique_ptr<nettest::HttpTestServer> server;
    std::string storage;
    std::vector<AssetsManager*> managers;
    std::vector<std::string> events;
    std::vector<float> percents;
    std::vector<std::string> progressIds;
    float lastByFile = 0.0f;
};

TEST_F(AssetsManagerThreaded, FirstRunFetchesEveryChangedAssetThenTheSameManifestIsUpToDate) {
    package("1.0.0", {{"master.db", "packaged db"}});
    // One asset has new bytes and the other is not in the package at all, and both count as
    // changed.
    serve("1.0.1", {{"master.db", "new db"}, {"version_android.txt", "3\n"}});
    AssetsManager* m = make();
    ASSERT_TRUE(m->isLocalManifestLoaded());
    EXPECT_EQ(files()->getSearchPaths().front(), storage) << "storage wins from the start";

    ASSERT_TRUE(runUpdate(m));
    // Two downloads may finish in either order, so only the middle is sorted. The first and last
    // entries keep their places and still prove that 3 came first and 8 last.
    std::sort(events.begin() + 1, events.end() - 1);
    EXPECT_EQ(events, (std::vector<std::string>{"3", "6:master.db", "6:version_android.txt", "8"}));
    EXPECT_FLOAT_EQ(lastByFile, 100.0f);
    EXPECT_EQ(m->getState(), AssetsManager::State::FINISHED);
    EXPECT_EQ(readFile(storage + "master.db"), "new db");
    // The storage folder stands first among the search paths, so the downloaded copy hides the
    // packaged one of the same name.
    EXPECT_EQ(files()->fullPathForFilename("master.db"), storage + "master.db");
    EXPECT_EQ(files()->getStringFromFile("version_android.txt"), "3\n");
    // The applied manifest is stored byte for byte as the server sent it.
    EXPECT_EQ(readFile(storage + "project.manifest"), readFile(dir / "srv/tessaroll.manifest"));
    EXPECT_FALSE(std::filesystem::exists(storage + ".staging"));
    ASSERT_FALSE(percents.empty());
    EXPECT_NE(std::find(progressIds.begin(), progressIds.end(), "@manifest"), progressIds.end());
    for (size_t i = 0; i < percents.size(); ++i) {
        EXPECT_GE(percents[i], 0.0f);
        EXPECT_LE(percents[i], 100.0f);
    }

    // A later start: nothing but the manifest travels.
    const int before = server->totalRequests();
    AssetsManager* again = make();
    // Now read from project.manifest in storage, whose 1.0.1 beats the packaged 1.0.0.
    EXPECT_EQ(again->getLocalManifest().getVersion(), "1.0.1");
    ASSERT_TRUE(runUpdate(again));
    EXPECT_EQ(events, std::vector<std::string>{"4"});
    EXPECT_EQ(server->totalRequests() - before, 1);
    // One request came from each of the two updates.
    EXPECT_EQ(server->requests("tessaroll.manifest"), 2);
}

TEST_F(AssetsManagerThreaded, OnlyTheChangedAssetIsFetched) {
    package("1.0.0", {{"master.db", "db"}});
    // master.db has the same bytes in the package and on the server, so its digest matches and it
    // needs no transfer.
    serve("1.0.1", {{"master.db", "db"}, {"version_android.txt", "1"}});
    ASSERT_TRUE(runUpdate(make()));
    EXPECT_EQ(events, (std::vector<std::string>{"3", "6:version_android.txt", "8"}));
    EXPECT_EQ(server->requests("master.db"), 0) << "the packaged copy already matches";

    serve("1.0.2", {{"master.db", "db"}, {"version_android.txt", "2"}});
    ASSERT_TRUE(runUpdate(make()));
    EXPECT_EQ(events, (std::vector<std::string>{"3", "6:version_android.txt", "8"}));
    EXPECT_EQ(server->requests("master.db"), 0);
    // The server counts over both updates: one fetch for "1" and one for "2".
    EXPECT_EQ(server->requests("version_android.txt"), 2);
}

TEST_F(AssetsManagerThreaded, AFileThatFailsItsCheckNeverReplacesTheOldOne) {
    package("1.0.0", {});
    serve("1.0.1", {{"master.db", "good v1"}});
    // Puts a complete 1.0.1 into storage, which is the state that the failing updates below must
    // leave untouched.
    ASSERT_TRUE(runUpdate(make()));
    ASSERT_EQ(events.back(), "8");

    struct Case {
        const char* name;
        Fault fault;
        bool wrongDigest;
    };
    for (const Case& c :
         {Case{"wrong digest", Fault::NONE, true}, Case{"cut half way", Fault::CUT_HALF_WAY, false},
          Case{"500", Fault::SERVER_ERROR, false}}) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        server->setFault("master.db", c.fault);
        std::map<std::string, std::string> digests;
        // The bytes arrive whole but do not match the listed digest, so only the check after the
        // download can turn them down.
        if (c.wrongDigest) digests["master.db"] = md5("something else");
        serve("1.0.2", {{"master.db", std::string(100000, 'v')}}, digests);
        AssetsManager* m = make();
        ASSERT_TRUE(runUpdate(m));
        EXPECT_EQ(events, (std::vector<std::string>{"3", "7:master.db", "9"}));
        EXPECT_EQ(m->getFailedAssets(), std::vector<std::string>{"master.db"});
        EXPECT_EQ(readFile(storage + "master.db"), "good v1");
        // The stored manifest still names 1.0.1, so a later start would go on using the old set.
        EXPECT_NE(readFile(storage + "project.manifest").find("\"1.0.1\""), std::string::npos);
        // The rejected bytes are removed from staging too, so a retry begins from nothing.
        EXPECT_FALSE(std::filesystem::exists(storage + ".staging/files/master.db"));

        // The server mends; fetching the failed assets again finishes the update.
        server->clearFaults();
        // Publishes the true digest, but a retry does not fetch the manifest again and goes by the
        // one the manager already holds.
        serve("1.0.2", {{"master.db", std::string(100000, 'v')}});
        if (c.wrongDigest) {
            // The manifest this manager holds still names the wrong digest.
            ASSERT_TRUE(runUpdate(m, true));
            EXPECT_EQ(events, (std::vector<std::string>{"7:master.db", "9"}));
            continue;
        }
        ASSERT_TRUE(runUpdate(m, true));
        // No 3 at the front, because a retry goes straight to the failed assets without announcing
        // a new version.
        EXPECT_EQ(events, (std::vector<std::string>{"6:master.db", "8"}));
        EXPECT_EQ(readFile(storage + "master.db"), std::string(100000, 'v'));
        // Brings the server and storage back to 1.0.1 for the next case. The wrong-digest case
        // skips this, as its storage never left that version.
        serve("1.0.1", {{"master.db", "good v1"}});
        files()->removeDirectory(storage);
        for (AssetsManager* old : managers) old->release();
        managers.clear();
        ASSERT_TRUE(runUpdate(make()));
        ASSERT_EQ(events.back(), "8");
    }
}

TEST_F(AssetsManagerThreaded, TheVerifyCallbackDecidesAndNothingMovesUntilEveryAssetVerified) {
    package("1.0.0", {});
    serve("1.0.1", {{"a.ogg", "aaa"}, {"b.ogg", "bbb"}});
    AssetsManager* m = make();
    std::vector<std::string> asked;
    bool acceptB = false;
    // Runs when a file has been downloaded but not yet moved into place, so path must exist.
    // acceptB is captured by reference, which lets the same callback change its answer for the
    // retry.
    m->setVerifyCallback([&](const std::string& path, const ManifestAsset& asset) {
        asked.push_back(asset.path);
        EXPECT_TRUE(std::filesystem::exists(path));
        return asset.path == "a.ogg" || acceptB;
    });
    ASSERT_TRUE(runUpdate(m));
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"a.ogg", "b.ogg"}));
    EXPECT_EQ(events.back(), "9");
    // The verified one waits, staged, for the other.
    EXPECT_FALSE(std::filesystem::exists(storage + "a.ogg"));
    EXPECT_FALSE(std::filesystem::exists(storage + "b.ogg"));
    // Without a stored manifest the switch to the new set has not happened, even though one of its
    // assets has passed.
    EXPECT_FALSE(std::filesystem::exists(storage + "project.manifest"));

    acceptB = true;
    asked.clear();
    ASSERT_TRUE(runUpdate(m, true));
    // a.ogg keeps its result from the first round. Asking about it again would mean that its
    // staged copy had been thrown away.
    EXPECT_EQ(asked, std::vector<std::string>{"b.ogg"}) << "only the failed one again";
    EXPECT_EQ(events, (std::vector<std::string>{"6:b.ogg", "8"}));
    EXPECT_EQ(readFile(storage + "a.ogg"), "aaa");
    EXPECT_EQ(readFile(storage + "b.ogg"), "bbb");
}

TEST_F(AssetsManagerThreaded, ManifestFailuresReportTheirCodes) {
    package("1.0.0", {});
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* event;
    };
    const std::vector<Case> cases = {
        {"no remote manifest", [&] { server->setFault("tessaroll.manifest", Fault::NOT_FOUND); },
         "1:@manifest"},
        {"not JSON", [&] { writeFile(dir / "srv/tessaroll.manifest", "{oops"); }, "2:@manifest"},
        {"traversal",
         [&] {
             // The file is really served and its digest is right, so nothing but the path can be
             // the reason for refusing it.
             writeFile(dir / "srv/tessaroll.manifest",
                       manifest("2.0.0", {{"../../escaped.txt", md5("x")}}));
             writeFile(dir / "srv/../../escaped.txt", "x");
         },
         "2:@manifest"},
        {"absolute path",
         [&] {
             // An absolute path into the test's own folder, so that a write there would be seen by
             // the check below.
             writeFile(dir / "srv/tessaroll.manifest",
                       manifest("2.0.0", {{(dir / "w/abs.txt"), md5("x")}}));
         },
         "2:@manifest"},
        {"a version that is not numbers",
         [&] { writeFile(dir / "srv/tessaroll.manifest", manifest("v2.0.0", {})); }, "2:@manifest"},
        {"1e400", [&] { writeFile(dir / "srv/tessaroll.manifest", "{\"version\":1e400}"); },
         "2:@manifest"},
        // Last: the server stays down.
        {"server down", [&] { server->stop(); }, "1:@manifest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the fault of the case before, so that each failure has a single cause.
        server->clearFaults();
        c.arrange();
        AssetsManager* m = make();
        ASSERT_TRUE(runUpdate(m));
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(m->getState(), AssetsManager::State::FAILED);
        // This is where the traversal case would land: storage is w/tessaroll.manifest/, and two
        // steps up from there is the test folder.
        EXPECT_FALSE(std::filesystem::exists(dir / "escaped.txt"));
        EXPECT_FALSE(std::filesystem::exists(dir / "w/abs.txt"));
        EXPECT_FALSE(std::filesystem::exists(storage + "project.manifest"));
    }
}

TEST_F(AssetsManagerThreaded, NoLocalManifestIsReportedOnALaterFrame) {
    AssetsManager* m = make();
    EXPECT_FALSE(m->isLocalManifestLoaded());
    // Nothing was packaged, so there is no local manifest. The failure waits for a frame, because
    // a listener called from inside update() would run before the caller has got control back.
    m->update();
    EXPECT_TRUE(events.empty()) << "never inside update()";
    director()->runFrame();
    EXPECT_EQ(events, std::vector<std::string>{"0"});
}

TEST_F(AssetsManagerThreaded, ANewerPackageDropsOlderDownloads) {
    package("1.0.0", {{"master.db", "packaged v1"}});
    serve("1.0.1", {{"master.db", "downloaded v1.0.1"}});
    ASSERT_TRUE(runUpdate(make()));
    ASSERT_EQ(files()->getStringFromFile("master.db"), "downloaded v1.0.1");

    package("2.0.0", {{"master.db", "packaged v2"}});
    // Creation alone compares the two manifests and removes the downloads that belong to the older
    // one. No update has run when the next checks look at the files.
    AssetsManager* m = make();
    EXPECT_EQ(m->getLocalManifest().getVersion(), "2.0.0");
    EXPECT_FALSE(std::filesystem::exists(storage + "master.db"));
    EXPECT_EQ(files()->getStringFromFile("master.db"), "packaged v2");
    ASSERT_TRUE(runUpdate(m));
    // The server still offers 1.0.1, which is older than 2.0.0, so the answer is up to date.
    EXPECT_EQ(events, std::vector<std::string>{"4"}) << "never a downgrade";
}

TEST_F(AssetsManagerThreaded, ReleasingTheManagerMidUpdateSendsNothingMore) {
    package("1.0.0", {});
    serve("1.0.1", {{"slow.db", std::string(50000, 's')}});
    server->setFault("slow.db", Fault::STALL);
    server->setStallMilliseconds(3000);
    AssetsManager* m = make();
    m->update();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the server has seen the request for the asset, so that the release falls in the
    // middle of a transfer and not before it.
    while (server->requests("slow.db") == 0 && std::chrono::steady_clock::now() < until) {
        director()->runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    events.clear();
    // The list is emptied first because the release below gives up the fixture's reference, and
    // TearDown() must not do it again.
    managers.clear();
    m->release();
    // Gives anything already queued for the main thread its chance to arrive; none of it may reach
    // the listener.
    director()->runFrames(3);
    EXPECT_TRUE(events.empty());
}

TEST(AssetsManifest, PathsThatLeaveTheStorageFolderAreRefused) {
    // Dots are refused only as a whole path part, so "a.b/c..d" passes. "project.manifest" and
    // ".staging" belong to the updater at the top of storage, while the same manifest name inside
    // a subfolder is an ordinary asset.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"master.db", true},
        {"Preview/preview_1000.ogg", true},
        {"a.b/c..d", true},
        {"/etc/passwd", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"..", false},
        {"./a", false},
        {"a//b", false},
        {"a/", false},
        {"", false},
        {"a\\..\\b", false},
        {"c:x", false},
        {"a\nb", false},
        {"project.manifest", false},
        {".staging/files/x", false},
        {"sub/project.manifest", true},
    };
    for (const auto& [path, safe] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Manifest::isSafeAssetPath(path), safe);
        Manifest m;
        // Serializing escapes the path, so a line break becomes a backslash and an n. It also adds
        // quotes, which substr() cuts off because the surrounding text has its own.
        const std::string json =
            "{\"version\":\"1\",\"remoteManifestUrl\":\"http://h/m\",\"packageUrl\":\"http://h/\","
            "\"assets\":[{\"path\":\"" +
            picojson::value(path).serialize().substr(1,
                                                     picojson::value(path).serialize().size() - 2) +
            "\",\"md5\":\"0123456789abcdef0123456789abcdef\"}]}";
        EXPECT_EQ(m.parse(json), safe);
    }
}

TEST(AssetsManifest, FieldsAreCheckedAndVersionsCompareByNumber) {
    Manifest m;
    std::string error;
    EXPECT_FALSE(m.parse("{\"version\":\"1\",\"packageUrl\":\"http://h/\",\"assets\":[]}", &error));
    EXPECT_EQ(error, "no \"remoteManifestUrl\" text");
    // The digest has 32 hex digits but in capitals, and only small letters are accepted.
    EXPECT_FALSE(
        m.parse("{\"version\":\"1\",\"remoteManifestUrl\":\"u\",\"packageUrl\":\"p\","
                "\"assets\":[{\"path\":\"a\",\"md5\":\"ABCDEF0123456789ABCDEF0123456789\"}]}",
                &error));
    EXPECT_EQ(error, "bad MD5 for \"a\"");
    EXPECT_FALSE(
        m.parse("{\"version\":\"1\",\"remoteManifestUrl\":\"u\",\"packageUrl\":\"p\","
                "\"assets\":[{\"path\":\"a\",\"md5\":\"\"}]}"));
    // A parse that failed leaves the manifest unloaded.
    EXPECT_FALSE(m.isLoaded());

    // Missing parts count as zero, so "1.0" equals "1.0.0", and leading zeros are ignored. The
    // pair of 20 and 19 nines does not fit in 64 bits, so parts have to be compared without
    // turning them into integers of that size.
    const std::vector<std::tuple<const char*, const char*, int>> versions = {
        {"1.0.0", "1.0.0", 0},  {"1.0", "1.0.0", 0},
        {"1.10", "1.9", 1},     {"1.2.3", "1.3", -1},
        {"2", "10", -1},        {"1.0.1", "1.0.0", 1},
        {"01.2", "1.02", 0},    {"99999999999999999999", "9999999999999999999", 1},
        {"2.0.0", "v1.0.2", 1},  // an invalid version is older than every valid one
        {"1a", "2", -1},
    };
    for (const auto& [a, b, expected] : versions) {
        SCOPED_TRACE(std::string(a) + " vs " + b);
        const int got = Manifest::compareVersions(a, b);
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before the
        // comparison.
        EXPECT_EQ(got < 0 ? -1 : got > 0 ? 1 : 0, expected);
    }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(AssetsManagerThreaded, AListenerMayReleaseTheManagerOnAnyEvent) {
    package("1.0.0", {});
    serve("1.0.1", {{"a.db", "aaa"}, {"b.db", "bbb"}});
    // Code 3 comes before any asset is fetched and code 6 comes after one has passed, so the
    // release is tried early and in the middle.
    for (int code : {3, 6}) {
        SCOPED_TRACE(code);
        // Without this the second round would find 1.0.1 applied by an earlier run and could end
        // with no asset event at all.
        files()->removeDirectory(storage);
        // Not made through make(), since the listener gives up the only reference the test holds
        // and TearDown() would release it again.
        AssetsManager* m = AssetsManager::create("tessaroll.manifest", storage);
        m->retain();
        bool held = true;
        std::vector<int> seen;
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(
            AssetsManager::createListener(m,
                                          [&, code](EventAssetsManager* e) {
                                              if (e->getEventCode() ==
                                                  EventAssetsManager::UPDATE_PROGRESSION)
                                                  return;
                                              seen.push_back(e->getEventCode());
                                              // The flag makes the release happen once, even if
                                              // the same code came a second time.
                                              if (e->getEventCode() == code && held) {
                                                  held = false;
                                                  m->release();
                                              }
                                          }),
            1);
        m->update();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (held && std::chrono::steady_clock::now() < until) {
            director()->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Time for further events to show up if the release had not silenced the update.
        director()->runFrames(20);
        EXPECT_FALSE(held);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), 3);
        // With two assets a second 6 would normally follow, so a count of one shows that the
        // release stopped it.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), code), 1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 8), 0) << "nothing after the release";
    }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST(AssetsManifest, AVersionIsDotSeparatedNumbersAndAnyOtherRefusesTheManifest) {
    // A version is one or more runs of digits joined by single dots. Leading zeros are allowed,
    // while signs, spaces, letters and empty parts are not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true},       {"1.0.2", true}, {"0", true},     {"2.10.0", true},    {"007", true},
        {"v1.0.2", false}, {"1a", false},   {"1..2", false}, {"1.", false},       {".1", false},
        {"-1", false},     {" 1", false},   {"1e3", false},  {"1.0-beta", false}, {"", false},
    };
    for (const auto& [version, valid] : cases) {
        SCOPED_TRACE(version);
        EXPECT_EQ(Manifest::isValidVersion(version), valid);
        Manifest m;
        std::string error;
        EXPECT_EQ(m.parse("{\"version\":\"" + version +
                              "\",\"remoteManifestUrl\":\"u\",\"packageUrl\":\"p\",\"assets\":[]}",
                          &error),
                  valid)
            << error;
        EXPECT_EQ(m.isLoaded(), valid);
    }
    // No circle: the order of valid versions is that of their numbers.
    EXPECT_LT(Manifest::compareVersions("2", "10"), 0);
    EXPECT_LT(Manifest::compareVersions("10", "11"), 0);
    EXPECT_GT(Manifest::compareVersions("11", "2"), 0);
}

TEST(AssetsManifest, HostileTextsAreRefusedWithinTheirBounds) {
    // Builds a well-formed manifest with assets f0, f1 and so on, so that the number of assets is
    // the only thing that can be wrong with it.
    auto withAssets = [](size_t count) {
        std::string json =
            "{\"version\":\"1\",\"remoteManifestUrl\":\"u\",\"packageUrl\":\"p\",\"assets\":[";
        for (size_t i = 0; i < count; ++i)
            json += std::string(i ? "," : "") + "{\"path\":\"f" + std::to_string(i) +
                    "\",\"md5\":\"0123456789abcdef0123456789abcdef\"}";
        return json + "]}";
    };
    Manifest m;
    std::string error;
    // Exactly the maximum is still accepted. With 4096 assets the last is f4095, which must also
    // be found by its path.
    EXPECT_TRUE(m.parse(withAssets(Manifest::MAX_ASSETS), &error)) << error;
    EXPECT_EQ(m.getAssets().size(), Manifest::MAX_ASSETS);
    ASSERT_NE(m.find("f4095"), nullptr);
    EXPECT_EQ(m.find("f4095")->path, "f4095");

    // Each text goes past one bound by a little or holds something the parser must turn down. In
    // the last one the filler alone is MAX_BYTES long, so the whole text is certain to be larger.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {withAssets(Manifest::MAX_ASSETS + 1), "more than 4096 assets"},
        {"{\"version\":\"1\",\"n\":1e400}", "not JSON"},
        {std::string(200, '[') + std::string(200, ']'), "not JSON"},
        {"{\"version\":\"1\",\"remoteManifestUrl\":\"u\",\"packageUrl\":\"p\",\"assets\":[{"
         "\"path\":\"" +
             std::string(Manifest::MAX_PATH_BYTES + 1, 'a') +
             "\",\"md5\":\"0123456789abcdef0123456789abcdef\"}]}",
         "an asset path that is too long"},
        {"{\"version\":\"1\",\"x\":\"" + std::string(Manifest::MAX_BYTES, 'x') + "\"}",
         "larger than"},
    };
    for (const auto& [text, reason] : refused) {
        SCOPED_TRACE(reason);
        EXPECT_FALSE(m.parse(text, &error));
        // The reason has to be the beginning of the message, so the rest of the text may hold
        // details such as the limit.
        EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
        // The same object held 4096 assets before the first refusal, so a failed parse must also
        // drop what was loaded earlier.
        EXPECT_FALSE(m.isLoaded());
    }
}

// The sets an update moves between, and what a crash at each step leaves in storage.
class AssetsManagerCrash : public AssetsManagerThreaded {
protected:
    using Files = std::map<std::string, std::string>;
    // The sets share two names with different bytes, and each has one file the other lacks:
    // old.txt and img/new.png. A mixture therefore shows up as wrong bytes, a leftover or a
    // missing file.
    const Files v1 = {{"master.db", "db v1"}, {"version_android.txt", "1"}, {"old.txt", "old"}};
    const Files v2 = {{"master.db", "db v2"}, {"version_android.txt", "2"}, {"img/new.png", "png"}};

    std::string manifestOf(const std::string& version, const Files& set) {
        Assets assets;
        for (const auto& [path, bytes] : set) assets.push_back({path, md5(bytes)});
        return manifest(version, assets);
    }
    void put(const std::string& relative, const std::string& bytes) {
        writeFile(storage + relative, bytes);
    }
    // A manager puts storage in front of the search paths, so they are set back along with
    // deleting the folder.
    void fresh() {
        for (AssetsManager* m : managers) m->release();
        managers.clear();
        std::filesystem::remove_all(storage);
        files()->setSearchPaths({dir / "pack/"});
    }
    // The set the game reads after a start, checked file by file; nothing else in storage.
    void expectWhole(const Files& set, const Files& other) {
        // Reads through FileUtils, as the game does, so the search order is tested together with
        // the stored bytes.
        for (const auto& [path, bytes] : set)
            EXPECT_EQ(files()->getStringFromFile(path), bytes) << path;
        for (const auto& [path, bytes] : other)
            if (!set.count(path)) {
                // A file found only in the other set must not be visible at all, not even as a
                // leftover from before the update.
                EXPECT_EQ(files()->fullPathForFilename(path), "") << path;
            }
        EXPECT_FALSE(std::filesystem::exists(storage + ".staging"));
        // Catches stray files that no lookup above would ask for. Folders are passed over, and the
        // manifest is left out because it is not part of the set.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(storage)) {
            if (!entry.is_regular_file()) continue;
            const std::string relative = entry.path().string().substr(storage.size());
            if (relative == "project.manifest") continue;
            auto it = set.find(relative);
            EXPECT_TRUE(it != set.end() && readFile(entry.path()) == it->second) << relative;
        }
    }
};

TEST_F(AssetsManagerCrash, AStartAfterACrashAtAnyStepOfAnUpdateRunsOnOneWholeSet) {
    package("1.0.0", {});
    const std::string m1 = manifestOf("1.0.1", v1), m2 = manifestOf("1.0.2", v2);
    auto appliedV1 = [&] {
        put("project.manifest", m1);
        for (const auto& [path, bytes] : v1) put(path, bytes);
    };
    auto stagedV2 = [&] {
        // Staged files mirror their final paths under .staging/files/, so img/new.png waits at
        // .staging/files/img/new.png.
        for (const auto& [path, bytes] : v2) put(".staging/files/" + path, bytes);
    };
    struct Case {
        const char* moment;
        std::function<void()> leave;
        bool newSet;
    };
    // The rows follow the order of an update. Writing project.manifest is the turning point: a
    // crash before it must come back as 1.0.1, and one after it as 1.0.2, however many files were
    // already moved.
    const std::vector<Case> cases = {
        {"manifest downloaded", [&] { put(".staging/manifest", m2); }, false},
        {"half an asset downloaded", [&] { put(".staging/files/master.db", "db v"); }, false},
        {"every asset verified", stagedV2, false},
        {"the switch written",
         [&] {
             stagedV2();
             put("project.manifest", m2);
         },
         true},
        {"one file moved",
         [&] {
             stagedV2();
             put("project.manifest", m2);
             // master.db is in place while the other two still wait in staging, so the next start
             // has to take the new set from both places and finish the moves.
             std::filesystem::rename(storage + ".staging/files/master.db", storage + "master.db");
         },
         true},
        {"every file moved, the old one not yet removed",
         [&] {
             // All of the new files are in place, but old.txt from the old set is still there and
             // the staging folder is empty. The start has to remove both.
             put("project.manifest", m2);
             for (const auto& [path, bytes] : v2) put(path, bytes);
             std::filesystem::create_directories(storage + ".staging/files");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        fresh();
        appliedV1();
        c.leave();
        // Creating the manager does the whole repair. No update is run, so the server cannot have
        // helped.
        AssetsManager* m = make();
        EXPECT_EQ(m->getLocalManifest().getVersion(), c.newSet ? "1.0.2" : "1.0.1");
        expectWhole(c.newSet ? v2 : v1, c.newSet ? v1 : v2);
    }
}

TEST_F(AssetsManagerCrash, WhatNoAppliedManifestVouchesForIsRemovedOrFetchedAgain) {
    package("1.0.0", {{"master.db", "packaged db"}});
    // A leftover of an update that never completed: no applied manifest names it.
    put("master.db", "stale db");
    // The leftover lies in a folder of its own, which must disappear too and not stay behind
    // empty.
    put("Preview/x.ogg", "stale preview");
    // Storage has no project.manifest here, so no digest speaks for these files and creation
    // removes them.
    make();
    EXPECT_EQ(files()->getStringFromFile("master.db"), "packaged db");
    EXPECT_FALSE(std::filesystem::exists(storage + "master.db"));
    EXPECT_FALSE(std::filesystem::exists(storage + "Preview"));

    // A file whose bytes are not the ones its applied manifest names: fetched again at the
    // next check, though the server's version is the same.
    serve("1.0.1", v1);
    ASSERT_TRUE(runUpdate(make()));
    ASSERT_EQ(events.back(), "8");
    // The bytes no longer match the digest in the stored manifest, although its version is
    // current.
    put("master.db", "db v1, changed since");
    AssetsManager* m = make();
    // The changed file is already gone after creation, so the packaged copy shows through until
    // the next update brings the right one.
    EXPECT_EQ(files()->getStringFromFile("master.db"), "packaged db");
    ASSERT_TRUE(runUpdate(m));
    EXPECT_EQ(events, (std::vector<std::string>{"3", "6:master.db", "8"}));
    EXPECT_EQ(files()->getStringFromFile("master.db"), "db v1");
    // One fetch in the first update and one for the changed file. The other files still match
    // their digests and are left alone.
    EXPECT_EQ(server->requests("master.db"), 2);
}

TEST_F(AssetsManagerThreaded, AManifestThatCannotBeStoredFailsAndEachRetryTriesTheSwitchAgain) {
    package("1.0.0", {{"master.db", "packaged db"}});
    serve("1.0.1", {{"master.db", "new db"}, {"version_android.txt", "9"}});
    // A folder with something in it at the manifest's path cannot be replaced by renaming a file
    // onto it, so the last step of the update fails while the downloads succeed.
    std::filesystem::create_directories(storage + "project.manifest/in-the-way");
    AssetsManager* m = make();
    ASSERT_TRUE(runUpdate(m));
    std::sort(events.begin() + 1, events.end() - 1);
    EXPECT_EQ(events, (std::vector<std::string>{"3", "6:master.db", "6:version_android.txt", "9"}));
    // Both assets passed, so the 9 stands for the failed switch and not for a file to fetch again.
    EXPECT_TRUE(m->getFailedAssets().empty());
    // Nothing of the update is in use.
    EXPECT_EQ(files()->getStringFromFile("master.db"), "packaged db");
    EXPECT_EQ(files()->fullPathForFilename("version_android.txt"), "");

    for (int retry = 0; retry < 2; ++retry) {
        events.clear();
        // With no failed asset to fetch, the retry consists of the switch alone. It fails again,
        // because the folder is still in the way.
        m->downloadFailedAssets();
        EXPECT_TRUE(events.empty()) << "never inside the call";
        director()->runFrames(2);
        EXPECT_EQ(events, std::vector<std::string>{"9"});
    }
    EXPECT_EQ(files()->getStringFromFile("master.db"), "packaged db");

    std::filesystem::remove_all(storage + "project.manifest");
    ASSERT_TRUE(runUpdate(m, true));
    EXPECT_EQ(events, std::vector<std::string>{"8"});
    EXPECT_EQ(files()->getStringFromFile("master.db"), "new db");
    EXPECT_EQ(files()->getStringFromFile("version_android.txt"), "9");
    // The files that passed in the first round stayed in staging through three failed switches, so
    // clearing the obstacle was enough.
    EXPECT_EQ(server->requests("master.db"), 1) << "the verified files were kept";
}

TEST_F(AssetsManagerThreaded, LinksAndSpecialFilesOnTheUpdatersPathsAreNeverFollowed) {
    package("1.0.0", {});
    serve("1.0.1", {{"master.db", "new db"}, {"Preview/a.ogg", "aaa"}});
    const std::string outside = dir / "outside/";
    // A link can be planted before the manager exists or between its creation and the update, and
    // the staging case needs the second, because creation removes an existing .staging.
    struct Case {
        const char* name;
        std::function<void()> plantBeforeCreation;
        std::function<void()> plantBeforeUpdate;
    };
    auto link = [](const std::string& target, const std::string& at) {
        // A link cannot be created in a missing folder, and storage does not exist yet in some of
        // the cases.
        std::filesystem::create_directories(parentOf(at));
        std::filesystem::create_symlink(target, at);
    };
    const std::vector<Case> cases = {
        {"a linked storage folder", [&] { link(outside, withoutSlash(storage)); }, [] {}},
        {"a linked staging folder", [] {}, [&] { link(outside, storage + ".staging"); }},
        {"a linked asset folder", [&] { link(outside, storage + "Preview"); }, [] {}},
        {"a link at an asset", [&] { link(outside + "victim", storage + "master.db"); }, [] {}},
        {"a link at the applied manifest",
         [&] { link(outside + "victim", storage + "project.manifest"); }, [] {}},
        {"a FIFO at an asset",
         [&] {
             std::filesystem::create_directories(storage);
             // Opening a FIFO to read blocks until somebody writes to it, so an updater that read
             // the asset to check its digest would hang here.
             ASSERT_EQ(::mkfifo((storage + "master.db").c_str(), 0644), 0);
         },
         [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (AssetsManager* m : managers) m->release();
        managers.clear();
        std::filesystem::remove_all(storage);
        std::filesystem::remove_all(outside);
        writeFile(outside + "victim", "not the game's");
        // Lies where .staging/files/master.db would end up through the linked staging folder, so a
        // download that followed the link would overwrite it.
        writeFile(outside + "files/master.db", "not the game's either");
        c.plantBeforeCreation();
        AssetsManager* m = make();
        c.plantBeforeUpdate();
        ASSERT_TRUE(runUpdate(m));
        // The planted entry must not make the update fail either. It gives way to a real file or
        // folder, and the new set is complete.
        EXPECT_EQ(events.back(), "8");
        EXPECT_EQ(readFile(storage + "master.db"), "new db");
        EXPECT_EQ(readFile(storage + "Preview/a.ogg"), "aaa");
        // With the trailing slash the check would look through the link at the folder behind it
        // and could not tell the difference.
        EXPECT_FALSE(std::filesystem::is_symlink(withoutSlash(storage)));
        // The folder outside is as it was.
        std::vector<std::string> there;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(outside))
            there.push_back(entry.path().string().substr(outside.size()));
        // Folder iteration has no fixed order, so the names are sorted before they are compared.
        // An extra or a missing entry would mean that something was written or deleted through a
        // link.
        std::sort(there.begin(), there.end());
        EXPECT_EQ(there, (std::vector<std::string>{"files", "files/master.db", "victim"}));
        EXPECT_EQ(readFile(outside + "victim"), "not the game's");
    }
}

}  // namespace
}  // namespace engine::testing
