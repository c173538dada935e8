#pragma once

#include <cstdint>
#include <string>

#include "library/CreateFunc.h"
#include "platform/engine/transitions/TransitionScene.h"

class PatternTransitionLayer;

// A scene change through a pattern wipe: the outgoing screen is covered in black over half
// the duration, the scenes are swapped, and the incoming one is revealed over the other
// half. Pass it to Director::replaceScene. Main thread only.
//
// Ownership: made by create (self-releasing); the director holds it while it runs. It owns
// its layer (a child tagged kSceneFade, drawn over both scenes). As with every engine
// transition, no touch reaches any listener until it has finished.
//
// Decision: init fails (create gives nullptr) when the engine transition cannot be set up
// or the pattern image cannot be loaded.
class TransitionPattern : public engine::TransitionScene, public CreateFunc<TransitionPattern> {
public:
    static constexpr int32_t kSceneFade = static_cast<int32_t>(0xFADEFADEu);

    using CreateFunc<TransitionPattern>::create;

    TransitionPattern() = default;
    ~TransitionPattern() override;

    bool init(float duration, engine::Scene* scene, const std::string& file, bool softEdge);

    // Engine entry, then the covering half.
    void onEnter() override;
    // Engine exit, then the layer is taken off without clean-up.
    void onExit() override;

    PatternTransitionLayer* getLayer() const { return layer; }
    bool isSecondHalf() const { return secondHalf; }

private:
    using engine::TransitionScene::init;
    // End of each half: swap the scenes and reveal, or finish.
    void _onLayerFinished();

    bool secondHalf = false;
    PatternTransitionLayer* layer = nullptr;  // a child
};
