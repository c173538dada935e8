/*
 * Makes a tap-style view from its look: init derives a strong and a white flash colour from one
 * base colour, and playEffect hides the note pictures before the shared flash uses both.
 */
#include "play/views/NormalNoteNode.h"

#include "library/LayoutUtil.h"

namespace murex {

bool NormalNoteNode::init() {
    if (!NoteNode::init()) return false;
    _tint = tint(_look.r, _look.g, _look.b, 0.8f);
    _fade = tint(_look.r, _look.g, _look.b, 0.0f);
    mainSprite = vexelLib::LayoutUtil::createSprite(this, _look.main, 0);
    coincidentSprite = vexelLib::LayoutUtil::createSprite(this, _look.coincident, 0);
    _createFlashSprites();
    _createDots(_look.dotColour);
    return true;
}

void NormalNoteNode::playEffect(JudgeType judge, std::function<void()> onEnd) {
    _hideNotePictures();
    _playFlash(judge, _tint, _fade, std::move(onEnd));
}

}  // namespace murex
