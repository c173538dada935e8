#pragma once

#include "data/DaoBase.h"
#include "data/records/SpecialData.h"

namespace murex {

// All special stages of "master.db". The singleton is created at the first getInstance(), filled
// whole from the master manager of that moment, and never destroyed. Main thread only.
class MasterSpecial : public vexelLib::DaoBase<SpecialData, int> {
public:
    static MasterSpecial* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    MasterSpecial();
    static MasterSpecial* instance;
};

}  // namespace murex
