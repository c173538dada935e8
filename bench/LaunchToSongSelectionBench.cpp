// The launch of a returning player on a large catalogue, through the desktop host as the
// main command runs it (virtual time, no pacing): the splash, the title tapped at 3.5 s,
// the loading screen with its asset check against the host's asset server on 127.0.0.1, the data
// store's start-up, and song selection's first drawn frame. The catalogue is the unlock
// benchmark's (2,000 songs, 10,000 charts of about 2 KB, 100 courses, 1,000 rules that all
// still fail, a score row for every chart of the first 1,000 songs) in the demo pack's
// master database. Each launch runs in a forked child so that it starts from a new
// process; its writable folder is a copy of the one a first launch left (the player
// database, its backup, the preferences and the current asset manifest).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/CatalogFixture.h"
#include "bench/DemoData.h"
#include "bench/UnlockCatalogue.h"
#include "library/HostNatives.h"
#include "platform/engine/base/ApplicationStartup.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostOptions.h"
#include "select/scene/MusicSelectScene.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using catalogfixture::run;

constexpr const char* MANIFEST = "tessaroll.manifest";
constexpr const char* VERSION_FILE = "version_android.txt";

std::string chartText(int id) {
    std::string notes;
    for (int i = 0; i < 40; ++i) {
        if (i) notes += ",";
        notes += "[" + std::to_string(1 + i / 4) + ",4,4," + std::to_string((i + id) % 4) + "," +
                 std::to_string(i % 4) + ",10]";
    }
    return "{\"info\":{\"dir\":\"\",\"bpm\":150},\"notes\":[" + notes + "]}";
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string manifest(const std::string& version, const std::string& masterMd5,
                     const std::string& versionMd5) {
    std::string out = "{\"version\": \"" + version +
                      "\", \"remoteManifestUrl\": \"https://cdn.tessaroll.example/assets/"
                      "tessaroll.manifest\", \"packageUrl\": "
                      "\"https://cdn.tessaroll.example/assets/\", \"assets\": [{\"path\": "
                      "\"master.db\", \"md5\": \"" +
                      masterMd5 + "\"}";
    if (!versionMd5.empty())
        out +=
            ", {\"path\": \"" + std::string(VERSION_FILE) + "\", \"md5\": \"" + versionMd5 + "\"}";
    return out + "]}";
}

// pack/: the demo master with the catalogue's songs, charts, courses and rules (and the
// demo's first song with its five charts) and no news, special stage or hidden song; its manifest.
// pack/AssetServer/: what the host's own asset server serves, as for the main command: a manifest
// one version on, adding the required-version file.
void buildPack(const std::string& pack) {
    const std::string generated = pack + "generated/";
    fs::create_directories(generated);
    unlockcatalogue::buildCatalogue(generated);
    fs::copy_file(std::string(GAME_DATA_DIR) + "/master.db", pack + "master.db");

    sqlite3* db = nullptr;
    sqlite3_open((pack + "master.db").c_str(), &db);
    run(db, "ATTACH '" + generated + "master.db' AS gen; BEGIN;");
    for (const char* table : {"music", "course", "unlock"}) {
        std::string columns;
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(db, ("PRAGMA gen.table_info(" + std::string(table) + ")").c_str(), -1,
                           &info, nullptr);
        while (sqlite3_step(info) == SQLITE_ROW)
            columns += (columns.empty() ? "" : ",") +
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
        sqlite3_finalize(info);
        // The loading screen checks the master by the demo's first song: it stays.
        const std::string keep = std::string(table) == "music" ? " WHERE id <> 1000" : "";
        run(db, "DELETE FROM main." + std::string(table) + keep + "; INSERT INTO main." + table +
                    "(" + columns + ") SELECT " + columns + " FROM gen." + table + ";");
    }
    run(db,
        "DELETE FROM note WHERE id NOT BETWEEN 1000 AND 1004; DELETE FROM notification;"
        " DELETE FROM special; DELETE FROM unknown;");
    sqlite3_stmt* chart = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO note VALUES(?, ?)", -1, &chart, nullptr);
    for (int s = 0; s < catalogfixture::songs(); ++s) {
        for (int c = 0; c < catalogfixture::CHARTS_PER_SONG; ++c) {
            const int id = catalogfixture::songId(s) + c;
            const std::string text = chartText(id);
            sqlite3_bind_int(chart, 1, id);
            sqlite3_bind_text(chart, 2, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(chart);
            sqlite3_reset(chart);
        }
    }
    sqlite3_finalize(chart);
    run(db, "COMMIT; DETACH gen;");
    sqlite3_close(db);
    fs::rename(generated + "data.db", pack + "player.db");
    fs::remove_all(generated);

    const std::string root = catalogfixture::rootDir();
    const std::string server = pack + "AssetServer/";
    fs::create_directories(server);
    fs::copy_file(std::string(GAME_DATA_DIR) + "/AssetServer/" + VERSION_FILE,
                  server + VERSION_FILE);
    const std::string masterMd5 = engine::AssetsManager::md5OfFile(pack + "master.db");
    writeText(pack + MANIFEST, manifest("1.0.0", masterMd5, ""));
    writeText(server + MANIFEST, manifest("1.0.1", masterMd5,
                                          engine::AssetsManager::md5OfFile(server + VERSION_FILE)));
    writeText(root + "touches.txt", "3.500 began 1 480 300\n3.550 ended 1 480 300\n");
}

engine::HostHooks gameHooks() {
    engine::HostHooks hooks;
    hooks.startup = &engine::applicationStartupHook;
    hooks.natives.initCricket = &Java_jp_vexel_tessaroll_AppActivity_initCricket;
    hooks.natives.twitterPostCallback = &Java_jp_vexel_tessaroll_AppActivity_twitterPostCallback;
    hooks.natives.onFirebaseAuthComplete =
        &Java_jp_vexel_tessaroll_AppActivity_onFirebaseAuthComplete;
    hooks.natives.onUploadFileComplete = &Java_jp_vexel_tessaroll_AppActivity_onUploadFileComplete;
    hooks.natives.onDownloadFileComplete =
        &Java_jp_vexel_tessaroll_AppActivity_onDownloadFileComplete;
    return hooks;
}

bool inSongSelection() {
    return dynamic_cast<murex::MusicSelectScene*>(
               engine::Director::getInstance()->getRunningScene()) != nullptr;
}

// What one launch took, in wall seconds: all of it (from the host's construction to the
// end of song selection's first drawn frame; negative when song selection never came),
// the part before the loading screen, and its longest frame slot (the one that builds
// song selection: the data store's start-up and the scene).
struct Launch {
    double total = -1.0;
    double beforeLoading = 0.0;
    double longestSlot = 0.0;
    double slots = 0.0;
    double maxResidentMb = 0.0;  // the child's peak resident size, at the end of the launch
};

Launch launch(const std::string& writable) {
    const std::string root = catalogfixture::rootDir();
    const engine::HostOptions::Parsed parsed = engine::HostOptions::parse(std::vector<std::string>{
        "--writable", writable, "--cloud", root + "cloud", "--resources", catalogfixture::packDir(),
        "--resources", GAME_DATA_DIR, "--asset-server", "local", "--touches", root + "touches.txt",
        "--language", "ja", "--seconds", "30"});
    if (!parsed.ok) catalogfixture::fail("the host options do not parse");
    engine::HostOptions options = parsed.options;
    // The desktop host's run summary reads the player's databases: a phone never pays it.
    options.keepSummary = false;
    Launch out;
    const auto start = Clock::now();
    engine::DesktopHost host(options, gameHooks());
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "launch: %s\n", error.c_str());
        return out;
    }
    while (!inSongSelection()) {
        const auto before = Clock::now();
        if (!host.runSlot()) {
            std::fprintf(stderr, "launch: no song selection after %.3f s of host time\n",
                         host.hostSeconds());
            return out;
        }
        const auto after = Clock::now();
        out.longestSlot =
            std::max(out.longestSlot, std::chrono::duration<double>(after - before).count());
        out.slots += 1;
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (out.beforeLoading == 0.0 && running && running->getName() == "LoadingScene")
            out.beforeLoading = std::chrono::duration<double>(after - start).count();
    }
    out.total = std::chrono::duration<double>(Clock::now() - start).count();
    host.shutdown();
    return out;
}

