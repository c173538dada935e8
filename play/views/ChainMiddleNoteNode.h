#pragma once

#include "library/CreateFunc.h"
#include "play/views/NoteNode.h"

namespace murex {

// The view of a generated chain middle point: a small dot whose effect is one small blue
// hexagon, whatever the judgement (a Miss included). Never part of a simultaneous group.
class ChainMiddleNoteNode : public NoteNode, public CreateFunc<ChainMiddleNoteNode> {
public:
    using CreateFunc<ChainMiddleNoteNode>::create;

    bool init() override;
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;
    void setNoteType(bool coincident) override;

private:
    friend class CreateFunc<ChainMiddleNoteNode>;
    ChainMiddleNoteNode() = default;
};

}  // namespace murex
