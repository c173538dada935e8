#include "select/list/MusicSelectCourseList.h"

#include "data/GlobalVariables.h"
#include "library/CreateFunc.h"
#include "select/entries/FilterUtils.h"
#include "select/list/MusicSelectCourseListFixedItem.h"
#include "select/list/MusicSelectCourseListItem.h"
#include "select/widgets/MusicListInfo.h"
#include "select/widgets/MusicSelectDecideButton.h"

namespace murex {

MusicSelectCourseList* MusicSelectCourseList::create(const Entries& entries, float top,
                                                     float bottom, int id,
                                                     MusicSelectDecideButton* button,
                                                     MusicListInfo* info) {
    return vexelLib::autoreleasedIfInit(
        new (std::nothrow) MusicSelectCourseList(), [&](MusicSelectCourseList* list) {
            return list->init(entries, top, bottom, id, button, info);
        });
}

bool MusicSelectCourseList::init(const Entries& entries, float top, float bottom, int id,
                                 MusicSelectDecideButton* button, MusicListInfo* info) {
    decideButton = button;
    infoPanel = info;
    return MusicSelectList::init(entries, top, bottom, id, button, info);
}

void MusicSelectCourseList::applyFilter() {
    const int rememberedId = selectedId;
    selectedIndex = 0;
    selectedId = 0;
    const CourseCategoryData::CategoryType category =
        GlobalVariables::getInstance()->getCourseFilterCategoryType();
    shownEntries.clear();
    for (const std::shared_ptr<MusicSelectListData>& entry : allEntries) {
        if (!FilterUtils::checkFilter(entry->getCourseData(), category)) continue;
        shownEntries.push_back(entry);
        if (entry->getId() == rememberedId) {
            selectedId = rememberedId;
            selectedIndex = static_cast<int>(shownEntries.size()) - 1;
        }
    }
    if (!shownEntries.empty()) {
        if (infoPanel) infoPanel->setVisible(true);
        return;
    }
    if (infoPanel) infoPanel->setVisible(false);
    if (decideButton) decideButton->lock();
}

MusicSelectListFixedItem* MusicSelectCourseList::createFixedItem() {
    return MusicSelectCourseListFixedItem::create(decideButton, infoPanel);
}

MusicSelectListItem* MusicSelectCourseList::createItem() {
    return MusicSelectCourseListItem::create();
}

}  // namespace murex
