/*
 * Supplies the course-specific parts of the circular selection list: the category test, the centre
 * panel and the rows. The base list calls for these through the overridden methods and does the
 * showing itself.
 */
#include "select/list/MusicSelectCourseList.h"

#include "data/GlobalVariables.h"
#include "library/CreateFunc.h"
#include "select/entries/FilterUtils.h"
#include "select/list/MusicSelectCourseListFixedItem.h"
#include "select/list/MusicSelectCourseListItem.h"

namespace murex {

MusicSelectCourseList* MusicSelectCourseList::create(const Entries& entries, float top,
                                                     float bottom, int id,
                                                     MusicSelectDecideButton* button,
                                                     MusicListInfo* info) {
    // The lambda captures the arguments by reference, which is fine as long as it runs within this
    // call.
    return vexelLib::autoreleasedIfInit(
        new (std::nothrow) MusicSelectCourseList(), [&](MusicSelectCourseList* list) {
            return list->init(entries, top, bottom, id, button, info);
        });
}

void MusicSelectCourseList::applyFilter() {
    // Read once and captured by value, so one pass tests all entries against the same category.
    const CourseCategoryData::CategoryType category =
        GlobalVariables::getInstance()->getCourseFilterCategoryType();
    showEntries([category](const MusicSelectListData& entry) {
        return FilterUtils::checkFilter(entry.getCourseData(), category);
    });
}

MusicSelectListFixedItem* MusicSelectCourseList::createFixedItem() {
    // Hands over the list's button and info panel, so both must be set before the panel is
    // created.
    return MusicSelectCourseListFixedItem::create(decideButton, infoPanel);
}

MusicSelectListItem* MusicSelectCourseList::createItem() {
    return MusicSelectCourseListItem::create();
}

}  // namespace murex
