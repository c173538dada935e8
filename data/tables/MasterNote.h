#pragma once

#include "data/DaoBase.h"
#include "data/records/NoteData.h"

namespace murex {

// All charts of "master.db", chart texts included. The singleton is created at the first
// getInstance(), filled whole from the master manager of that moment, and never destroyed. Main
// thread only.
class MasterNote : public vexelLib::DaoBase<NoteData, int> {
public:
    static MasterNote* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    MasterNote();
    static MasterNote* instance;
};

}  // namespace murex
