#pragma once

#include "data/MasterTable.h"
#include "data/records/UnknownData.h"

namespace murex {

// All hidden-song conditions of "master.db" (see MasterTable).
class MasterUnknown : public MasterTable<MasterUnknown, UnknownData> {
private:
    friend class TableSingleton<MasterUnknown>;
    MasterUnknown() : MasterTable("unknown") {}
};

}  // namespace murex
