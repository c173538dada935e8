/*
 * Shows a course's name in a list row that is reused as the list scrolls.
 */
#include "select/list/MusicSelectCourseListItem.h"

#include "library/CreateFunc.h"

namespace murex {

MusicSelectCourseListItem* MusicSelectCourseListItem::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) MusicSelectCourseListItem(),
                                        [](MusicSelectCourseListItem* row) { return row->init(); });
}

void MusicSelectCourseListItem::setData(int newIndex, std::shared_ptr<MusicSelectListData> entry) {
    // The base call takes over entry, so the title is read from data afterwards.
    MusicSelectListItem::setData(newIndex, std::move(entry));
    if (data) setText(data->getTitle());
}

}  // namespace murex
