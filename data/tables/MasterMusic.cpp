/*
 * Binds the song table to the master data manager, keyed by the integer "id".
 */
#include "data/tables/MasterMusic.h"

namespace murex {

MasterMusic::MasterMusic()
    : vexelLib::DaoBase<MusicData, int>(*vexelLib::DataManager::getMasterDataManager(), "music",
                                        "id") {}

}  // namespace murex
