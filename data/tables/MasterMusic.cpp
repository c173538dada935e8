#include "data/tables/MasterMusic.h"

namespace murex {

MasterMusic* MasterMusic::instance = nullptr;

MasterMusic* MasterMusic::getInstance() {
    if (instance == nullptr) instance = new MasterMusic();
    return instance;
}

MasterMusic::MasterMusic()
    : vexelLib::DaoBase<MusicData, int>(*vexelLib::DataManager::getMasterDataManager(), "music",
                                        "id") {}

}  // namespace murex
