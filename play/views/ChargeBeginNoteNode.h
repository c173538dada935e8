#pragma once

#include "library/CreateFunc.h"
#include "play/views/NoteNode.h"

namespace murex {

// The view of a hold begin: its picture, the hold bar towards the next point of the hold
// (anchored at its bottom centre, one unit tall, so its vertical scale is its length) and the
// hold glow that spins while the hold is held. "Holding" means the glow is visible: the first
// playEffect of a hit starts the glow and the flash; the next one (at removal) stops the glow
// and hides the view's pictures, whatever the judgement.
class ChargeBeginNoteNode : public NoteNode, public CreateFunc<ChargeBeginNoteNode> {
public:
    using CreateFunc<ChargeBeginNoteNode>::create;

    bool init() override;
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;
    // Also shows the bar again (a former use may have hidden it).
    void setNoteType(bool coincident) override;
    void setChargeHeight(float height);

    bool isHolding() const;
    engine::Sprite* getMidSprite() const { return midSprite; }
    engine::Sprite* getHoldGlowA() const { return holdGlowA; }
    engine::Sprite* getHoldGlowB() const { return holdGlowB; }

private:
    friend class CreateFunc<ChargeBeginNoteNode>;
    ChargeBeginNoteNode() = default;

    engine::Sprite* midSprite = nullptr;
    engine::Sprite* holdGlowA = nullptr;
    engine::Sprite* holdGlowB = nullptr;
};

}  // namespace murex
