// One play frame on the dense demo chart at its densest second: the controller (clock,
// judgement, score), touch tracking with 10 fingers down and moving, the note field and the
// HUD, through the engine's whole frame, drawn by the default camera and the field's
// perspective camera. Auto play judges the notes; the fingers are still
// tracked and searched. The 60 frames of that second are timed one by one; the median is
// the counter "median_us".
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench/DemoData.h"
#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "data/tables/PrivateKVS.h"
#include "library/HostNatives.h"
#include "library/LayoutUtil.h"
#include "library/TouchUtil.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "play/manager/MusicPlayManagerNormal.h"
#include "play/manager/TouchManager.h"
#include "play/notes/NoteInfo.h"
#include "play/scene/MusicPlayForegroundLayer.h"
#include "play/views/NoteLayer.h"
#include "tests/support/PlayHost.h"

namespace {

using Host = playtest::PlayHost;

// The start of the second with the most counted notes.
float densestSecond() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/demo/charts/dense.json");
    std::stringstream text;
    text << in.rdbuf();
    murex::NoteInfo info(text.str(), murex::NoteInfo::Options{});
    std::vector<float> times;
    for (murex::Note* note : info.getNotes()) {
        // A note counts when its type value is 10 or more and it is not a ChainMiddle; everything
        // else is left out of the density figure.
        if (note->getType() != murex::NoteType::ChainMiddle &&
            static_cast<int>(note->getType()) >= 10)
            times.push_back(note->getTime());
        // Each note is handed back once its time is copied, so from here on only the plain times
        // may be used, never the notes.
        murex::Note::release(note);
    }
    // The window search below needs ascending times: with them j only ever moves forward, so the
    // scan passes over the list once instead of restarting for each i.
    std::sort(times.begin(), times.end());
    size_t best = 0, bestCount = 0, j = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        while (j < times.size() && times[j] < times[i] + 1.0f) ++j;
        // The window is half open, from times[i] up to but not including one second later. With
        // times 1.0, 1.5 and 2.0, i = 0 stops j at 2 and counts 2 notes; i = 1 takes j to 3 and
        // also counts 2. The strict comparison keeps the earlier start on a tie, here 1.0.
        if (j - i > bestCount) {
            bestCount = j - i;
            best = i;
        }
    }
    // A chart without counted notes yields 0, since times[best] would index an empty vector.
    return times.empty() ? 0.0f : times[best];
}

