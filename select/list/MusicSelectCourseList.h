#pragma once

#include "select/list/MusicSelectList.h"

namespace murex {

// The course list: the courses of the category (course version) chosen in the carousel,
// on the circular list. Main thread only.
//
// Decision: a course with no stage cannot be decided (nothing happens).
class MusicSelectCourseList : public MusicSelectList {
public:
    static MusicSelectCourseList* create(const Entries& entries, float topLimit, float bottomLimit,
                                         int selectedId, MusicSelectDecideButton* decideButton,
                                         MusicListInfo* infoPanel);

    // Keeps the courses of the current category; with none, the info panel hides and the
    // decide button locks.
    void applyFilter() override;

protected:
    MusicSelectListFixedItem* createFixedItem() override;
    MusicSelectListItem* createItem() override;
    using MusicSelectList::createItem;
};

}  // namespace murex
