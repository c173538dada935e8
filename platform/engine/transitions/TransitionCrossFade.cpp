/*
 * Fades the outgoing scene away to reveal the incoming one beneath it. update turns accumulated
 * time into an opacity scale, and drawScene applies that scale around the visit of the outgoing
 * scene alone.
 */
#include "platform/engine/transitions/TransitionCrossFade.h"

#include <algorithm>

#include "platform/engine/rendering/Renderer.h"

namespace engine {

namespace {
constexpr double EPSILON = 1e-6;
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming) {
    auto* transition = new TransitionCrossFade();
    if (transition->initWithDuration(duration, incoming)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool TransitionCrossFade::initWithDuration(float duration, Scene* incoming) {
    if (!TransitionScene::initWithDuration(duration, incoming)) return false;
    // Makes the base draw the outgoing scene last; otherwise the incoming one would cover the
    // fade.
    _inSceneOnTop = false;
    return true;
}

void TransitionCrossFade::onEnter() {
    TransitionScene::onEnter();
    scheduleUpdate();
}

void TransitionCrossFade::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    double progress = _duration > 0.0f ? _elapsed / _duration : 1.0;
    // With a duration of 2 s, 0.5 s elapsed gives progress 0.25 and scale 0.75. The clamp stops a
    // late frame from producing a negative scale.
    _outgoingScale = static_cast<float>(1.0 - std::clamp(progress, 0.0, 1.0));
    if (_elapsed + EPSILON >= _duration) {
        _outgoingScale = 0.0f;
        unscheduleUpdate();
        hideOutShowIn();
        finish();
    }
}

void TransitionCrossFade::drawScene(Scene* scene, Renderer* renderer, uint32_t flags) {
    if (scene != _outScene) {
        TransitionScene::drawScene(scene, renderer, flags);
        return;
    }
    renderer->pushOpacityScale(_outgoingScale);
    TransitionScene::drawScene(scene, renderer, flags);
    renderer->popOpacityScale();
}

}  // namespace engine
