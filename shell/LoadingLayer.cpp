/*
 * Scales a dark band open, blocks touches through a counted guard and takes itself out of the
 * scene after scaling shut. holdingGuard records that this layer still owes a pop, closing that
 * the shut animation has begun; open() and close() decide by these flags, and both the animation's
 * end and onExit() go through _releaseGuard().
 */
#include "shell/LoadingLayer.h"

#include <new>

#include "library/CreateFunc.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "shell/LoadingBar.h"

namespace murex {

LoadingLayer* LoadingLayer::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) LoadingLayer(),
                                        [](LoadingLayer* layer) { return layer->init(); });
}

LoadingLayer* LoadingLayer::createAndOpen(int zOrder) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    LoadingLayer* layer = create();
    if (!layer) return nullptr;
    // The new layer is autoreleased, so the scene's reference keeps it alive; being in the scene
    // before open() also means onExit() can give the guard back.
    scene->addChild(layer, zOrder);
    layer->open();
    return layer;
}

bool LoadingLayer::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 200))) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setContentSize(engine::Size(window.width, 150));
    // The centre anchor makes the Y scaling open and close about the band's middle line.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(0, 195);
    loadingBar = LoadingBar::create();
    if (!loadingBar) return false;
    loadingBar->hideGauge();
    loadingBar->setPosition(480, 5);
    addChild(loadingBar);
    return true;
}

void LoadingLayer::open() {
    if (holdingGuard) return;
    holdingGuard = true;
    closing = false;
    vexelLib::TouchUtil::pushTouchGuard();
    vexelLib::Tween::single(ANIMATION_SECONDS)
        ->_visible(true)
        ->_scaleY(0.0f)
        ->scale(1.0f)
        ->easeBackOut()
        ->play(this, 0);
}

void LoadingLayer::close() {
    if (!holdingGuard || closing) return;
    closing = true;
    vexelLib::Tween::single(ANIMATION_SECONDS)
        ->scaleXY(1.0f, 0.0f)
        ->easeBackIn()
        ->onComplete([this] {
            // Removal can destroy the layer, so the members are used first; the onExit() it
            // triggers then finds holdingGuard false and pops nothing.
            _releaseGuard();
            removeFromParent();
        })
        ->play(this, 0);
}

void LoadingLayer::onExit() {
    _releaseGuard();
    engine::LayerColor::onExit();
}

void LoadingLayer::_releaseGuard() {
    if (!holdingGuard) return;
    holdingGuard = false;
    closing = false;
    vexelLib::TouchUtil::popTouchGuard();
}

}  // namespace murex
