#pragma once

#include "data/MasterTable.h"
#include "data/records/CourseData.h"

namespace murex {

// All courses of "master.db" (see MasterTable).
class MasterCourse : public MasterTable<MasterCourse, CourseData> {
public:
    // The largest course version, 0 when there is no course (a negative one never wins).
    int getNewestVersion() const;

private:
    friend class TableSingleton<MasterCourse>;
    MasterCourse() : MasterTable("course") {}
};

}  // namespace murex
