/*
 * Works out the newest course version by a full scan on each call; no result is kept.
 */
#include "data/tables/MasterCourse.h"

namespace murex {

int MasterCourse::getNewestVersion() const {
    int newest = 0;
    for (const CourseData& course : getAll()) {
        if (course.version > newest) newest = course.version;
    }
    return newest;
}

}  // namespace murex
