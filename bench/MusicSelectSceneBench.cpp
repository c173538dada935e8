// Song selection on a large catalogue: 2,000 songs, 10,000 charts, 1,000 unlock rules that
// all still fail, a player half-way through. Entering is timed from the create call to the
// end of the first drawn frame; the first visit runs in a forked child so that it starts
// from a new process's data state (no table cached), later visits reuse the caches. The
// fling is one frame of the list moving 30 units a frame under the finger, the panel
// taking a new song every other frame or so.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/CatalogFixture.h"
#include "bench/DemoData.h"
#include "bench/UnlockCatalogue.h"
#include "library/HostNatives.h"
#include "library/LayoutUtil.h"
#include "library/ShaderTexts.h"
#include "library/TouchUtil.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "select/list/MusicSelectMusicList.h"
#include "select/scene/MusicSelectScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the catalogue lacks of the tables song selection reads, empty.
void addSelectionTables(const std::string& pack) {
    unlockcatalogue::buildCatalogue(pack);
    sqlite3* db = nullptr;
    sqlite3_open((pack + "master.db").c_str(), &db);
    catalogfixture::run(
        db,
        "CREATE TABLE notification(id INTEGER PRIMARY KEY, title TEXT, title_en TEXT, body TEXT,"
        " body_en TEXT, date TEXT);"
        "CREATE TABLE special(id INTEGER PRIMARY KEY, phase_number INTEGER, required_point "
        "INTEGER, music_id TEXT);"
        "CREATE TABLE unknown(id INTEGER PRIMARY KEY, music_id INTEGER, condition_type INTEGER,"
        " param1 TEXT);");
    sqlite3_close(db);
    sqlite3_open((pack + "data.db").c_str(), &db);
    catalogfixture::run(db,
                        "CREATE TABLE favorite_music(music_id INTEGER PRIMARY KEY);"
                        "CREATE TABLE music_hash(id INTEGER PRIMARY KEY, music_hash TEXT,"
                        " preview_hash TEXT);");
    sqlite3_close(db);
}

// What the screen reads of the demo pack: without it the figures would be a fraction of
// the real ones.
void requireDemoPack() {
    demodata::require({"Common/sprites.plist", "Top/sprites.plist", "MusicSelect/sprites.plist",
                       "MusicPlay/sprites.plist", "MusicPlayResult/sprites.plist",
                       "MusicPlayPause/sprites.plist", "Common/wave.png",
                       "SystemSound/Se/system_se.ckb"});
}

// The engine as the shell starts it: view, sheets, programs, layout band, audio kit.
void startEngine() {
    requireDemoPack();
    catalogfixture::makeCatalogueOnce("selectbench", addSelectionTables);
    static bool started = false;
    if (started) return;
    started = true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({catalogfixture::packDir(), std::string(GAME_DATA_DIR) + "/"});
    files->setWritablePath(catalogfixture::rootDir() + "w/");
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(new engine::GLView());
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(engine::Scene::create());
    for (const char* sheet :
         {"Common", "Top", "MusicSelect", "MusicPlay", "MusicPlayResult", "MusicPlayPause"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) +
                                                                         "/sprites.plist");
    const struct {
        const char* name;
        const char* vertex;
        const char* fragment;
    } programs[] = {
        {"add_color", vexelLib::SHADER_ADD_COLOR_V, vexelLib::SHADER_ADD_COLOR_F},
        {"hsv_shader", vexelLib::SHADER_HSV_V, vexelLib::SHADER_HSV_F},
        {"uv_shader", vexelLib::SHADER_UV_V, vexelLib::SHADER_UV_F},
        {"custom_label", vexelLib::SHADER_CUSTOM_LABEL_V, vexelLib::SHADER_CUSTOM_LABEL_F},
    };
    for (const auto& p : programs)
        engine::GLProgramCache::getInstance()->addGLProgram(
            engine::GLProgram::createWithSources(p.vertex, p.fragment), p.name);
    vexelLib::LayoutUtil::setScreenSize({960, 540});
    engine::AudioKitControl::setPackageRoot(GAME_DATA_DIR);
    Java_jp_vexel_tessaroll_AppActivity_initCricket(nullptr, nullptr, nullptr);
}

// Create call to the end of the first drawn frame, in seconds.
double enterOnce() {
    engine::Director* director = engine::Director::getInstance();
    vexelLib::TouchUtil::removeAllEventListener();
    const auto start = Clock::now();
    murex::MusicSelectScene* scene = murex::MusicSelectScene::createScene();
    director->replaceScene(scene);
    director->runFrame();
    const auto end = Clock::now();
    if (!scene || director->getRunningScene() != scene)
        catalogfixture::fail("song selection did not start");
    return std::chrono::duration<double>(end - start).count();
}

double firstVisitInChild() {
    int fds[2];
    if (::pipe(fds) != 0) catalogfixture::fail("no pipe to the child");
    const pid_t child = catalogfixture::forkChild();
    if (child == 0) {
        ::close(fds[0]);
        startEngine();
        const double seconds = enterOnce();
        if (::write(fds[1], &seconds, sizeof seconds) != sizeof seconds) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    double seconds = 0;
    if (::read(fds[0], &seconds, sizeof seconds) != sizeof seconds)
        catalogfixture::fail("the child ended without its figure");
    ::close(fds[0]);
    catalogfixture::waitChild(child);
    return seconds;
}

void BM_EnterSongSelectionFirstVisit(benchmark::State& state) {
    requireDemoPack();
    catalogfixture::makeCatalogueOnce("selectbench", addSelectionTables);
    for (auto _ : state) state.SetIterationTime(firstVisitInChild());
}
BENCHMARK(BM_EnterSongSelectionFirstVisit)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_EnterSongSelectionLaterVisit(benchmark::State& state) {
    startEngine();
    enterOnce();  // the tables fill on the first visit
    for (auto _ : state) state.SetIterationTime(enterOnce());
    auto* scene =
        dynamic_cast<murex::MusicSelectScene*>(engine::Director::getInstance()->getRunningScene());
    state.counters["songs"] = static_cast<double>(scene->getMusicList()->getShownEntries().size());
}
BENCHMARK(BM_EnterSongSelectionLaterVisit)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_FlingFrame(benchmark::State& state) {
    startEngine();
    enterOnce();
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    auto* scene = dynamic_cast<murex::MusicSelectScene*>(director->getRunningScene());
    for (int i = 0; i < 30; ++i) director->runFrame();
    const int before = scene->getMusicList()->getSelectedIndex();
    float y = 100;
    view->touchBegan(1, 600, y);
    for (auto _ : state) {
        // 60 units a frame: the list moves 30 a frame (20 + 40 x 0.25).
        y += 60;
        if (y > 500) {
            view->touchEnded(1, 600, y);
            y = 100;
            view->touchBegan(1, 600, y);
        }
        view->touchMoved(1, 600, y);
        director->runFrame();
    }
    view->touchEnded(1, 600, y);
    state.counters["selection changes"] =
        benchmark::Counter(static_cast<double>(scene->getMusicList()->getSelectedIndex() - before));
}
BENCHMARK(BM_FlingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
