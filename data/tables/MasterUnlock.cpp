#include "data/tables/MasterUnlock.h"

namespace murex {

MasterUnlock* MasterUnlock::instance = nullptr;

MasterUnlock* MasterUnlock::getInstance() {
    if (instance == nullptr) instance = new MasterUnlock();
    return instance;
}

MasterUnlock::MasterUnlock()
    : vexelLib::DaoBase<UnlockData, int>(*vexelLib::DataManager::getMasterDataManager(), "unlock",
                                         "id") {}

}  // namespace murex
