#include "play/views/WideChargeBeginNoteNode.h"

#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/rendering/Texture2D.h"

namespace murex {

bool WideChargeBeginNoteNode::init() {
    if (!NoteNode::init()) return false;
    midSprite = engine::Scale9Sprite::createWithSpriteFrameName("music_play_charge_middle.png",
                                                                engine::Rect(39, 0, 1, 1));
    midSprite->setAnchorPoint({0.5f, 0.0f});
    if (midSprite->getTexture()) midSprite->getTexture()->setAliasTexParameters();
    addChild(midSprite, 0);
    mainSprite = engine::Scale9Sprite::createWithSpriteFrameName("music_play_wide_charge_begin.png",
                                                                 engine::Rect(40, 0, 1, 72));
    coincidentSprite = engine::Scale9Sprite::createWithSpriteFrameName(
        "music_play_wide_charge_begin_coincident.png", engine::Rect(40, 0, 1, 71));
    addChild(mainSprite, 0);
    addChild(coincidentSprite, 0);
    _createFlashSprites();
    holdGlowA = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    holdGlowB = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    holdGlowA->setVisible(false);
    holdGlowB->setVisible(false);
    _createDots("green");
    return true;
}

void WideChargeBeginNoteNode::setNoteType(bool coincident) {
    NoteNode::setNoteType(coincident);
    midSprite->setVisible(true);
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

void WideChargeBeginNoteNode::setChargeHeight(float height) { midSprite->setScaleY(height); }

bool WideChargeBeginNoteNode::isHolding() const { return holdGlowA->isVisible(); }

void WideChargeBeginNoteNode::playEffect(JudgeType judge, std::function<void()> onEnd) {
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
