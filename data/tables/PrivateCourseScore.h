#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/CourseScoreData.h"

namespace murex {

// The player table "course_score" of "data.db", held whole in memory. The singleton is created at
// the first getInstance() (filled from the player manager of that moment, then the table is
// created when missing) and never destroyed. Writers use writeThrough (data/WriteThrough.h).
// Main thread only.
class PrivateCourseScore : public vexelLib::DaoBase<CourseScoreData, int>,
                           public TableSingleton<PrivateCourseScore> {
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
    PrivateCourseScore();
};

}  // namespace murex
