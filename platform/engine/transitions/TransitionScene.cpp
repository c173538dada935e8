/*
 * Keeps two scenes alive and drawn while one takes over from the other. The scenes are held as
 * retained pointers and not added as children, so onEnter, onExit and draw forward events and
 * visits to them explicitly. The _finished flag, set by finish, tells onExit whether the incoming
 * scene stays on or must leave too.
 */
#include "platform/engine/transitions/TransitionScene.h"

#include <cmath>

#include "platform/engine/base/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* transition = new TransitionScene();
    if (transition->initWithDuration(duration, incoming)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

TransitionScene::TransitionScene() = default;

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    // The negated comparison also rejects NaN, which a plain duration < 0 test would let through.
    if (!incoming || !(duration >= 0.0f) || std::isinf(duration)) return false;
    // A non-null _inScene means this transition is already initialised, and its retained scenes
    // must not be swapped for others.
    if (incoming->isTransitionScene() || _inScene) return false;
    if (!Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    if (running && running->isTransitionScene()) {
        auto* current = static_cast<TransitionScene*>(running);
        // A finished transition is handing over to its incoming scene: that one goes out.
        if (!current->isFinished()) return false;
        running = current->getInScene();
    }
    if (incoming == running) return false;
    // An empty scene in place of null lets the other methods use _outScene without checking it.
    Scene* outgoing = running ? running : Scene::create();
    if (!outgoing) return false;
    _duration = duration;
    assignRetained(_inScene, incoming);
    assignRetained(_outScene, outgoing);
    return true;
}

void TransitionScene::hideOutShowIn() {
    _inScene->setVisible(true);
    _outScene->setVisible(false);
}

void TransitionScene::finish() {
    if (_finished || !_inScene) return;
    // Set before the director is called, so that onExit sees a completed change however soon the
    // exit comes.
    _finished = true;
    _inScene->setVisible(true);
    // A subclass may have hidden the outgoing scene through hideOutShowIn; without this it would
    // still be hidden if shown again later.
    _outScene->setVisible(true);
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The empty scene made by initWithDuration is not entered by this class, so it may have
    // nothing to exit.
    if (_outScene->isRunning()) {
        _outScene->onExit();
        _outScene->cleanup();
    }
    if (_finished) {
        // The incoming scene has been entered since onEnter, so it is only told that the change is
        // over.
        _inScene->onEnterTransitionDidFinish();
    } else if (_inScene->isRunning()) {
        // Replaced before the end: the incoming scene is not the next one.
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
}

void TransitionScene::draw(Renderer* renderer, const AffineTransform&, uint32_t flags) {
    if (_inSceneOnTop) {
        drawScene(_outScene, renderer, flags);
        drawScene(_inScene, renderer, flags);
    } else {
        drawScene(_inScene, renderer, flags);
        drawScene(_outScene, renderer, flags);
    }
}

void TransitionScene::drawScene(Scene* scene, Renderer* renderer, uint32_t flags) {
    // Starting from the identity means that a transform on the transition does not move the two
    // scenes.
    scene->visit(renderer, AffineTransform::identity(), flags);
}

}  // namespace engine
