#pragma once

#include "data/MasterTable.h"
#include "data/records/UnlockData.h"

namespace murex {

// All unlock conditions of "master.db" (see MasterTable).
class MasterUnlock : public MasterTable<MasterUnlock, UnlockData> {
private:
    friend class TableSingleton<MasterUnlock>;
    MasterUnlock() : MasterTable("unlock") {}
};

}  // namespace murex
