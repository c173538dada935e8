#include "data/tables/MasterNotification.h"

namespace murex {

MasterNotification* MasterNotification::instance = nullptr;

MasterNotification* MasterNotification::getInstance() {
    if (instance == nullptr) instance = new MasterNotification();
    return instance;
}

MasterNotification::MasterNotification()
    : vexelLib::DaoBase<NotificationData, int>(*vexelLib::DataManager::getMasterDataManager(),
                                               "notification", "id") {}

}  // namespace murex
