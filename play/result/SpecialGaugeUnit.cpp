/*
 * Shows part of the fill picture by narrowing the clipping rectangle around it, so the picture
 * itself is never scaled or moved. init builds the nodes and measures the fill before the first
 * setProgress, which needs both the clip node and that width.
 */
#include "play/result/SpecialGaugeUnit.h"

#include <new>

#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

SpecialGaugeUnit* SpecialGaugeUnit::create(float progress) {
    return vexelLib::autoreleasedIfInit(
        new (std::nothrow) SpecialGaugeUnit(),
        [progress](SpecialGaugeUnit* unit) { return unit->init(progress); });
}

SpecialGaugeUnit::~SpecialGaugeUnit() = default;

bool SpecialGaugeUnit::init(float progress) {
    if (!engine::Node::init()) return false;
    vexelLib::LayoutUtil::createSprite(this, BACKGROUND_FRAME, engine::Vec2(0, 0), 0);
    _clipNode = engine::ClippingRectangleNode::create();
    addChild(_clipNode, 1);
    engine::Sprite* fill =
        vexelLib::LayoutUtil::createSprite(_clipNode, FILL_FRAME, engine::Vec2(0, 0), 0);
    const engine::Size size = fill->getContentSize();
    // Kept apart because setProgress overwrites the region's width and could not recover the full
    // one from it.
    _fullWidth = size.width;
    _clipNode->setClippingRegion(
        engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height));
    setProgress(progress);
    return true;
}

void SpecialGaugeUnit::setProgress(float progress) {
    _progress = progress;
    engine::Rect region = _clipNode->getClippingRegion();
    // The origin stays at minus half the width, so only the right edge moves: a width of 40 at 0.5
    // shows -20 to 0.
    region.size.width = _fullWidth * progress;
    _clipNode->setClippingRegion(region);
}

}  // namespace murex
