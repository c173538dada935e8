#pragma once

#include "library/CreateFunc.h"
#include "play/views/NormalNoteNode.h"

namespace murex {

// The view of a chain point written in the chart: the tap view in blue, with blue dots.
class ChainNoteNode : public NormalNoteNode, public CreateFunc<ChainNoteNode> {
public:
    using CreateFunc<ChainNoteNode>::create;

private:
    friend class CreateFunc<ChainNoteNode>;
    ChainNoteNode()
        : NormalNoteNode(Look{"music_play_chain.png", "music_play_chain_coincident.png", "blue", 16,
                              78, 128}) {}
};

}  // namespace murex
