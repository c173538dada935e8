#pragma once

#include "library/CreateFunc.h"
#include "play/views/NoteNode.h"

namespace murex {

// The views of wide notes: nine-slice pictures that the note field stretches to the note's
// width (setWidth keeps the height); the flash stays the size of a tap note's.
// WideNoteNode: a wide tap, pink with red dots.
class WideNoteNode : public NoteNode, public CreateFunc<WideNoteNode> {
public:
    using CreateFunc<WideNoteNode>::create;

    bool init() override;
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;
    void setWidth(float width) override;

protected:
    friend class CreateFunc<WideNoteNode>;
    WideNoteNode() = default;
    // Main and coincident pictures of the given frames, stretchable by one column at x 46.
    void _createWidePictures(const char* main, const char* coincident);
};

// The end of a wide hold: green.
class WideChargeEndNoteNode : public WideNoteNode, public CreateFunc<WideChargeEndNoteNode> {
public:
    using CreateFunc<WideChargeEndNoteNode>::create;

    bool init() override;
    void playEffect(JudgeType judge, std::function<void()> onEnd) override;

private:
    friend class CreateFunc<WideChargeEndNoteNode>;
    WideChargeEndNoteNode() = default;
};

}  // namespace murex
