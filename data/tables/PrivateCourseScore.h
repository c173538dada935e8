#pragma once

#include "data/DaoBase.h"
#include "data/records/CourseScoreData.h"

namespace murex {

// The player table "course_score" of "data.db", held whole in memory. The singleton is created at
// the first getInstance() (filled from the player manager of that moment, then the table is
// created when missing) and never destroyed. Writers use writeThrough (data/WriteThrough.h).
// Main thread only.
class PrivateCourseScore : public vexelLib::DaoBase<CourseScoreData, int> {
public:
    static constexpr const char* TABLE_NAME = "course_score";
    static constexpr const char* CREATE_STATEMENT =
        "CREATE TABLE IF NOT EXISTS course_score("
        "course_id INTEGER PRIMARY KEY,"
        "achievement INTEGER,"
        "state INTEGER,"
        "unlocked INTEGER)";

    static PrivateCourseScore* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    PrivateCourseScore();
    static PrivateCourseScore* instance;
};

}  // namespace murex
