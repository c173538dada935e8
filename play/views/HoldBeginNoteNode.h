#pragma once

#include <functional>

#include "play/views/NoteNode.h"

namespace murex {

// What the views of a hold begin share: the hold bar towards the next point of the hold
// (anchored at its bottom centre, one unit tall, so its vertical scale is its length) and the
// hold glow that spins while the hold is held. "Holding" means the glow is visible: the first
// playEffect of a hit starts the glow and the flash; the next one (at removal) stops the glow
// and hides the view's pictures, whatever the judgement.
class HoldBeginNoteNode : public NoteNode {
public:
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;
    // Also shows the bar again (a former use may have hidden it).
    void setNoteType(bool coincident) override;
    void setChargeHeight(float height);
    bool isHolding() const;

    engine::Sprite* getMidSprite() const { return midSprite; }
    engine::Sprite* getHoldGlowA() const { return holdGlowA; }
    engine::Sprite* getHoldGlowB() const { return holdGlowB; }

protected:
    HoldBeginNoteNode() = default;

    // The hidden hold glows above the pictures and the green dots: the last of init.
    void _createHoldGlow();

    engine::Sprite* midSprite = nullptr;
    engine::Sprite* holdGlowA = nullptr;
    engine::Sprite* holdGlowB = nullptr;
};

}  // namespace murex
