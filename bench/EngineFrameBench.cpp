// One engine frame under a busy screen: 2,000 visible drawn nodes, 300 running actions
// and 200 touch listeners served a touch (began and ended) every frame; then the same
// screen with 250 sprites and 250 bitmap-font labels from the demo pack on top.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/text/Label.h"

namespace {

// Tiles are the only nodes that get actions and listeners, the first 300 and the first 200 of
// them, so neither number can usefully exceed NODES.
constexpr int NODES = 2000;
constexpr int ACTIONS = 300;
constexpr int LISTENERS = 200;

constexpr int SPRITES = 250;
constexpr int LABELS = 250;

// Sprites from the demo sheets and labels in English and Japanese, as a song list shows
// them; false when the demo pack is not built.
bool addSpritesAndLabels(engine::Scene* scene) {
    using namespace engine;
    const std::string data = std::string(GAME_DATA_DIR) + "/";
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(data +
                                                                  "MusicSelect/sprites.plist"))
        return false;
    const char* frames[] = {"music_select_list_frame.png", "music_select_favorite_on.png",
                            "music_select_pickup.png", "music_list_difficult_hard_on.png"};
    for (int i = 0; i < SPRITES; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 4]);
        if (!sprite) return false;
        // A grid of 25 columns and 10 rows: sprite 249 lands at x = 24 * 38 = 912, y = 9 * 54 =
        // 486. Order 3 puts the sprites above the tile holders, which use 0 to 2.
        sprite->setPosition(static_cast<float>(i % 25) * 38.0f, static_cast<float>(i / 25) * 54.0f);
        scene->addChild(sprite, 3);
    }
    for (int i = 0; i < LABELS; ++i) {
        // Odd labels are English and even ones Japanese, so both kinds of text are laid out from
        // the same font file.
        Label* label = Label::createWithBMFont(data + "Font/Small_Orange-export.fnt",
                                               i % 2 ? "Night Sky Melody " + std::to_string(i)
                                                     : "夜空のメロディー " + std::to_string(i));
        if (!label) return false;
        // Five columns and 50 rows, only 11 apart: label 249 lands at x = 760, y = 539.
        label->setPosition(static_cast<float>(i % 5) * 190.0f, static_cast<float>(i / 5) * 11.0f);
        scene->addChild(label, 4);
    }
    return true;
}

void runEngineFrame(benchmark::State& state, bool withSpritesAndLabels) {
    using namespace engine;
    Director* director = Director::getInstance();
    director->setOpenGLView(new GLView());
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->runFrame();
    // Runs before the tiles are built, so a missing pack ends the benchmark early. The return is
    // needed because SkipWithError does not leave the function by itself.
    if (withSpritesAndLabels && !addSpritesAndLabels(scene)) {
        state.SkipWithError("demo pack not built");
        return;
    }

    // Rows of small coloured tiles, grouped ten to a holder like list rows.
    int served = 0;
    Node* holder = nullptr;
    for (int i = 0; i < NODES; ++i) {
        // True at i = 0, so a holder exists before the first tile needs one. Holders stand 20 to a
        // row: tile 1234 belongs to holder 123, at x = 3 * 48 = 144 and y = 6 * 54 = 324.
        if (i % 10 == 0) {
            holder = Node::create();
            holder->setCascadeOpacityEnabled(true);
            holder->setPosition(static_cast<float>((i / 10) % 20) * 48.0f,
                                static_cast<float>(i / 200) * 54.0f);
            scene->addChild(holder, i % 3);
        }
        LayerColor* tile = LayerColor::create(Color4B(200, 100, 50, 255), 40, 40);
        tile->setPosition(static_cast<float>(i % 10) * 4.0f, 0.0f);
        // The orders run from -2 to 2 and then start over at the sixth tile, so a holder's
        // children are not added in sorted order.
        holder->addChild(tile, i % 5 - 2);
        // The repeat count is far beyond what any run can reach, so the number of running actions
        // stays the same while frames are timed.
        if (i < ACTIONS)
            tile->runAction(Repeat::create(RotateBy::create(1.5f, 360.0f), 999999999u));
        if (i < LISTENERS) {
            auto* listener = EventListenerTouchOneByOne::create();
            // The bounding box is in the coordinates of the tile's parent, so the touch is
            // converted to the holder's space before the test.
            listener->onTouchBegan = [tile, &served](Touch* touch, Event*) {
                ++served;
                return tile->getBoundingBox().containsPoint(
                    tile->getParent()->convertToNodeSpace(touch->getLocation()));
            };
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tile);
        }
    }
    director->runFrames(2);  // everything added is running and has taken its first step

    GLView* view = director->getOpenGLView();
    int id = 0;
    served = 0;
    for (auto _ : state) {
        // The tiles with listeners are in the first 20 holders, all at y = 0 and 40 high. A touch
        // at height 270 misses them, so each handler asked returns false and none claims the
        // touch, which would keep it from the others.
        view->touchBegan(id, 480.0f, 270.0f);
        view->touchEnded(id, 480.0f, 270.0f);
        // Each pass uses a new touch id, so no touch is taken for a continuation of the one
        // before.
        ++id;
        director->runFrame();
        benchmark::DoNotOptimize(director->getDrawList().size());
    }
    state.counters["draws"] = static_cast<double>(director->getDrawList().size());
    state.counters["actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    // The total is divided by the number of passes, giving the handler calls per frame; a value
    // below LISTENERS would mean that some listeners were not asked.
    state.counters["began served"] =
        benchmark::Counter(static_cast<double>(served), benchmark::Counter::kAvgIterations);
}

void BM_EngineFrame(benchmark::State& state) { runEngineFrame(state, false); }
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithSpritesAndLabels(benchmark::State& state) { runEngineFrame(state, true); }
BENCHMARK(BM_EngineFrameWithSpritesAndLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
