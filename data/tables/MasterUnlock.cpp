/*
 * Binds the unlock condition table to the master data manager, keyed by "id".
 */
#include "data/tables/MasterUnlock.h"

namespace murex {

MasterUnlock::MasterUnlock()
    : vexelLib::DaoBase<UnlockData, int>(*vexelLib::DataManager::getMasterDataManager(), "unlock",
                                         "id") {}

}  // namespace murex
