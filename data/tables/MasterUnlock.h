#pragma once

#include "data/DaoBase.h"
#include "data/records/UnlockData.h"

namespace murex {

// All unlock conditions of "master.db". The singleton is created at the first getInstance(), filled
// whole from the master manager of that moment, and never destroyed. Main thread only.
class MasterUnlock : public vexelLib::DaoBase<UnlockData, int> {
public:
    static MasterUnlock* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    MasterUnlock();
    static MasterUnlock* instance;
};

}  // namespace murex
