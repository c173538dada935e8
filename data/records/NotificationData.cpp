#include "data/records/NotificationData.h"

#include "data/UserData.h"
#include "library/Utility.h"

namespace murex {

namespace {

// Asked once per record, before its first bilingual field.
bool readsEnglish() { return UserData::getInstance()->isEnglish(); }

}  // namespace

NotificationData::NotificationData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    const bool english = readsEnglish();
    title = _text(row, english ? "title_en" : "title");
    body = _text(row, english ? "body_en" : "body");
    date = _text(row, "date");
}
std::string NotificationData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
