/*
 * Binds the chart table to the master data manager, keyed by the integer "id".
 */
#include "data/tables/MasterNote.h"

namespace murex {

MasterNote::MasterNote()
    : vexelLib::DaoBase<NoteData, int>(*vexelLib::DataManager::getMasterDataManager(), "note",
                                       "id") {}

}  // namespace murex
