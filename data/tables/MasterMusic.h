#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/MusicData.h"

namespace murex {

// All songs of "master.db". The singleton is created at the first getInstance(), filled whole from
// the master manager of that moment, and never destroyed. Main thread only.
class MasterMusic : public vexelLib::DaoBase<MusicData, int>, public TableSingleton<MasterMusic> {
private:
    friend class TableSingleton<MasterMusic>;
    MasterMusic();
};

}  // namespace murex
