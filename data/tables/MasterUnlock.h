#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/UnlockData.h"

namespace murex {

// All unlock conditions of "master.db". The singleton is created at the first getInstance(), filled
// whole from the master manager of that moment, and never destroyed. Main thread only.
class MasterUnlock : public vexelLib::DaoBase<UnlockData, int>,
                     public TableSingleton<MasterUnlock> {
private:
    friend class TableSingleton<MasterUnlock>;
    MasterUnlock();
};

}  // namespace murex
