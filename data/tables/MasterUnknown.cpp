/*
 * Binds the hidden-song condition table to the master data manager, keyed by "id".
 */
#include "data/tables/MasterUnknown.h"

namespace murex {

MasterUnknown::MasterUnknown()
    : vexelLib::DaoBase<UnknownData, int>(*vexelLib::DataManager::getMasterDataManager(), "unknown",
                                          "id") {}

}  // namespace murex
