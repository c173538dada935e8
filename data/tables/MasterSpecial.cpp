#include "data/tables/MasterSpecial.h"

namespace murex {

MasterSpecial* MasterSpecial::instance = nullptr;

MasterSpecial* MasterSpecial::getInstance() {
    if (instance == nullptr) instance = new MasterSpecial();
    return instance;
}

MasterSpecial::MasterSpecial()
    : vexelLib::DaoBase<SpecialData, int>(*vexelLib::DataManager::getMasterDataManager(), "special",
                                          "id") {}

}  // namespace murex
