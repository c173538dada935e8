/*
 * Runs the wipe in two halves, stepped on by the layer's finished callback. onEnter starts the
 * cover; the first callback swaps the scenes and starts the reveal, and the second one ends the
 * transition.
 */
#include "library/TransitionPattern.h"

#include "library/PatternTransitionLayer.h"

TransitionPattern::~TransitionPattern() = default;

bool TransitionPattern::init(float duration, engine::Scene* scene, const std::string& file,
                             bool softEdge) {
    if (!initWithDuration(duration, scene)) return false;
    layer = PatternTransitionLayer::create(file, softEdge);
    if (!layer) return false;
    addChild(layer, 2, kSceneFade);
    layer->setFinishedCallback([this](PatternTransitionLayer*) { _onLayerFinished(); });
    return true;
}

void TransitionPattern::onEnter() {
    engine::TransitionScene::onEnter();
    // Stays hidden until hideOutShowIn, or the incoming scene could show before the cover is
    // complete.
    _inScene->setVisible(false);
    layer->beginTransition(PatternTransitionLayer::TransitionType::Cover, _duration * 0.5f);
}

void TransitionPattern::_onLayerFinished() {
    if (secondHalf) {
        finish();
        return;
    }
    hideOutShowIn();
    layer->beginTransition(PatternTransitionLayer::TransitionType::Reveal, _duration * 0.5f);
    secondHalf = true;
}

void TransitionPattern::onExit() {
    engine::TransitionScene::onExit();
    removeChildByTag(kSceneFade, false);
    // Removal may free the layer, so the pointer is cleared with it.
    layer = nullptr;
}
