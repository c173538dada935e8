#include "data/tables/MasterUnknown.h"

namespace murex {

MasterUnknown* MasterUnknown::instance = nullptr;

MasterUnknown* MasterUnknown::getInstance() {
    if (instance == nullptr) instance = new MasterUnknown();
    return instance;
}

MasterUnknown::MasterUnknown()
    : vexelLib::DaoBase<UnknownData, int>(*vexelLib::DataManager::getMasterDataManager(), "unknown",
                                          "id") {}

}  // namespace murex
