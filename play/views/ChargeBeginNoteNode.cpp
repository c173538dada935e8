#include "play/views/ChargeBeginNoteNode.h"

#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"

namespace murex {

bool ChargeBeginNoteNode::init() {
    if (!NoteNode::init()) return false;
    midSprite = vexelLib::LayoutUtil::createSprite(this, "music_play_charge_middle.png", 0);
    midSprite->setAnchorPoint({0.5f, 0.0f});
    if (midSprite->getTexture()) midSprite->getTexture()->setAliasTexParameters();
    mainSprite = vexelLib::LayoutUtil::createSprite(this, "music_play_charge_begin.png", 0);
    coincidentSprite =
        vexelLib::LayoutUtil::createSprite(this, "music_play_charge_begin_coincident.png", 0);
    _createFlashSprites();
    holdGlowA = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    holdGlowB = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    holdGlowA->setVisible(false);
    holdGlowB->setVisible(false);
    _createDots("green");
    return true;
}

void ChargeBeginNoteNode::setNoteType(bool coincident) {
    NoteNode::setNoteType(coincident);
    midSprite->setVisible(true);
}

void ChargeBeginNoteNode::setChargeHeight(float height) { midSprite->setScaleY(height); }

bool ChargeBeginNoteNode::isHolding() const { return holdGlowA->isVisible(); }

void ChargeBeginNoteNode::playEffect(JudgeType judge, std::function<void()> onEnd) {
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
