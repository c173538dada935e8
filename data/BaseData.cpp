/*
 * Reads typed values out of one database row for the record types. Each lookup uses find(), so an
 * absent column yields a default and leaves the row unchanged.
 */
#include "data/BaseData.h"

#include "data/UserData.h"
#include "library/Utility.h"

namespace vexelLib {

bool BaseData::_hasColumn(const DataRow& row, const std::string& column) {
    return row.find(column) != row.end();
}

std::string BaseData::_text(const DataRow& row, const std::string& column) {
    auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

int BaseData::_int(const DataRow& row, const std::string& column) {
    auto found = row.find(column);
    return found == row.end() ? 0 : Utility::toInt(found->second);
}

bool BaseData::_flag(const DataRow& row, const std::string& column) {
    return _int(row, column) != 0;
}

bool BaseData::_readsEnglish() { return murex::UserData::getInstance()->isEnglish(); }

// With english true, "name" is read from "name_en"; a row without that column gives "", not the
// other language's text.
std::string BaseData::_localizedText(const DataRow& row, const std::string& column, bool english) {
    return _text(row, english ? column + "_en" : column);
}

}  // namespace vexelLib
