/*
 * Starts the course category at the newest version the master course table reports.
 */
#include "data/GlobalVariables.h"

#include "data/tables/MasterCourse.h"

namespace murex {

GlobalVariables::GlobalVariables()
    : _courseFilterCategoryType(MasterCourse::getInstance()->getNewestVersion()) {}

}  // namespace murex
