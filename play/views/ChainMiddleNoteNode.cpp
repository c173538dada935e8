/*
 * Shows a chain middle point as one picture and swaps it for a single growing, fading hexagon when
 * its effect plays.
 */
#include "play/views/ChainMiddleNoteNode.h"

#include "library/LayoutUtil.h"
#include "library/Tween.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

bool ChainMiddleNoteNode::init() {
    if (!NoteNode::init()) return false;
    mainSprite = vexelLib::LayoutUtil::createSprite(this, "music_play_chain_middle.png", 0);
    hexagonA = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    hexagonA->setVisible(false);
    return true;
}

// There is no second picture to choose, so the flag is ignored; the call brings back the dot that
// playEffect hides.
void ChainMiddleNoteNode::setNoteType(bool) { mainSprite->setVisible(true); }

void ChainMiddleNoteNode::playEffect(JudgeType, std::function<void()> onEnd) {
    mainSprite->setVisible(false);
    hexagonA->setColor(tint(16, 78, 128, 0.8f).toColor3B());
    // In 0.3 s the hexagon grows from scale 0.1 to 0.5 while its opacity falls from 1 to 0.
    auto step = vexelLib::Tween::single(0.3f);
    step->_visible(true)
        ->_alpha(1.0f)
        ->_scale(0.1f)
        ->scale(0.5f)
        ->alpha(0.0f)
        ->color(tint(16, 78, 128, 0.0f), vexelLib::ColorTransition::Type::HSV)
        ->hideAtLast();
    if (onEnd) step->onComplete(std::move(onEnd));
    step->play(hexagonA, 0.0f);
}

}  // namespace murex
