#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/CourseData.h"

namespace murex {

// All courses of "master.db". The singleton is created at the first getInstance(), filled whole
// from the master manager of that moment, and never destroyed. Main thread only.
class MasterCourse : public vexelLib::DaoBase<CourseData, int>,
                     public TableSingleton<MasterCourse> {
public:
    // The largest course version, 0 when there is no course (a negative one never wins).
    int getNewestVersion() const;

private:
    friend class TableSingleton<MasterCourse>;
    MasterCourse();
};

}  // namespace murex
