/*
 * Implements the wide tap and the wide hold end, which differ in pictures, dot colour and flash
 * tint but share the picture building and the stretching. Each init builds its pictures through
 * _createWidePictures, and setWidth relies on both of them being there.
 */
#include "play/views/WideNoteNode.h"

#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Scale9Sprite.h"

namespace murex {

void WideNoteNode::_createWidePictures(const char* main, const char* coincident) {
    mainSprite = engine::Scale9Sprite::createWithSpriteFrameName(main, engine::Rect(46, 0, 1, 81));
    coincidentSprite =
        engine::Scale9Sprite::createWithSpriteFrameName(coincident, engine::Rect(46, 0, 1, 81));
    addChild(mainSprite, 0);
    addChild(coincidentSprite, 0);
}

bool WideNoteNode::init() {
    if (!NoteNode::init()) return false;
    _createWidePictures("music_play_circle_wide.png", "music_play_circle_coincident_wide.png");
    _createFlashSprites();
    _createDots("red");
    return true;
}

// The main picture's height is applied to both pictures, so they cover the same area whatever the
// coincident frame's own height is.
void WideNoteNode::setWidth(float width) {
    engine::Size size = mainSprite->getContentSize();
    size.width = width;
    mainSprite->setContentSize(size);
    coincidentSprite->setContentSize(size);
}

void WideNoteNode::playEffect(JudgeType judge, std::function<void()> onEnd) {
    // The pictures are hidden before the flash starts; the two tints differ in alpha alone.
    _hideNotePictures();
    _playFlash(judge, tint(114, 0, 64, 0.8f), tint(114, 0, 64, 0.0f), std::move(onEnd));
}

bool WideChargeEndNoteNode::init() {
    // Skips WideNoteNode::init on purpose: calling it would add the tap's pictures and red dots
    // beneath the green ones.
    if (!NoteNode::init()) return false;
    _createWidePictures("music_play_wide_charge_end.png",
                        "music_play_wide_charge_end_coincident.png");
    _createFlashSprites();
    _createDots("green");
    return true;
}

void WideChargeEndNoteNode::playEffect(JudgeType judge, std::function<void()> onEnd) {
    _hideNotePictures();
    _playFlash(judge, tint(38, 105, 25, 0.8f), tint(38, 105, 25, 0.0f), std::move(onEnd));
}

}  // namespace murex
