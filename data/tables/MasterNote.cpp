#include "data/tables/MasterNote.h"

namespace murex {

MasterNote* MasterNote::instance = nullptr;

MasterNote* MasterNote::getInstance() {
    if (instance == nullptr) instance = new MasterNote();
    return instance;
}

MasterNote::MasterNote()
    : vexelLib::DaoBase<NoteData, int>(*vexelLib::DataManager::getMasterDataManager(), "note",
                                       "id") {}

}  // namespace murex
