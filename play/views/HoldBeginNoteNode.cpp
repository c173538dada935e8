/*
 * Gives a hold begin its two-stage effect: the first playEffect starts the glow and a flash, and a
 * later one, while the glow shows, ends the hold. The derived class's init must create midSprite
 * and call _createHoldGlow first, since these methods use the sprites unchecked.
 */
#include "play/views/HoldBeginNoteNode.h"

#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

void HoldBeginNoteNode::_createHoldGlow() {
    holdGlowA = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    holdGlowB = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    holdGlowA->setVisible(false);
    holdGlowB->setVisible(false);
    _createDots("green");
}

void HoldBeginNoteNode::setNoteType(bool coincident) {
    NoteNode::setNoteType(coincident);
    midSprite->setVisible(true);
}

void HoldBeginNoteNode::setChargeHeight(float height) { midSprite->setScaleY(height); }

// The glow's visibility is itself the hold state; no separate flag is kept.
bool HoldBeginNoteNode::isHolding() const { return holdGlowA->isVisible(); }

void HoldBeginNoteNode::playEffect(JudgeType judge, std::function<void()> onEnd) {
    // When the hold ends, the judgement is not used: pictures and bar disappear and onEnd goes to
    // the glow's stop.
    if (isHolding()) {
        _hideNotePictures();
        midSprite->setVisible(false);
        _stopHoldGlow(holdGlowA, holdGlowB, std::move(onEnd));
        return;
    }
    const vexelLib::Color paleGreen = tint(38, 105, 25, 0.5f);
    _startHoldGlow(holdGlowA, holdGlowB, paleGreen);
    _playFlash(judge, paleGreen, tint(38, 105, 25, 0.0f), std::move(onEnd));
}

}  // namespace murex
