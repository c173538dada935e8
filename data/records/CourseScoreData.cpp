/*
 * Converts a course result between its row and the SQL value tuple used for writing; an empty row
 * leaves the defaults.
 */
#include "data/records/CourseScoreData.h"

#include "library/Utility.h"

namespace murex {

using vexelLib::Utility;

CourseScoreData::CourseScoreData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    course_id = _int(row, "course_id");
    achievement = _int(row, "achievement");
    state = _int(row, "state");
    unlocked = _flag(row, "unlocked");
}

std::string CourseScoreData::getPrimaryKey() const { return Utility::toString<int>(course_id); }

// Course 7 with achievement 95, cleared and unlocked, gives (7,95,2,1); no columns are named, so
// the order must match the table's.
std::string CourseScoreData::toString() const {
    return "(" + Utility::toString<int>(course_id) + "," + Utility::toString<int>(achievement) +
           "," + Utility::toString<int>(state) + "," + (unlocked ? "1" : "0") + ")";
}

}  // namespace murex
