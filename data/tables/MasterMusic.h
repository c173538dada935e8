#pragma once

#include "data/DaoBase.h"
#include "data/records/MusicData.h"

namespace murex {

// All songs of "master.db". The singleton is created at the first getInstance(), filled whole from
// the master manager of that moment, and never destroyed. Main thread only.
class MasterMusic : public vexelLib::DaoBase<MusicData, int> {
public:
    static MasterMusic* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    MasterMusic();
    static MasterMusic* instance;
};

}  // namespace murex
