#include <gtest/gtest.h>
#include <picojson.h>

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

class AssetsManagerThreaded : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainThreadQueue::getInstance().clear();
        files()->resetForTest();
        files()->setWritablePath(dir / "w");
        files()->setSearchPaths({dir / "pack/"});
        server = std::make_unique<nettest::HttpTestServer>(dir / "srv/");
        storage = dir / "w/tessaroll.manifest/";
    }
    void TearDown() override {
        for (AssetsManager* m : managers) m->release();
        managers.clear();
        server.reset();
        MainThreadQueue::getInstance().clear();
        files()->resetForTest();
        EngineTest::TearDown();
    }

    static FileUtils* files() { return FileUtils::getInstance(); }

    static std::string md5(const std::string& bytes) {
        platformtest::TempDir t("md5");
        writeFile(t / "f", bytes);
        return AssetsManager::md5OfFile(t / "f");
    }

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
        Assets assets;
        for (const auto& [path, bytes] : content) {
            writeFile(dir / ("srv/" + path), bytes);
            auto given = digests.find(path);
            assets.push_back({path, given != digests.end() ? given->second : md5(bytes)});
        }
        writeFile(dir / "srv/tessaroll.manifest", manifest(version, assets));
    }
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
        m->retain();
        managers.push_back(m);
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(
            AssetsManager::createListener(m,
                                          [this](EventAssetsManager* e) {
                                              if (e->getEventCode() ==
                                                  EventAssetsManager::UPDATE_PROGRESSION) {
                                                  percents.push_back(e->getPercent());
                                                  progressIds.push_back(e->getAssetId());
                                                  return;
                                              }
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
        events.clear();
        percents.clear();
        progressIds.clear();
        if (retry)
            m->downloadFailedAssets();
        else
            m->update();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            for (const std::string& e : events) {
                const std::string code = e.substr(0, e.find(':'));
                if (code == "0" || code == "1" || code == "2" || code == "4" || code == "8" ||
                    code == "9")
                    return true;
            }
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
    serve("1.0.1", {{"master.db", "new db"}, {"version_android.txt", "3\n"}});
    AssetsManager* m = make();
    ASSERT_TRUE(m->isLocalManifestLoaded());
    EXPECT_EQ(files()->getSearchPaths().front(), storage) << "storage wins from the start";

    ASSERT_TRUE(runUpdate(m));
    std::sort(events.begin() + 1, events.end() - 1);
    EXPECT_EQ(events, (std::vector<std::string>{"3", "6:master.db", "6:version_android.txt", "8"}));
    EXPECT_FLOAT_EQ(lastByFile, 100.0f);
    EXPECT_EQ(m->getState(), AssetsManager::State::FINISHED);
    EXPECT_EQ(readFile(storage + "master.db"), "new db");
    EXPECT_EQ(files()->fullPathForFilename("master.db"), storage + "master.db");
    EXPECT_EQ(files()->getStringFromFile("version_android.txt"), "3\n");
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
    EXPECT_EQ(again->getLocalManifest().getVersion(), "1.0.1");
    ASSERT_TRUE(runUpdate(again));
    EXPECT_EQ(events, std::vector<std::string>{"4"});
    EXPECT_EQ(server->totalRequests() - before, 1);
    EXPECT_EQ(server->requests("tessaroll.manifest"), 2);
}

TEST_F(AssetsManagerThreaded, OnlyTheChangedAssetIsFetched) {
    package("1.0.0", {{"master.db", "db"}});
    serve("1.0.1", {{"master.db", "db"}, {"version_android.txt", "1"}});
    ASSERT_TRUE(runUpdate(make()));
    EXPECT_EQ(events, (std::vector<std::string>{"3", "6:version_android.txt", "8"}));
    EXPECT_EQ(server->requests("master.db"), 0) << "the packaged copy already matches";

    serve("1.0.2", {{"master.db", "db"}, {"version_android.txt", "2"}});
    ASSERT_TRUE(runUpdate(make()));
    EXPECT_EQ(events, (std::vector<std::string>{"3", "6:version_android.txt", "8"}));
    EXPECT_EQ(server->requests("master.db"), 0);
    EXPECT_EQ(server->requests("version_android.txt"), 2);
}

TEST_F(AssetsManagerThreaded, AFileThatFailsItsCheckNeverReplacesTheOldOne) {
    package("1.0.0", {});
    serve("1.0.1", {{"master.db", "good v1"}});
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
        if (c.wrongDigest) digests["master.db"] = md5("something else");
        serve("1.0.2", {{"master.db", std::string(100000, 'v')}}, digests);
        AssetsManager* m = make();
        ASSERT_TRUE(runUpdate(m));
        EXPECT_EQ(events, (std::vector<std::string>{"3", "7:master.db", "9"}));
        EXPECT_EQ(m->getFailedAssets(), std::vector<std::string>{"master.db"});
        EXPECT_EQ(readFile(storage + "master.db"), "good v1");
        EXPECT_NE(readFile(storage + "project.manifest").find("\"1.0.1\""), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(storage + ".staging/files/master.db"));

        // The server mends; fetching the failed assets again finishes the update.
        server->clearFaults();
        serve("1.0.2", {{"master.db", std::string(100000, 'v')}});
        if (c.wrongDigest) {
            // The manifest this manager holds still names the wrong digest.
            ASSERT_TRUE(runUpdate(m, true));
            EXPECT_EQ(events, (std::vector<std::string>{"7:master.db", "9"}));
            continue;
        }
        ASSERT_TRUE(runUpdate(m, true));
        EXPECT_EQ(events, (std::vector<std::string>{"6:master.db", "8"}));
        EXPECT_EQ(readFile(storage + "master.db"), std::string(100000, 'v'));
        serve("1.0.1", {{"master.db", "good v1"}});
        files()->removeDirectory(storage);
        for (AssetsManager* old : managers) old->release();
        managers.clear();
        ASSERT_TRUE(runUpdate(make()));
        ASSERT_EQ(events.back(), "8");
    }
}

TEST_F(AssetsManagerThreaded, TheVerifyCallbackDecides) {
    package("1.0.0", {});
    serve("1.0.1", {{"a.ogg", "aaa"}, {"b.ogg", "bbb"}});
    AssetsManager* m = make();
    std::vector<std::string> asked;
    m->setVerifyCallback([&](const std::string& path, const ManifestAsset& asset) {
        asked.push_back(asset.path);
        EXPECT_TRUE(std::filesystem::exists(path));
        return asset.path == "a.ogg";
    });
    ASSERT_TRUE(runUpdate(m));
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"a.ogg", "b.ogg"}));
    EXPECT_EQ(events.back(), "9");
    EXPECT_TRUE(std::filesystem::exists(storage + "a.ogg"));
    EXPECT_FALSE(std::filesystem::exists(storage + "b.ogg"));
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
             writeFile(dir / "srv/tessaroll.manifest",
                       manifest("2.0.0", {{"../../escaped.txt", md5("x")}}));
             writeFile(dir / "srv/../../escaped.txt", "x");
         },
         "2:@manifest"},
        {"absolute path",
         [&] {
             writeFile(dir / "srv/tessaroll.manifest",
                       manifest("2.0.0", {{(dir / "w/abs.txt"), md5("x")}}));
         },
         "2:@manifest"},
        // Last: the server stays down.
        {"server down", [&] { server->stop(); }, "1:@manifest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        c.arrange();
        AssetsManager* m = make();
        ASSERT_TRUE(runUpdate(m));
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(m->getState(), AssetsManager::State::FAILED);
        EXPECT_FALSE(std::filesystem::exists(dir / "escaped.txt"));
        EXPECT_FALSE(std::filesystem::exists(dir / "w/abs.txt"));
        EXPECT_FALSE(std::filesystem::exists(storage + "project.manifest"));
    }
}

