#pragma once

#include "library/CreateFunc.h"
#include "play/views/NoteNode.h"

namespace murex {

// The begin of a wide hold: the hold begin view (bar, hold glow, holding rule) with
// nine-slice pictures, and a bar as wide as the picture.
class WideChargeBeginNoteNode : public NoteNode, public CreateFunc<WideChargeBeginNoteNode> {
public:
    using CreateFunc<WideChargeBeginNoteNode>::create;

    bool init() override;
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;
    void setNoteType(bool coincident) override;
    void setWidth(float width) override;
    void setChargeHeight(float height);

    bool isHolding() const;
    engine::Sprite* getMidSprite() const { return midSprite; }

private:
    friend class CreateFunc<WideChargeBeginNoteNode>;
    WideChargeBeginNoteNode() = default;

    engine::Sprite* midSprite = nullptr;
    engine::Sprite* holdGlowA = nullptr;
    engine::Sprite* holdGlowB = nullptr;
};

}  // namespace murex
