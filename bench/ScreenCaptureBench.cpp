// A screen capture of a busy 960 x 540 screen from the demo sheets: a full-screen
// background, 300 sprites (a tenth rotated, a tenth half transparent), 40 stretched
// nine-slice panels, 120 bitmap-font labels of English and Japanese titles and a dimming
// colour layer. Measured apart: rasterising the draw list (the pixels drawn) and the whole
// capture (a frame with its pieces recorded, the pixels, the PNG written).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/ScreenCapture.h"
#include "platform/engine/text/Label.h"

namespace {

using namespace engine;

// Built once for both benchmarks.
bool buildScreen(benchmark::State& state) {
    // The flag is set only at the very end, so a build that failed part-way is tried again by the
    // next benchmark rather than taken as done.
    static bool built = false;
    if (built) return true;
    const std::string data = std::string(GAME_DATA_DIR) + "/";
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(data +
                                                                  "MusicSelect/sprites.plist")) {
        state.SkipWithError("demo pack not built");
        return false;
    }
    Sprite* back = Sprite::createWithSpriteFrameName("music_select_back.png");
    back->setPosition(480, 270);
    scene->addChild(back, -1);
    const char* frames[] = {"music_select_list_frame.png", "music_select_favorite_on.png",
                            "music_select_pickup.png", "music_select_info.png",
                            "music_select_coin.png"};
    for (int i = 0; i < 300; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 5]);
        // Twenty columns and 15 rows; the last sprite, i = 299, sits at (950, 532).
        sprite->setPosition(static_cast<float>(i % 20) * 50.0f, static_cast<float>(i / 20) * 38.0f);
        // Frames repeat every 5 and these tests every 10, so the 30 rotated sprites all show
        // frames[3] and the 30 half-transparent ones all show frames[2].
        if (i % 10 == 3) sprite->setRotation(30.0f);
        if (i % 10 == 7) sprite->setOpacity(128);
        scene->addChild(sprite, i % 3);
    }
    for (int i = 0; i < 40; ++i) {
        // The centre slice is a single unit wide and 51 high. The panel below keeps the height of
        // 51 and asks for a width of 300, so the stretching is sideways.
        Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("music_select_list_frame.png",
                                                                      Rect(33, 0, 1, 51));
        panel->setContentSize(Size(300, 51));
        panel->setPosition(static_cast<float>(i % 4) * 240.0f + 120.0f,
                           static_cast<float>(i / 4) * 54.0f + 20.0f);
        scene->addChild(panel, 1);
    }
    for (int i = 0; i < 120; ++i) {
        // Odd numbers give English titles and even ones Japanese. The number appended makes every
        // text different.
        Label* label = Label::createWithBMFont(data + "Font/Small_Orange-export.fnt",
                                               i % 2 ? "Night Sky Melody " + std::to_string(i)
                                                     : "夜空のメロディー " + std::to_string(i));
        if (!label) {
            state.SkipWithError("demo font missing");
            return false;
        }
        label->setPosition(static_cast<float>(i % 4) * 240.0f + 120.0f,
                           static_cast<float>(i / 4) * 18.0f + 10.0f);
        label->setScale(0.6f);
        scene->addChild(label, 2);
    }
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 60)), 3);
    // Recording has to be on while the frames run, because the rasteriser works from the pieces
    // and pictures held in the draw commands. The list of the last frame stays with the director
    // after recording ends.
    director->getRenderer()->beginRecordingPictures();
    director->runFrames(2);
    director->getRenderer()->endRecordingPictures();
    built = true;
    return true;
}

void BM_RasterizeBusyScreen(benchmark::State& state) {
    if (!buildScreen(state)) return;
    // This is a reference to the director's own list, not a copy. No frame runs inside the loop,
    // so every iteration rasterises the same commands.
    const std::vector<DrawCommand>& list = Director::getInstance()->getDrawList();
    size_t pieces = 0;
    // A command counts once for each of its pieces, plus one if it carries a picture: three pieces
    // and a picture make 4.
    for (const DrawCommand& c : list) pieces += c.pieces.size() + (c.hasPicture ? 1 : 0);
    for (auto _ : state) {
        std::vector<uint8_t> pixels = ScreenCapture::rasterize(list, 960, 540, 1.0f, 0.0f, 0.0f);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["draws"] = static_cast<double>(list.size());
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_RasterizeBusyScreen)->Unit(benchmark::kMillisecond);

void BM_CaptureBusyScreenToPng(benchmark::State& state) {
    if (!buildScreen(state)) return;
    // A writable array rather than a pointer to a literal, because mkdtemp writes the final name
    // over the X characters.
    char folder[] = "/tmp/capture-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/shot.png";
    for (auto _ : state) {
        bool ok = false;
        // The call registers the request, and the runFrame after it carries it out. The callback
        // holds a reference to ok, a local of this iteration, so the capture must finish within
        // that one frame; ok is read straight afterwards.
        ScreenCapture::captureScreen([&](bool succeeded, const std::string&) { ok = succeeded; },
                                     path);
        Director::getInstance()->runFrame();
        if (!ok) state.SkipWithError("capture failed");
    }
    // The picture goes first, since rmdir removes only an empty folder. Each iteration wrote to
    // the same path, so there is one file to delete.
    unlink(path.c_str());
    rmdir(folder);
}
BENCHMARK(BM_CaptureBusyScreenToPng)->Unit(benchmark::kMillisecond);

}  // namespace
