// One engine frame under a busy screen: 2,000 visible drawn nodes, 300 running actions
// and 200 touch listeners served a touch (began and ended) every frame.
#include <benchmark/benchmark.h>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"

namespace {

constexpr int NODES = 2000;
constexpr int ACTIONS = 300;
constexpr int LISTENERS = 200;

void BM_EngineFrame(benchmark::State& state) {
    using namespace engine;
    Director* director = Director::getInstance();
    director->setOpenGLView(new GLView());
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->runFrame();

    // Rows of small coloured tiles, grouped ten to a holder like list rows.
    int served = 0;
    Node* holder = nullptr;
    for (int i = 0; i < NODES; ++i) {
        if (i % 10 == 0) {
            holder = Node::create();
            holder->setCascadeOpacityEnabled(true);
            holder->setPosition(static_cast<float>((i / 10) % 20) * 48.0f,
                                static_cast<float>(i / 200) * 54.0f);
            scene->addChild(holder, i % 3);
        }
        LayerColor* tile = LayerColor::create(Color4B(200, 100, 50, 255), 40, 40);
        tile->setPosition(static_cast<float>(i % 10) * 4.0f, 0.0f);
        holder->addChild(tile, i % 5 - 2);
        if (i < ACTIONS)
            tile->runAction(Repeat::create(RotateBy::create(1.5f, 360.0f), 999999999u));
        if (i < LISTENERS) {
            auto* listener = EventListenerTouchOneByOne::create();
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
        view->touchBegan(id, 480.0f, 270.0f);
        view->touchEnded(id, 480.0f, 270.0f);
        ++id;
        director->runFrame();
        benchmark::DoNotOptimize(director->getDrawList().size());
    }
    state.counters["draws"] = static_cast<double>(director->getDrawList().size());
    state.counters["actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    state.counters["began served"] =
        benchmark::Counter(static_cast<double>(served), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
