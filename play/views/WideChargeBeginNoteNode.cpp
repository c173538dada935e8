/*
 * Builds the begin view of a wide hold from three nine-slice pictures, a bar and two heads, and
 * stretches them sideways to the note's width. init creates the pictures, and setWidth uses them
 * without a null check, so init has to succeed first.
 */
#include "play/views/WideChargeBeginNoteNode.h"

#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/rendering/Texture2D.h"

namespace murex {

// Goes straight to NoteNode::init, so HoldBeginNoteNode::init does not run for this view and the
// bar is made here.
bool WideChargeBeginNoteNode::init() {
    if (!NoteNode::init()) return false;
    midSprite = engine::Scale9Sprite::createWithSpriteFrameName("music_play_charge_middle.png",
                                                                engine::Rect(39, 0, 1, 1));
    // Anchored at the middle of its bottom edge, the bar widens evenly to both sides.
    midSprite->setAnchorPoint({0.5f, 0.0f});
    // The sampling mode belongs to the texture, so it also affects other sprites drawn from it.
    if (midSprite->getTexture()) midSprite->getTexture()->setAliasTexParameters();
    addChild(midSprite, 0);
    mainSprite = engine::Scale9Sprite::createWithSpriteFrameName("music_play_wide_charge_begin.png",
                                                                 engine::Rect(40, 0, 1, 72));
    coincidentSprite = engine::Scale9Sprite::createWithSpriteFrameName(
        "music_play_wide_charge_begin_coincident.png", engine::Rect(40, 0, 1, 71));
    addChild(mainSprite, 0);
    addChild(coincidentSprite, 0);
    _createFlashSprites();
    _createHoldGlow();
    return true;
}

void WideChargeBeginNoteNode::setWidth(float width) {
    // Both pictures take the main picture's height, as on the other wide views; the bar
    // keeps its own.
    engine::Size size = mainSprite->getContentSize();
    size.width = width;
    mainSprite->setContentSize(size);
    coincidentSprite->setContentSize(size);
    engine::Size bar = midSprite->getContentSize();
    bar.width = width;
    midSprite->setContentSize(bar);
}

}  // namespace murex
