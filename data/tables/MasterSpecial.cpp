/*
 * Binds the special stage table to the master data manager, keyed by the integer "id".
 */
#include "data/tables/MasterSpecial.h"

namespace murex {

MasterSpecial::MasterSpecial()
    : vexelLib::DaoBase<SpecialData, int>(*vexelLib::DataManager::getMasterDataManager(), "special",
                                          "id") {}

}  // namespace murex
