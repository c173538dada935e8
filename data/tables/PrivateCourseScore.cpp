/*
 * Binds the course results to the player data manager, keyed by "course_id", and creates the table
 * when missing.
 */
#include "data/tables/PrivateCourseScore.h"

namespace murex {

PrivateCourseScore::PrivateCourseScore()
    : vexelLib::DaoBase<CourseScoreData, int>(*vexelLib::DataManager::getPrivateDataManager(),
                                              TABLE_NAME, "course_id") {
    dataManager.executeQuery(CREATE_STATEMENT);
}

}  // namespace murex
