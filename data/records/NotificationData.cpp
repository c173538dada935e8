#include "data/records/NotificationData.h"

#include "library/Utility.h"

namespace murex {

// Builds a notice from one database row; an empty row leaves the defaults, so its key is "0".
NotificationData::NotificationData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    // Read once, so that title and body come out in the same language.
    const bool english = _readsEnglish();
    title = _localizedText(row, "title", english);
    body = _localizedText(row, "body", english);
    date = _text(row, "date");
}
std::string NotificationData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
