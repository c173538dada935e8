/*
 * Draws a bend point of a hold as a note picture plus a bar whose length is set from outside
 * through setChargeHeight. The bar is shown again by setNoteType and hidden by playEffect or
 * setMidSpriteVisible.
 */
#include "play/views/ChargeMiddleNoteNode.h"

#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"

namespace murex {

bool ChargeMiddleNoteNode::init() {
    if (!NoteNode::init()) return false;
    midSprite = vexelLib::LayoutUtil::createSprite(this, "music_play_charge_middle.png", 0);
    // With the anchor at the bottom centre, a change of height moves only the bar's upper end.
    midSprite->setAnchorPoint({0.5f, 0.0f});
    if (midSprite->getTexture()) midSprite->getTexture()->setAliasTexParameters();
    mainSprite = vexelLib::LayoutUtil::createSprite(this, "music_play_charge_mid.png", 0);
    coincidentSprite =
        vexelLib::LayoutUtil::createSprite(this, "music_play_charge_mid_coincident.png", 0);
    _createFlashSprites();
    _createDots("green");
    return true;
}

void ChargeMiddleNoteNode::setNoteType(bool coincident) {
    NoteNode::setNoteType(coincident);
    midSprite->setVisible(true);
}

void ChargeMiddleNoteNode::setChargeHeight(float height) { midSprite->setScaleY(height); }

void ChargeMiddleNoteNode::setMidSpriteVisible(bool visible) { midSprite->setVisible(visible); }

void ChargeMiddleNoteNode::playEffect(JudgeType judge, std::function<void()> onEnd) {
    midSprite->setVisible(false);
    _hideNotePictures();
    if (judge == JudgeType::Perfect) {
        _playPerfectFlash(tint(38, 105, 25, 0.5f), tint(38, 105, 25, 0.0f), std::move(onEnd));
    } else if (onEnd) {
        // No flash runs in this case, so onEnd is called here directly; otherwise the caller would
        // never learn that the effect is over.
        onEnd();
    }
}

}  // namespace murex
