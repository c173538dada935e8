#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// The best result of one course and its unlock mark: one row of "course_score". A value.
class CourseScoreData : public vexelLib::BaseData {
public:
    CourseScoreData() = default;
    explicit CourseScoreData(const vexelLib::DataRow& row);

    // course_id in decimal.
    std::string getPrimaryKey() const override;
    int getPrimaryKeyValue() const { return course_id; }
    // (course_id,achievement,state,unlocked)
    std::string toString() const override;

    int course_id = 0;
    int achievement = 0;
    int state = 0;  // 1 played and failed, 2 cleared
    bool unlocked = false;
};

}  // namespace murex
