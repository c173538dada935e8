// One engine frame of shader-heavy drawing: 500 sprite-like nodes that share one program
// state and each queue a custom command pushing a uniform (as the shader sprites do),
// spread over three global z values so the renderer sorts the queue.
#include <benchmark/benchmark.h>

#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/rendering/CustomCommand.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/GLProgramState.h"
#include "platform/engine/rendering/Renderer.h"

namespace {

constexpr int NODES = 500;

const char* VERTEX =
    "attribute vec4 a_position; void main() { gl_Position = u_projectionMatrix * a_position; }";
const char* FRAGMENT =
    "uniform vec3 u_hsv; void main() { gl_FragColor = texture2D(u_texture, vec2(0.0)) * "
    "vec4(u_hsv, 1.0); }";

// Queues two commands per draw: a sprite-like one, moved into the renderer, and a custom one,
// passed by address. The node therefore has to outlive the renderer's use of the queue, which
// holds here because the nodes stay in the running scene.
class ShadedNode : public engine::Node {
public:
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
              uint32_t) override {
        engine::DrawCommand command = engine::DrawCommand::forNode(*this, transform);
        command.frameName = "music_select_option_slider_button.png";
        command.textureName = "MusicSelect/sprites.png";
        renderer->addCommand(std::move(command));
        // The callback captures this and reads _location when it runs, not when it is queued. The
        // command is set up again on each draw, so it takes the current global z.
        _custom.init(getGlobalZOrder(), [this] {
            getGLProgramState()->setUniformVec3(_location, engine::Vec3(0.5f, 1.0f, 1.0f));
        });
        renderer->addCommand(&_custom);
    }
    // -1 is OpenGL's value for a uniform that was not found; the real location is filled in once
    // the program exists.
    int _location = -1;
    engine::CustomCommand _custom;
};

void BM_RendererFrame(benchmark::State& state) {
    using namespace engine;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    GLProgram* program = GLProgram::createWithSources(VERTEX, FRAGMENT);
    GLProgramCache::getInstance()->addGLProgram(program, "hsv_shader");
    for (int i = 0; i < NODES; ++i) {
        auto* node = new ShadedNode();
        node->init();
        node->autorelease();
        node->setContentSize(Size(40, 40));
        // Twenty columns 48 apart and 25 rows 20 apart: node 499 lands at (912, 480).
        node->setPosition(static_cast<float>(i % 20) * 48.0f, static_cast<float>(i / 20) * 20.0f);
        // Neighbouring nodes get 0, 1, 2, 0 and so on, so commands arrive out of z order and the
        // sort has real work to do.
        node->setGlobalZOrder(static_cast<float>(i % 3));
        node->setGLProgram(program);
        node->_location = program->getUniformLocation("u_hsv");
        scene->addChild(node);
    }
    // Two untimed frames keep first-frame work out of the measurement.
    director->runFrames(2);
    for (auto _ : state) {
        director->runFrame();
        benchmark::DoNotOptimize(director->getDrawList().data());
    }
    state.counters["draws"] = static_cast<double>(director->getDrawList().size());
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
