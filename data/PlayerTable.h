#pragma once

#include <string>

#include "data/DaoBase.h"
#include "data/TableSingleton.h"

namespace murex {

// What every table of the player database "data.db" shares: the cached table over the
// player manager and its process-wide instance. T derives from PlayerTable<T, Record, Key>
// and befriends TableSingleton<T>. The instance is created at the first getInstance()
// (filled from the player manager of that moment, then the table is created when missing)
// and never destroyed. Writers use writeThrough (data/WriteThrough.h). Main thread only.
template <class T, class Record, class Key = int>
class PlayerTable : public vexelLib::DaoBase<Record, Key>, public TableSingleton<T> {
protected:
    PlayerTable(const std::string& tableName, const std::string& keyColumnName,
                const char* createStatement)
        : vexelLib::DaoBase<Record, Key>(*vexelLib::DataManager::getPrivateDataManager(), tableName,
                                         keyColumnName) {
        this->dataManager.executeQuery(createStatement);
    }
};

}  // namespace murex
