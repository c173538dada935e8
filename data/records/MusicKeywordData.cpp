/*
 * Takes the song id from a keyword table row; an empty row leaves it 0.
 */
#include "data/records/MusicKeywordData.h"

#include "library/Utility.h"

namespace murex {

MusicKeywordData::MusicKeywordData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
}
std::string MusicKeywordData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
