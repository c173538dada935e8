#include "data/records/NotificationData.h"

#include "library/Utility.h"

namespace murex {

NotificationData::NotificationData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    title = _localizedText(row, "title");
    body = _localizedText(row, "body");
    date = _text(row, "date");
}
std::string NotificationData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
