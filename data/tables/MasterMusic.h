#pragma once

#include "data/MasterTable.h"
#include "data/records/MusicData.h"

namespace murex {

// All songs of "master.db" (see MasterTable).
class MasterMusic : public MasterTable<MasterMusic, MusicData> {
private:
    friend class TableSingleton<MasterMusic>;
    MasterMusic() : MasterTable("music") {}
};

}  // namespace murex
