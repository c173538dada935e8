#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/transitions/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades to a colour and back: over the first half of the duration a window-sized layer of
// the colour (a child of the transition, drawn over both scenes) goes from transparent to
// opaque over the outgoing scene; at the half the scenes swap (hideOutShowIn); over the
// second half the layer clears from the incoming scene; at the end the transition
// finishes. The incoming scene is hidden until the half. Timed by the transition's own
// per-frame update on the virtual clock; it ends on the first frame whose accumulated dt
// reaches the duration (within 1e-6 s). Main thread only.
class TransitionFade : public TransitionScene {
public:
    static constexpr int FADE_LAYER_TAG = 0x7ADE;

    // Black when no colour is given.
    static TransitionFade* create(float duration, Scene* incoming);
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color);

    virtual bool initWithDuration(float duration, Scene* incoming, const Color3B& color);
    bool initWithDuration(float duration, Scene* incoming) override;

    void onEnter() override;
    void update(float dt) override;

    // The covering layer; owned by the transition.
    LayerColor* getFadeLayer() const { return _layer; }
    const Color3B& getColor() const { return _color; }

private:
    LayerColor* _layer = nullptr;
    Color3B _color = Color3B::BLACK;
    double _elapsed = 0.0;
    bool _swapped = false;
};

}  // namespace engine