void BM_PlayFrameDensestSecondTenFingers(benchmark::State& state) {
    using namespace engine;
    demodata::require({"master.db", "Common/sprites.plist", "MusicPlay/sprites.plist",
                       "MusicPlayPause/sprites.plist"});
    std::string dir = (std::filesystem::temp_directory_path() / "playbench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and dir holds the real folder name afterwards.
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temp folder");
        return;
    }
    // Later paths are made by plain concatenation, so the trailing slash has to be there before
    // the first of them.
    dir += "/";
    std::filesystem::create_directories(dir + "Downloads");
    Director* director = Director::getInstance();
    director->setOpenGLView(new GLView());
    GLView* view = director->getOpenGLView();
    director->setAnimationInterval(1.0 / 60.0);
    FileUtils::getInstance()->setWritablePath(dir);
    FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR, dir + "Downloads/"});
    for (const char* sheet : {"Common", "MusicPlay", "MusicPlayPause"})
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) +
                                                                 "/sprites.plist");
    vexelLib::LayoutUtil::setScreenSize({960, 540});
    AudioKitControl::setPackageRoot(GAME_DATA_DIR);
    Java_jp_vexel_tessaroll_AppActivity_initCricket(nullptr, nullptr, nullptr);

    murex::GlobalVariables::getInstance()->setSelectedMusicId(1000);
    murex::GlobalVariables::getInstance()->setSelectedNoteId(1002);
    murex::PrivateKVS::getInstance()->setAutoPlay(true);
    {
        // The song is a generated silent file: 300,000 mono samples at 1,000 Hz last 300 seconds,
        // and the low rate keeps the samples to 600,000 bytes. Its name comes from the same ids,
        // 1000 and 1002, that were selected above, and it must exist before the manager is built.
        SF_INFO info = {};
        info.samplerate = 1000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        const std::string name = murex::MusicUtils::getMusicFileInfo(1000, 1002).fileName;
        SNDFILE* file = sf_open((dir + "Downloads/" + name).c_str(), SFM_WRITE, &info);
        std::vector<short> silence(300000, 0);
        sf_write_short(file, silence.data(), static_cast<sf_count_t>(silence.size()));
        sf_close(file);
    }

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->runFrame();
    // The play scene's perspective camera draws the note field (flag 4).
    Camera* camera = Camera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 10000.0f);
    camera->setCameraFlag(CameraFlag::USER2);
    // Eye and target share x = 480, the middle of the 960 wide screen, so the view is not turned
    // sideways. The target is 320 higher and 550 deeper, which tilts the view up by about 30
    // degrees.
    camera->setPosition3D({480.0f, 0.0f, 550.0f});
    camera->lookAt({480.0f, 320.0f, 0.0f});
    scene->addChild(camera);
    murex::NoteLayer* noteLayer = murex::NoteLayer::create();
    noteLayer->setCameraMask(murex::NoteLayer::CAMERA_FLAG, true);
    scene->addChild(noteLayer, 2);
    murex::MusicPlayForegroundLayer* hud = murex::MusicPlayForegroundLayer::create();
    scene->addChild(hud, 3);
    Host* host = Host::create();
    scene->addChild(host, 4);
    auto* manager = new murex::MusicPlayManagerNormal(noteLayer, hud, nullptr, nullptr);
    host->manager = manager;

    const float start = densestSecond();
    // Frames run untimed until the song clock reaches the dense second. The cap of 100,000 keeps
    // the loop finite if the clock never gets there.
    for (int i = 0; i < 100000 && manager->getTime() < start; ++i) director->runFrame();
    // The fingers land 70 apart, from x = 150 to x = 780. The frame after this takes in the ten
    // new touches, so the timed frames see only moves.
    for (int f = 0; f < 10; ++f) view->touchBegan(f, 150.0f + 70.0f * f, 100.0f);
    director->runFrame();

    std::vector<double> micros;
    const uint64_t nodesBefore = Node::getConstructedCount();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Both offsets change on every frame, so no finger ever rests. They wrap after 20 and 7
        // frames, and the pair repeats only after 140, well beyond the 60 frames measured.
        for (int f = 0; f < 10; ++f)
            view->touchMoved(f, 150.0f + 70.0f * f + static_cast<float>(frame % 20),
                             100.0f + static_cast<float>(frame % 7));
        // Only runFrame lies between the two clock readings. The touchMoved calls count towards
        // the benchmark's own time but not towards median_us or min_us.
        const auto t0 = std::chrono::steady_clock::now();
        director->runFrame();
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    // Sorting gives up the frame order, which is no longer needed. With 60 samples the median is
    // index 30, the upper of the two middle values.
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["min_us"] = micros.empty() ? 0.0 : micros.front();
    // The count was read after setup and the touch frame, so the difference covers only nodes
    // constructed during the measured loop.
    state.counters["nodes_made"] = static_cast<double>(Node::getConstructedCount() - nodesBefore);
    state.counters["perfects"] = manager->getPerfectCount();
    state.counters["draws"] = static_cast<double>(director->getDrawList().size());

    // The host keeps a plain pointer to the manager, which this function owns. It is cleared
    // before the delete so that the host is never left pointing at a freed object.
    host->manager = nullptr;
    delete manager;
    director->setOpenGLView(nullptr);
    // With an error code passed in, a failed clean-up is ignored instead of throwing out of the
    // benchmark.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// The 60 frames of the densest second.
BENCHMARK(BM_PlayFrameDensestSecondTenFingers)
    ->Iterations(60)
    ->Repetitions(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
