#pragma once

#include "platform/engine/transitions/TransitionScene.h"

namespace engine {

// Cross-fade: the incoming scene is drawn under the outgoing one, whose draw commands'
// opacity falls linearly from full to none over the duration (Renderer opacity scale; the
// scenes' own opacities are untouched); then the transition finishes. Timed like
// TransitionFade. Main thread only.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* incoming);

    bool initWithDuration(float duration, Scene* incoming) override;
    void onEnter() override;
    void update(float dt) override;

    // 1 at the start, 0 at the end.
    float getOutgoingOpacityScale() const { return _outgoingScale; }

protected:
    void drawScene(Scene* scene, Renderer* renderer, uint32_t flags) override;

private:
    double _elapsed = 0.0;
    float _outgoingScale = 1.0f;
};

}  // namespace engine
