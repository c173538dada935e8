#pragma once

#include "data/DaoBase.h"
#include "data/records/NotificationData.h"

namespace murex {

// All notices of "master.db". The singleton is created at the first getInstance(), filled whole
// from the master manager of that moment, and never destroyed. Main thread only.
class MasterNotification : public vexelLib::DaoBase<NotificationData, int> {
public:
    static MasterNotification* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    MasterNotification();
    static MasterNotification* instance;
};

}  // namespace murex
