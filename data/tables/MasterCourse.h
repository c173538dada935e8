#pragma once

#include "data/DaoBase.h"
#include "data/records/CourseData.h"

namespace murex {

// All courses of "master.db". The singleton is created at the first getInstance(), filled whole
// from the master manager of that moment, and never destroyed. Main thread only.
class MasterCourse : public vexelLib::DaoBase<CourseData, int> {
public:
    static MasterCourse* getInstance();
    // The largest course version, 0 when there is no course (a negative one never wins).
    int getNewestVersion() const;

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    MasterCourse();
    static MasterCourse* instance;
};

}  // namespace murex
