/*
 * Builds a course from one master row; an empty row leaves the field defaults, so the stage lists
 * stay empty and version stays 0.
 */
#include "data/records/CourseData.h"

#include "library/Utility.h"

namespace murex {

CourseData::CourseData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    const bool english = _readsEnglish();
    name = _localizedText(row, "name", english);
    sub_name = _localizedText(row, "sub_name", english);
    point = _int(row, "point");
    for (const char* column : {"music1", "music2", "music3", "music4"}) {
        int noteId = _int(row, column);
        note_id_list.push_back(noteId);
        // Integer division drops the last digit, so chart 1234 belongs to song 1230; both lists
        // grow together and share stage positions.
        music_id_list.push_back(noteId / 10 * 10);
    }
    version = _hasColumn(row, "version") ? _int(row, "version") : 1;
    gauge_level = _hasColumn(row, "gauge_level") ? _int(row, "gauge_level") : 100;
    achievement_level = _hasColumn(row, "achievement_level") ? _int(row, "achievement_level") : 100;
}
std::string CourseData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

}  // namespace murex
