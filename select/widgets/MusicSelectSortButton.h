#pragma once

#include <functional>

#include "data/types/SortType.h"
#include "library/CreateFunc.h"
#include "library/PopupBase.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}
namespace vexelLib {
class Button;
}

namespace murex {

// A button that shows the song list's order and moves to the next one per tap (Default,
// Music, Artist, Default, ...), telling the owner through the change callback. The scene's
// own toggle does this job; the button is kept for screens that want one. Owned by the
// scene graph; the callback is a copy. Main thread only.
//
// Decision: a type outside the three shows the Default picture (it sorts like Default).
class MusicSelectSortButton : public engine::Node, public CreateFunc<MusicSelectSortButton> {
public:
    using CreateFunc<MusicSelectSortButton>::create;
    using Callback = std::function<void(SortType)>;

    // Shows the type's picture; the callback is not called for it.
    bool init(SortType type, Callback onChanged);
    // A different type becomes current and is reported; the picture is refreshed always.
    void updateSortType(SortType type);
    void next();

    SortType getSortType() const { return sortType; }
    vexelLib::Button* getButton() const { return button; }
    engine::Sprite* getLabelSprite() const { return label; }

    static const char* pictureOf(SortType type);

private:
    using engine::Node::init;
    SortType sortType = SortType::Default;
    vexelLib::Button* button = nullptr;
    engine::Sprite* label = nullptr;
    Callback onChanged;
};

// A "Sort" window with a close button and no choice of order; nothing opens it today.
// Closing keeps it as a hidden child of its parent.
class MusicSelectSortPopup : public vexelLib::PopupBase, public CreateFunc<MusicSelectSortPopup> {
public:
    using CreateFunc<MusicSelectSortPopup>::create;
    bool init();
};

}  // namespace murex
