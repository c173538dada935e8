#pragma once

#include "library/CreateFunc.h"
#include "play/views/HoldBeginNoteNode.h"

namespace murex {

// The begin of a wide hold: the hold begin view (bar, hold glow, holding rule) with
// nine-slice pictures, and a bar as wide as the picture.
class WideChargeBeginNoteNode : public HoldBeginNoteNode,
                                public CreateFunc<WideChargeBeginNoteNode> {
public:
    using CreateFunc<WideChargeBeginNoteNode>::create;

    bool init() override;
    void setWidth(float width) override;

private:
    friend class CreateFunc<WideChargeBeginNoteNode>;
    WideChargeBeginNoteNode() = default;
};

}  // namespace murex
