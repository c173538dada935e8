#pragma once

#include <string>

#include "data/DaoBase.h"
#include "data/TableSingleton.h"

namespace murex {

// What every table of "master.db" shares: the cached table over the master manager, keyed
// by "id", and its process-wide instance. T derives from MasterTable<T, Record> and
// befriends TableSingleton<T>. The instance is created at the first getInstance(), filled
// whole from the master manager of that moment, and never destroyed. Main thread only.
template <class T, class Record>
class MasterTable : public vexelLib::DaoBase<Record, int>, public TableSingleton<T> {
protected:
    explicit MasterTable(const std::string& tableName)
        : vexelLib::DaoBase<Record, int>(*vexelLib::DataManager::getMasterDataManager(), tableName,
                                         "id") {}
};

}  // namespace murex
