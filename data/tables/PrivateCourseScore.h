#pragma once

#include "data/PlayerTable.h"
#include "data/records/CourseScoreData.h"

namespace murex {

// "course_score": the best result and unlock mark of each course (see PlayerTable).
class PrivateCourseScore : public PlayerTable<PrivateCourseScore, CourseScoreData> {
public:
    static constexpr const char* TABLE_NAME = "course_score";
    static constexpr const char* CREATE_STATEMENT =
        "CREATE TABLE IF NOT EXISTS course_score("
        "course_id INTEGER PRIMARY KEY,"
        "achievement INTEGER,"
        "state INTEGER,"
        "unlocked INTEGER)";

private:
    friend class TableSingleton<PrivateCourseScore>;
    PrivateCourseScore() : PlayerTable(TABLE_NAME, "course_id", CREATE_STATEMENT) {}
};

}  // namespace murex
