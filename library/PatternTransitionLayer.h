#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "library/CreateFunc.h"
#include "platform/engine/nodes/Layer.h"

namespace engine {
class GLProgram;
class GLProgramState;
class Sprite;
}  // namespace engine

// A window-sized layer that turns black, or clears, texel by texel in the order of a grey
// pattern image's brightness: the pattern sprite fills the layer and draws with a threshold
// program whose "u_percent" runs over one timed run. Main thread only.
//
// Ownership: made by create (self-releasing); the layer owns its sprite (a child), its own
// program and program state (neither goes into the program cache). The finished callback is
// owned by the layer. The run advances in the per-frame update, so the layer must be
// running (on the running scene, or a child of a running transition) for time to pass.
//
// Decisions: init fails (create gives nullptr) when the image file cannot be loaded. A run
// of duration 0 or less ends at its first step.
class PatternTransitionLayer : public engine::Layer, public CreateFunc<PatternTransitionLayer> {
public:
    enum class TransitionType : int32_t {
        Reveal = 0,  // "u_percent" rises 0 -> 1: the black cover clears
        Cover = 1,   // "u_percent" falls 1 -> 0: the screen turns black
    };
    using FinishedCallback = std::function<void(PatternTransitionLayer*)>;

    using CreateFunc<PatternTransitionLayer>::create;

    PatternTransitionLayer() = default;
    ~PatternTransitionLayer() override;

    // The pattern sprite from the image file, stretched over the layer and hidden until a
    // run; the soft-edged program when softEdge is true ("u_stlength" 0.5), else the
    // hard-edged one.
    bool init(const std::string& file, bool softEdge);

    // Starts a run: shows the pattern, sets "u_percent" to its start value (1 for a cover,
    // 0 for a reveal) and schedules the update. Ignored while a run is going on.
    void beginTransition(TransitionType type, float duration);
    // Sets "u_stlength" on a soft-edged layer that is not running, for lengths in [0, 1];
    // otherwise ignored.
    void setStlength(float length);
    void _setStlength(float length);

    // Called once at the end of each run, after the update has stopped; it may begin the
    // next run. Copies in, copies out.
    void setFinishedCallback(FinishedCallback callback) { finishedCallback = std::move(callback); }
    FinishedCallback getFinishedCallback() const { return finishedCallback; }

    void update(float dt) override;

    bool isTransitionRunning() const { return running; }
    TransitionType getTransitionType() const { return transitionType; }
    bool isSoftEdge() const { return softEdge; }
    engine::Sprite* getPatternSprite() const { return patternSprite; }
    engine::GLProgramState* getProgramState() const { return programState; }

private:
    // A layer without its pattern is no use: the plain init is not for callers.
    using engine::Layer::init;

    FinishedCallback finishedCallback;
    engine::Sprite* patternSprite = nullptr;
    engine::GLProgram* program = nullptr;            // retained
    engine::GLProgramState* programState = nullptr;  // retained
    TransitionType transitionType = TransitionType::Cover;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool running = false;
    bool softEdge = false;
};
