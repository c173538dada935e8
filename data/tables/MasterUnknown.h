#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/UnknownData.h"

namespace murex {

// All hidden-song conditions of "master.db". The singleton is created at the first getInstance(),
// filled whole from the master manager of that moment, and never destroyed. Main thread only.
class MasterUnknown : public vexelLib::DaoBase<UnknownData, int>,
                      public TableSingleton<MasterUnknown> {
private:
    friend class TableSingleton<MasterUnknown>;
    MasterUnknown();
};

}  // namespace murex
