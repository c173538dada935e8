#pragma once

#include "data/MasterTable.h"
#include "data/records/SpecialData.h"

namespace murex {

// All special stages of "master.db" (see MasterTable).
class MasterSpecial : public MasterTable<MasterSpecial, SpecialData> {
private:
    friend class TableSingleton<MasterSpecial>;
    MasterSpecial() : MasterTable("special") {}
};

}  // namespace murex
