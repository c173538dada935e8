#pragma once

#include "library/CreateFunc.h"
#include "play/views/HoldBeginNoteNode.h"

namespace murex {

// The view of a hold begin: its picture with the hold bar and the hold glow.
class ChargeBeginNoteNode : public HoldBeginNoteNode, public CreateFunc<ChargeBeginNoteNode> {
public:
    using CreateFunc<ChargeBeginNoteNode>::create;

    bool init() override;

private:
    friend class CreateFunc<ChargeBeginNoteNode>;
    ChargeBeginNoteNode() = default;
};

}  // namespace murex