TEST_F(AssetsManagerThreaded, NoLocalManifestIsReportedOnALaterFrame) {
    AssetsManager* m = make();
    EXPECT_FALSE(m->isLocalManifestLoaded());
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
    AssetsManager* m = make();
    EXPECT_EQ(m->getLocalManifest().getVersion(), "2.0.0");
    EXPECT_FALSE(std::filesystem::exists(storage + "master.db"));
    EXPECT_EQ(files()->getStringFromFile("master.db"), "packaged v2");
    ASSERT_TRUE(runUpdate(m));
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
    while (server->requests("slow.db") == 0 && std::chrono::steady_clock::now() < until) {
        director()->runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    events.clear();
    managers.clear();
    m->release();
    director()->runFrames(3);
    EXPECT_TRUE(events.empty());
}

TEST(AssetsManifest, PathsThatLeaveTheStorageFolderAreRefused) {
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
    EXPECT_FALSE(
        m.parse("{\"version\":\"1\",\"remoteManifestUrl\":\"u\",\"packageUrl\":\"p\","
                "\"assets\":[{\"path\":\"a\",\"md5\":\"ABCDEF0123456789ABCDEF0123456789\"}]}",
                &error));
    EXPECT_EQ(error, "bad MD5 for \"a\"");
    EXPECT_FALSE(
        m.parse("{\"version\":\"1\",\"remoteManifestUrl\":\"u\",\"packageUrl\":\"p\","
                "\"assets\":[{\"path\":\"a\",\"md5\":\"\"}]}"));
    EXPECT_FALSE(m.isLoaded());

    const std::vector<std::tuple<const char*, const char*, int>> versions = {
        {"1.0.0", "1.0.0", 0}, {"1.0", "1.0.0", 0}, {"1.10", "1.9", 1},
        {"1.2.3", "1.3", -1},  {"2", "10", -1},     {"1.0.1", "1.0.0", 1},
    };
    for (const auto& [a, b, expected] : versions) {
        SCOPED_TRACE(std::string(a) + " vs " + b);
        const int got = Manifest::compareVersions(a, b);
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
    for (int code : {3, 6}) {
        SCOPED_TRACE(code);
        files()->removeDirectory(storage);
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
        director()->runFrames(20);
        EXPECT_FALSE(held);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), 3);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), code), 1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 8), 0) << "nothing after the release";
    }
}

}  // namespace
}  // namespace engine::testing
