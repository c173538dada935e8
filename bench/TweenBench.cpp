// 500 tweens built and played in one frame, as a busy screen does when it opens (result
// counts, list rows, note effects), then stepped on the engine's frame loop to the end.
#include <benchmark/benchmark.h>

#include <vector>

#include "library/Color.h"
#include "library/ColorTransition.h"
#include "library/Tween.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/Scene.h"

namespace {

constexpr int TWEENS = 500;

struct World {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
    std::vector<engine::Node*> nodes;

    World() {
        director->setAnimationInterval(1.0 / 60.0);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->runFrame();
        for (int i = 0; i < TWEENS; ++i) {
            engine::Node* node = engine::Node::create();
            node->setContentSize({40, 40});
            scene->addChild(node);
            nodes.push_back(node);
        }
        director->runFrame();
    }
};

World& world() {
    static World w;
    return w;
}

// A pop-up of the kind the screens use: start values, two eased targets, a relative move,
// a colour step and an end callback; every tenth one is a serial of two steps.
void playTween(engine::Node* node, int i, int& completed) {
    const auto done = [&completed] { ++completed; };
    if (i % 10 == 0) {
        auto grow = vexelLib::Tween::single(0.15f);
        grow->scale(1.2f)->easeBackOut();
        auto settle = vexelLib::Tween::single(0.15f);
        settle->scale(1.0f)->alpha(0.5f)->easeSineOut();
        vexelLib::Tween::serial({grow.get(), settle.get()})
            ->_scale(0.5f)
            ->_visible(true)
            ->onComplete(done)
            ->play(node, 0.0f);
        return;
    }
    vexelLib::Tween::single(0.3f)
        ->_alpha(0.0f)
        ->_scale(0.8f)
        ->alpha(1.0f)
        ->scale(1.0f)
        ->easeBackOut()
        ->$xy(10.0f, 0.0f)
        ->color(vexelLib::Color(0, 0, 255, 255), vexelLib::ColorTransition::Type::HSV, nullptr)
        ->onComplete(done)
        ->play(node, 0.0f);
}

// Build and play all 500 in one frame, then run frames until every one has ended.
void BM_Play500TweensToCompletion(benchmark::State& state) {
    World& w = world();
    int frames = 0;
    for (auto _ : state) {
        int completed = 0;
        for (int i = 0; i < TWEENS; ++i) playTween(w.nodes[static_cast<size_t>(i)], i, completed);
        while (completed < TWEENS) {
            w.director->runFrame();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * TWEENS);
}
BENCHMARK(BM_Play500TweensToCompletion)->Unit(benchmark::kMicrosecond);

// Building and handing over alone: the work a screen does in the frame it opens.
void BM_Build500Tweens(benchmark::State& state) {
    World& w = world();
    int completed = 0;
    for (auto _ : state) {
        for (int i = 0; i < TWEENS; ++i) playTween(w.nodes[static_cast<size_t>(i)], i, completed);
        state.PauseTiming();
        for (engine::Node* node : w.nodes) node->stopAllActions();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TWEENS);
}
BENCHMARK(BM_Build500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
