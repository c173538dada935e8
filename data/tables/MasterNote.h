#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/NoteData.h"

namespace murex {

// All charts of "master.db", chart texts included. The singleton is created at the first
// getInstance(), filled whole from the master manager of that moment, and never destroyed. Main
// thread only.
class MasterNote : public vexelLib::DaoBase<NoteData, int>, public TableSingleton<MasterNote> {
private:
    friend class TableSingleton<MasterNote>;
    MasterNote();
};

}  // namespace murex