Launch launchInChild(const std::string& writable) {
    int fds[2];
    if (::pipe(fds) != 0) catalogfixture::fail("no pipe to the child");
    const pid_t child = catalogfixture::forkChild();
    if (child == 0) {
        ::close(fds[0]);
        Launch result = launch(writable);
        struct rusage usage {};
        if (::getrusage(RUSAGE_SELF, &usage) == 0)
            result.maxResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        if (::write(fds[1], &result, sizeof result) != sizeof result) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    Launch result;
    if (::read(fds[0], &result, sizeof result) != sizeof result)
        catalogfixture::fail("the child ended without its figures");
    ::close(fds[0]);
    catalogfixture::waitChild(child);
    return result;
}

void BM_LaunchToSongSelection(benchmark::State& state) {
    demodata::require({"master.db", "tessaroll.manifest", "AssetServer/version_android.txt",
                       "Common/sprites.plist", "MusicSelect/sprites.plist"});
    catalogfixture::makeCatalogueOnce("launchbench", buildPack);
    const std::string root = catalogfixture::rootDir();
    // The first launch: the player's database (with the half-way scores), its backup, the
    // preferences and the updated manifest, as every later launch finds them.
    const std::string returning = root + "returning/";
    fs::remove_all(returning);
    fs::create_directories(returning);
    fs::copy_file(catalogfixture::packDir() + "player.db", returning + "data.db");
    if (launchInChild(returning).total < 0) {
        state.SkipWithError("the first launch did not reach song selection");
        return;
    }
    double beforeLoading = 0, longestSlot = 0, slots = 0, maxResident = 0;
    for (auto _ : state) {
        const std::string writable = root + "w/";
        fs::remove_all(writable);
        fs::copy(returning, writable, fs::copy_options::recursive);
        const Launch result = launchInChild(writable);
        if (result.total < 0) {
            state.SkipWithError("a launch did not reach song selection");
            return;
        }
        state.SetIterationTime(result.total);
        beforeLoading += result.beforeLoading;
        longestSlot += result.longestSlot;
        slots += result.slots;
        maxResident = std::max(maxResident, result.maxResidentMb);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["before_loading_ms"] = beforeLoading / n * 1000.0;
    state.counters["longest_slot_ms"] = longestSlot / n * 1000.0;
    state.counters["slots"] = slots / n;
    state.counters["max_rss_mb"] = maxResident;
}
BENCHMARK(BM_LaunchToSongSelection)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
