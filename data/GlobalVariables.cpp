#include "data/GlobalVariables.h"

#include "data/tables/MasterCourse.h"

namespace murex {

GlobalVariables* GlobalVariables::instance = nullptr;

GlobalVariables* GlobalVariables::getInstance() {
    if (instance == nullptr) instance = new GlobalVariables();
    return instance;
}

GlobalVariables::GlobalVariables()
    : _courseFilterCategoryType(MasterCourse::getInstance()->getNewestVersion()) {}

}  // namespace murex
