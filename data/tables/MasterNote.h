#pragma once

#include "data/MasterTable.h"
#include "data/records/NoteData.h"

namespace murex {

// All charts of "master.db", chart texts included (see MasterTable).
class MasterNote : public MasterTable<MasterNote, NoteData> {
private:
    friend class TableSingleton<MasterNote>;
    MasterNote() : MasterTable("note") {}
};

}  // namespace murex
