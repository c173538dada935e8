/*
 * Converts a favourite mark between its table row and the value tuple for writing; an empty row
 * leaves id 0 and no mark.
 */
#include "data/records/FavoriteMusicData.h"

#include "library/Utility.h"

namespace murex {

FavoriteMusicData::FavoriteMusicData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    is_favorite = _flag(row, "is_favorite");
}

std::string FavoriteMusicData::getPrimaryKey() const {
    return vexelLib::Utility::toString<int>(id);
}

std::string FavoriteMusicData::toString() const {
    return "(" + vexelLib::Utility::toString<int>(id) + "," + (is_favorite ? "'1'" : "'0'") + ")";
}

}  // namespace murex
