#pragma once

#include "library/CreateFunc.h"
#include "play/views/NoteNode.h"

namespace murex {

// The view of a hold end: the flash in green. The note field draws it above other notes.
class ChargeEndNoteNode : public NoteNode, public CreateFunc<ChargeEndNoteNode> {
public:
    using CreateFunc<ChargeEndNoteNode>::create;

    bool init() override;
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;

private:
    friend class CreateFunc<ChargeEndNoteNode>;
    ChargeEndNoteNode() = default;
};

}  // namespace murex
