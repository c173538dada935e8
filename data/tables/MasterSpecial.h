#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/SpecialData.h"

namespace murex {

// All special stages of "master.db". The singleton is created at the first getInstance(), filled
// whole from the master manager of that moment, and never destroyed. Main thread only.
class MasterSpecial : public vexelLib::DaoBase<SpecialData, int>,
                      public TableSingleton<MasterSpecial> {
private:
    friend class TableSingleton<MasterSpecial>;
    MasterSpecial();
};

}  // namespace murex
