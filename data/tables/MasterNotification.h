#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/NotificationData.h"

namespace murex {

// All notices of "master.db". The singleton is created at the first getInstance(), filled whole
// from the master manager of that moment, and never destroyed. Main thread only.
class MasterNotification : public vexelLib::DaoBase<NotificationData, int>,
                           public TableSingleton<MasterNotification> {
private:
    friend class TableSingleton<MasterNotification>;
    MasterNotification();
};

}  // namespace murex
