#pragma once

#include "data/DaoBase.h"

namespace murex {

// The one way player rows are written: the table's cached copy first, then one INSERT OR
// REPLACE of the record's value tuple. A failed statement leaves the cache changed (the
// value holds for the rest of the run); the result is the statement's success. Main thread.
template <class Record, class Key>
bool writeThrough(vexelLib::DaoBase<Record, Key>& table, const Record& record) {
    table.insertCache(record);
    return table.getDataManager().insertOrUpdate(table.getTableName(), record.toString());
}

}  // namespace murex
