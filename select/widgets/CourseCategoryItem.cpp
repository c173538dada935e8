#include "select/widgets/CourseCategoryItem.h"

#include <cmath>

#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

bool CourseCategoryItem::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    sprite = vexelLib::LayoutUtil::createSprite(this, DEFAULT_IMAGE, 0);
    return sprite != nullptr;
}

void CourseCategoryItem::setData(CourseCategoryData* category, int index) {
    data = category;
    dataIndex = index;
    if (category) sprite->setSpriteFrame(category->imageName);
}

void CourseCategoryItem::updateProgress(float p) {
    progress = p;
    setPositionX(p * BAND_WIDTH - BAND_WIDTH * 0.5f);
    const float scale = 1.0f - std::fabs(p - 0.5f);
    setScale(scale);
    // Far off the band the scale turns negative; such a card is removed before it is drawn.
    const float alpha = std::floor(scale * 255.0f);
    setOpacity(static_cast<uint8_t>(alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha)));
}

}  // namespace murex
