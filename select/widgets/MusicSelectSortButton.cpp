/*
 * Steps a sort order around a ring of three with a label picture to match, and builds a bare popup
 * with a title and a close button. A tap runs next(), which works out the following type and hands
 * it to updateSortType(). That method changes the state, reports to the owner and sets the
 * picture, in that order.
 */
#include "select/widgets/MusicSelectSortButton.h"

#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Layouter.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

const char* MusicSelectSortButton::pictureOf(SortType type) {
    switch (type) {
        case SortType::Music:
            return "music_select_sort_music.png";
        case SortType::Artist:
            return "music_select_sort_artist.png";
        default:
            return "music_select_sort_default.png";
    }
}

bool MusicSelectSortButton::init(SortType type, Callback callback) {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    onChanged = std::move(callback);
    button = vexelLib::Button::create("music_select_sort_button.png",
                                      "music_select_sort_button_on.png", true);
    if (!button) return false;
    addChild(button);
    button->setCascadeOpacityEnabled(true);
    button->setOnTouchEnd([this] { next(); });
    label = vexelLib::LayoutUtil::createSprite(this, 0);
    label->setPosition(12, 0);
    // Set first so that updateSortType() finds no difference: it then sets the picture without
    // calling the callback.
    sortType = type;
    updateSortType(type);
    return true;
}

void MusicSelectSortButton::updateSortType(SortType type) {
    if (type != sortType) {
        // Stored before the report, so getSortType() called from the callback gives the new type.
        sortType = type;
        if (onChanged) onChanged(type);
    }
    label->setSpriteFrame(pictureOf(type));
}

void MusicSelectSortButton::next() {
    // The remainder closes the ring: 0 gives 1, 1 gives 2, and 2 gives 3 % 3 = 0.
    updateSortType(static_cast<SortType>((static_cast<int>(sortType) + 1) % 3));
}

bool MusicSelectSortPopup::init() {
    if (!vexelLib::PopupBase::init(engine::Size(800, 480))) return false;
    vexelLib::Layouter::createBMFont(FontType::MiddleOrange, "Sort")
        ->parent(contentNode)
        ->anchor({0, 0.5f})
        ->position({-340, 210});
    vexelLib::Button* close = vexelLib::Button::create("music_select_timing_close.png", "", true);
    if (!close) return false;
    close->setPosition(410, 210);
    contentNode->addChild(close);
    // The local pointer close hides the method of the same name, hence this->.
    close->setOnTouchEnd([this] { this->close(false); });
    return true;
}

}  // namespace murex
