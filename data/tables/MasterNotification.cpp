/*
 * Binds the notice table to the master data manager, keyed by the integer "id".
 */
#include "data/tables/MasterNotification.h"

namespace murex {

MasterNotification::MasterNotification()
    : vexelLib::DaoBase<NotificationData, int>(*vexelLib::DataManager::getMasterDataManager(),
                                               "notification", "id") {}

}  // namespace murex
