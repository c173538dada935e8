/*
 * Binds the content hashes to the player data manager, keyed by "id", and creates the table when
 * missing.
 */
#include "data/tables/PrivateMusicHash.h"

namespace murex {

PrivateMusicHash::PrivateMusicHash()
    : vexelLib::DaoBase<MusicHashData, int>(*vexelLib::DataManager::getPrivateDataManager(),
                                            TABLE_NAME, "id") {
    dataManager.executeQuery(CREATE_STATEMENT);
}

}  // namespace murex
