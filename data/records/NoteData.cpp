/*
 * Copies a chart's id and its JSON text from a row, without parsing the text.
 */
#include "data/records/NoteData.h"

#include "library/Utility.h"

namespace murex {

NoteData::NoteData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    data = _text(row, "data");
}
std::string NoteData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
