/*
 * Builds one unlock condition from a row, gathering the numbered parameter columns into lists in
 * column order.
 */
#include "data/records/UnlockData.h"

#include "library/Utility.h"

namespace murex {

UnlockData::UnlockData(const vexelLib::DataRow& row) {
    // An empty row leaves the parameter lists empty, so check their size before indexing; any
    // other row gives one music, two note and one status entry.
    if (row.empty()) return;
    id = _int(row, "id");
    note_id = _int(row, "note_id");
    music_range = _int(row, "music_range");
    music_param_list.push_back(_int(row, "music_param1"));
    music_param_text = _text(row, "music_param1");
    note_range = _int(row, "note_range");
    note_param_list.push_back(_int(row, "note_param1"));
    note_param_list.push_back(_int(row, "note_param2"));
    status_type = _int(row, "status_type");
    status_param_list.push_back(_int(row, "status_param1"));
    count = _int(row, "count");
    text = _localizedText(row, "text", _readsEnglish());
    type = _int(row, "type");
    invisible = _flag(row, "invisible");
    required_id = _int(row, "required_id");
}
std::string UnlockData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
