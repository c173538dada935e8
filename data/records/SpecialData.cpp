/*
 * Builds a special stage from one row, splitting its song list into numbers; an empty row leaves
 * the defaults.
 */
#include "data/records/SpecialData.h"

#include "library/Utility.h"

namespace murex {

SpecialData::SpecialData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    phase_number = _int(row, "phase_number");
    required_point = _int(row, "required_point");
    for (const std::string& piece : vexelLib::Utility::split(_text(row, "music_id"), ";")) {
        // For example "3;;5;" gives 3 and 5, with no 0 for the gaps.
        if (!piece.empty()) music_id_list.push_back(vexelLib::Utility::toInt(piece));
    }
}
std::string SpecialData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
