/*
 * Builds the hold end's two pictures, flash and dots, and replaces the pictures with a green flash
 * when judged.
 */
#include "play/views/ChargeEndNoteNode.h"

#include "library/LayoutUtil.h"

namespace murex {

bool ChargeEndNoteNode::init() {
    if (!NoteNode::init()) return false;
    mainSprite = vexelLib::LayoutUtil::createSprite(this, "music_play_charge_end.png", 0);
    coincidentSprite =
        vexelLib::LayoutUtil::createSprite(this, "music_play_charge_end_coincident.png", 0);
    _createFlashSprites();
    _createDots("green");
    return true;
}

void ChargeEndNoteNode::playEffect(JudgeType judge, std::function<void()> onEnd) {
    _hideNotePictures();
    // Both tints are the same green and differ only in alpha, 0.8 and 0.
    _playFlash(judge, tint(38, 105, 25, 0.8f), tint(38, 105, 25, 0.0f), std::move(onEnd));
}

}  // namespace murex
