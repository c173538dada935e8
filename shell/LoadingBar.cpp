/*
 * Eases a drawn fraction towards a target and shows it as text and as the width of a clipping
 * rectangle. setPercent() and the time-based creep in update() can only raise the target; update()
 * then moves the drawn value and hands it to setGauge(), which turns it into pixels. The caption
 * runs on a one-second timer of its own and shares no state with the gauge.
 */
#include "shell/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Tween.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"

namespace murex {

namespace {

const char* const CAPTION_TIMER = "LoadingBar::_updateLoadingLabel";

void alias(engine::Sprite* sprite) {
    // The filter is set on the texture, so other sprites drawn from the same texture get it too.
    if (sprite && sprite->getTexture()) sprite->getTexture()->setAliasTexParameters();
}

}  // namespace

LoadingBar* LoadingBar::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) LoadingBar(),
                                        [](LoadingBar* bar) { return bar->init(); });
}

bool LoadingBar::init() {
    if (!engine::Node::init()) return false;

    frame =
        vexelLib::LayoutUtil::createSprite(this, "common_load_frame.png", engine::Vec2(0, 0), 0);
    frame->setScaleX(X_SCALE);
    alias(frame);

    gauge = engine::Sprite::createWithSpriteFrameName("common_load_gauge.png");
    gauge->setScaleX(X_SCALE);
    alias(gauge);
    const float w = gauge->getContentSize().width * X_SCALE;
    const float h = gauge->getContentSize().height;
    // The content size leaves out the scale, so a gauge 400 wide spans -246 to 246 around the
    // clip's origin; width 0 hides it at first.
    clip = engine::ClippingRectangleNode::create(engine::Rect(-w / 2, -h / 2, 0, h));
    clip->addChild(gauge);
    addChild(clip, 0);

    spinner = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex2.png",
                                                 engine::Vec2(0, 90), 0);
    spinner->setScale(0.4f);
    alias(spinner);
    vexelLib::Tween::single(1.5f)->$rotation(360.0f)->repeat(999999999)->play(spinner, 0);

    caption = vexelLib::LayoutUtil::createLabel(this, 30, "NOW LOADING...", engine::Vec2(-125, 35),
                                                engine::Vec2(0, 0.5f), 0);
    percentage = vexelLib::LayoutUtil::createLabel(this, 20, "0%", engine::Vec2(0, -27), 0);

    schedule([this](float dt) { _updateLoadingLabel(dt); }, 1.0f, CAPTION_TIMER);
    scheduleUpdate();
    return true;
}

void LoadingBar::setPercent(float p) { target = std::max(target, p); }

void LoadingBar::reset() {
    target = 0.0f;
    shown = 0.0f;
    // elapsed must go back too: after 30 s the creep would otherwise lift the target straight to
    // 0.3 again.
    elapsed = 0.0f;
}

void LoadingBar::hideGauge() {
    percentage->setVisible(false);
    clip->setVisible(false);
    frame->setVisible(false);
}

// Writes neither shown nor target, so the next update() that finds a gap between them draws over
// this value. The cast truncates: 0.999 reads 99%.
void LoadingBar::setGauge(float x) {
    percentage->setString(std::to_string(static_cast<int>(x * 100.0f)) + "%");
    engine::Rect region = clip->getClippingRegion();
    region.size.width = gauge->getContentSize().width * gauge->getScaleX() * x;
    clip->setClippingRegion(region);
}

void LoadingBar::update(float dt) {
    elapsed += dt;
    target = std::max(target, std::min(elapsed * CREEP_PER_SECOND, CREEP_LIMIT));
    if (shown != target) {
        shown = static_cast<float>(static_cast<double>(shown) +
                                   (static_cast<double>(target) - shown) * 0.1);
        // Easing alone would only near the target; a gap of 0.011 shrinks to 0.0099 and snaps
        // shut, which ends the redraws until the target moves.
        if (std::fabs(shown - target) < 0.01f) shown = target;
        setGauge(shown);
    }
}

void LoadingBar::_updateLoadingLabel(float) {
    caption->setString("NOW LOADING" + std::string(static_cast<size_t>(dotCounter % 4), '.'));
    ++dotCounter;
}

}  // namespace murex
