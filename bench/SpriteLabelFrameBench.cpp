// One engine frame of a song-list-like screen: 250 sprites from the demo sheets and 250
// bitmap-font labels (English and Japanese titles), a tenth of them with a letter moved
// every frame as the marquee does. Labels must not lay themselves out while drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/text/Label.h"

namespace {

constexpr int SPRITES = 250;
constexpr int LABELS = 250;

void BM_SpriteLabelFrame(benchmark::State& state) {
    using namespace engine;
    const std::string data = std::string(GAME_DATA_DIR) + "/";
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // The sheet is given by its full path, so this benchmark needs no search paths set up
    // beforehand.
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(data +
                                                                  "MusicSelect/sprites.plist")) {
        state.SkipWithError("demo pack not built");
        return;
    }
    const char* frames[] = {"music_select_list_frame.png", "music_select_favorite_on.png",
                            "music_select_pickup.png", "music_list_difficult_hard_on.png"};
    for (int i = 0; i < SPRITES; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 4]);
        // Twenty-five columns and 10 rows; the last sprite, i = 249, sits at (912, 486).
        sprite->setPosition(static_cast<float>(i % 25) * 38.0f, static_cast<float>(i / 25) * 54.0f);
        // Sprites are spread over z 0, 1 and 2 while all labels use z 1, so a third of the sprites
        // lie above the text and a third below it.
        scene->addChild(sprite, i % 3);
    }
    std::vector<Label*> scrolling;
    for (int i = 0; i < LABELS; ++i) {
        Label* label = Label::createWithBMFont(data + "Font/Small_Orange-export.fnt",
                                               i % 2 ? "Night Sky Melody " + std::to_string(i)
                                                     : "夜空のメロディー " + std::to_string(i));
        if (!label) {
            state.SkipWithError("demo font missing");
            return;
        }
        // Five columns and 50 rows; the last label, i = 249, sits at (760, 539).
        label->setPosition(static_cast<float>(i % 5) * 190.0f, static_cast<float>(i / 5) * 11.0f);
        scene->addChild(label, 1);
        // This picks 25 labels. Their numbers are all even, so each one has a Japanese title.
        if (i % 10 == 0) scrolling.push_back(label);
    }
    // Two frames run untimed first, so that first-time layout does not enter the figures.
    director->runFrames(2);
    float x = 0.0f;
    for (auto _ : state) {
        // x grows every frame and never wraps, so each moved letter really gets a new position and
        // no iteration repeats the last one.
        x += 1.0f;
        for (Label* label : scrolling) label->getLetter(1)->setPositionX(x);
        director->runFrame();
        benchmark::DoNotOptimize(director->getDrawList().data());
    }
    state.counters["draws"] = static_cast<double>(director->getDrawList().size());
}
BENCHMARK(BM_SpriteLabelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
