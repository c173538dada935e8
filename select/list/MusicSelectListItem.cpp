/*
 * Builds the frame and label of a row and fits its title, so a pooled row gets new content without
 * being rebuilt.
 */
#include "select/list/MusicSelectListItem.h"

#include <algorithm>

#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Scale9Sprite.h"

namespace murex {

bool MusicSelectListItem::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    engine::Scale9Sprite* frame = engine::Scale9Sprite::createWithSpriteFrameName(
        "music_select_list_frame.png", engine::Rect(33, 0, 1, 51));
    if (frame) {
        frame->setAnchorPoint({0, 0});
        frame->setPosition(0, 0);
        frame->setContentSize({593, 51});
        addChild(frame);
    }
    label =
        vexelLib::LayoutUtil::createBMFont(this, FontType::SmallOrange, "", {25, 28}, {0, 0.5f}, 1);
    return true;
}

void MusicSelectListItem::setData(int newIndex, std::shared_ptr<MusicSelectListData> entry) {
    index = newIndex;
    data = std::move(entry);
}

void MusicSelectListItem::setText(const std::string& text) {
    label->setString(text);
    const float width = label->getContentSize().width;
    // Measured after the text is set: 1100 units scale to 0.5, shorter titles stay at 1, and the
    // width test keeps an empty one from dividing by zero.
    label->setScale(width > 0 ? std::min(TEXT_MAX_WIDTH / width, 1.0f) : 1.0f);
}

}  // namespace murex
