#pragma once

#include "data/MasterTable.h"
#include "data/records/NotificationData.h"

namespace murex {

// All notices of "master.db" (see MasterTable).
class MasterNotification : public MasterTable<MasterNotification, NotificationData> {
private:
    friend class TableSingleton<MasterNotification>;
    MasterNotification() : MasterTable("notification") {}
};

}  // namespace murex
