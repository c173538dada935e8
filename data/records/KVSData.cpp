/*
 * Reads a setting from its row and writes it back as an SQL tuple, where the number 5 under key a
 * becomes ('a','5').
 */
#include "data/records/KVSData.h"

#include "library/Utility.h"

namespace murex {

KVSData::KVSData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _text(row, "id");
    value = _int(row, "value");
}

std::string KVSData::getPrimaryKey() const { return id; }

std::string KVSData::toString() const {
    return "(" + vexelLib::DataManager::toSqlText(id) + "," +
           vexelLib::DataManager::toSqlText(vexelLib::Utility::toString<int>(value)) + ")";
}

}  // namespace murex
