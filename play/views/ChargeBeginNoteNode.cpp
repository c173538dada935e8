/*
 * Creates the sprites of a hold begin; the behaviour that uses them, bar height and glow included,
 * is in HoldBeginNoteNode.
 */
#include "play/views/ChargeBeginNoteNode.h"

#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"

namespace murex {

bool ChargeBeginNoteNode::init() {
    if (!NoteNode::init()) return false;
    midSprite = vexelLib::LayoutUtil::createSprite(this, "music_play_charge_middle.png", 0);
    // Anchored at its bottom edge, so scaling its height in setChargeHeight extends the bar
    // upwards only and its foot stays on the note.
    midSprite->setAnchorPoint({0.5f, 0.0f});
    if (midSprite->getTexture()) midSprite->getTexture()->setAliasTexParameters();
    mainSprite = vexelLib::LayoutUtil::createSprite(this, "music_play_charge_begin.png", 0);
    coincidentSprite =
        vexelLib::LayoutUtil::createSprite(this, "music_play_charge_begin_coincident.png", 0);
    _createFlashSprites();
    _createHoldGlow();
    return true;
}

}  // namespace murex
