/*
 * Builds a hidden-song condition from one row; an empty row leaves the defaults.
 */
#include "data/records/UnknownData.h"

#include "library/Utility.h"

namespace murex {

UnknownData::UnknownData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    music_id = _int(row, "music_id");
    condition_type = _int(row, "condition_type");
    // Stays text because a list of ids would not fit in one int.
    param1 = _text(row, "param1");
}
std::string UnknownData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
