#pragma once

#include <string>

#include "library/CreateFunc.h"
#include "play/views/NoteNode.h"

namespace murex {

// The view of a tap note: a pink flash with red dots. Created by the note field (create),
// owned by it as a child. Main thread only.
class NormalNoteNode : public NoteNode, public CreateFunc<NormalNoteNode> {
public:
    using CreateFunc<NormalNoteNode>::create;

    bool init() override;
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;

protected:
    friend class CreateFunc<NormalNoteNode>;
    // What differs between the tap view and the chain view.
    struct Look {
        std::string main;
        std::string coincident;
        std::string dotColour;
        int r, g, b;  // base of the flash colours
    };
    NormalNoteNode()
        : NormalNoteNode(Look{"music_play_circle.png", "music_play_circle_coincident.png", "red",
                              114, 0, 64}) {}
    explicit NormalNoteNode(Look look) : _look(std::move(look)) {}

private:
    Look _look;
    vexelLib::Color _tint;
    vexelLib::Color _fade;
};

}  // namespace murex
