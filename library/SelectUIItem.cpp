/*
 * Holds one carousel entry and turns a progress number into position, scale and opacity.
 */
#include "library/SelectUIItem.h"

#include <algorithm>
#include <cmath>

#include "library/CreateFunc.h"

namespace vexelLib {

SelectUIItem* SelectUIItem::create() {
    return autoreleasedIfInit(new (std::nothrow) SelectUIItem(),
                              [](SelectUIItem* item) { return item->init(); });
}

bool SelectUIItem::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    return true;
}

void SelectUIItem::setData(std::shared_ptr<SelectUIData> entry, int32_t index) {
    data = std::move(entry);
    dataIndex = index;
}

void SelectUIItem::updateProgress(float p) {
    progress = p;
    setPositionX(440.0f * p - 220.0f);
    // At p 0.25 the item sits at x -110 with scale 0.75 and opacity 191; beyond 1.5 or -0.5 the
    // scale turns negative, which the opacity clamp takes to 0.
    const float s = 1.0f - std::fabs(p - 0.5f);
    setScale(s);
    setOpacity(static_cast<uint8_t>(std::clamp(255.0f * s, 0.0f, 255.0f)));
}

}  // namespace vexelLib
