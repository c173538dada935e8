/*
 * Hides a scene change behind a coloured layer that closes and then opens again. Accumulated time
 * drives it all: each update first decides whether to swap the scenes, then sets the layer's
 * opacity for the half it is in, and finally checks for the end.
 */
#include "platform/engine/transitions/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/nodes/Layer.h"

namespace engine {

namespace {
constexpr double EPSILON = 1e-6;
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    return create(duration, incoming, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (transition->initWithDuration(duration, incoming, color)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming) {
    return initWithDuration(duration, incoming, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, incoming)) return false;
    _color = color;
    _layer = LayerColor::create(Color4B(color, 0));
    if (!_layer) return false;
    addChild(_layer, 2, FADE_LAYER_TAG);
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // Comes after the base call, which enters the incoming scene; hideOutShowIn makes it visible
    // again at the half.
    _inScene->setVisible(false);
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    const double half = _duration * 0.5;
    // The flag limits the swap to one call. A long frame may pass both the half and the end, and a
    // zero duration does so at once; the swap still happens before finish.
    if (!_swapped && _elapsed + EPSILON >= half) {
        _swapped = true;
        hideOutShowIn();
    }
    double progress;  // 0 clear .. 1 fully covered
    // With a duration of 2 s, both 0.5 s and 1.5 s give progress 0.5, which rounds to opacity 128.
    if (!_swapped)
        progress = half > 0.0 ? _elapsed / half : 1.0;
    else
        progress = half > 0.0 ? 1.0 - (_elapsed - half) / half : 0.0;
    // The tolerance can swap just before the half, putting progress slightly above 1, and a late
    // frame can take it below 0; either would break the cast to a byte.
    progress = std::clamp(progress, 0.0, 1.0);
    _layer->setOpacity(static_cast<uint8_t>(std::lround(progress * 255.0)));
    if (_elapsed + EPSILON >= _duration) {
        _layer->setOpacity(0);
        unscheduleUpdate();
        finish();
    }
}

}  // namespace engine
