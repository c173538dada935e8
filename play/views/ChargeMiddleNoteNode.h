#pragma once

#include "library/CreateFunc.h"
#include "play/views/NoteNode.h"

namespace murex {

// The view of a bend point of a hold, with the bar towards the next point. Once the hold has
// passed it, the judgement hides its bar (the begin's bar then reaches the next point).
class ChargeMiddleNoteNode : public NoteNode, public CreateFunc<ChargeMiddleNoteNode> {
public:
    using CreateFunc<ChargeMiddleNoteNode>::create;

    bool init() override;
    // Perfect: the perfect flash; anything else: no flash, onEnd at once.
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;
    void setNoteType(bool coincident) override;
    void setChargeHeight(float height);
    void setMidSpriteVisible(bool visible);
    engine::Sprite* getMidSprite() const { return midSprite; }

private:
    friend class CreateFunc<ChargeMiddleNoteNode>;
    ChargeMiddleNoteNode() = default;

    engine::Sprite* midSprite = nullptr;
};

}  // namespace murex
