#pragma once

#include "select/list/MusicSelectListItem.h"

namespace murex {

// A course row: the course's name.
class MusicSelectCourseListItem : public MusicSelectListItem {
public:
    static MusicSelectCourseListItem* create();
    void setData(int index, std::shared_ptr<MusicSelectListData> entry) override;
};

}  // namespace murex
