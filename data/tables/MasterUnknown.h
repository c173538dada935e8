#pragma once

#include "data/DaoBase.h"
#include "data/records/UnknownData.h"

namespace murex {

// All hidden-song conditions of "master.db". The singleton is created at the first getInstance(),
// filled whole from the master manager of that moment, and never destroyed. Main thread only.
class MasterUnknown : public vexelLib::DaoBase<UnknownData, int> {
public:
    static MasterUnknown* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    MasterUnknown();
    static MasterUnknown* instance;
};

}  // namespace murex
