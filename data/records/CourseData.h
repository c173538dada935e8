#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"

namespace murex {

// One course of the master table "course": four charts in a fixed order. Names are read
// in the language chosen when the record is built.
class CourseData : public vexelLib::BaseData {
public:
    CourseData() = default;
    explicit CourseData(const vexelLib::DataRow& row);
    std::string getPrimaryKey() const override;
    int getPrimaryKeyValue() const { return id; }

    int id = 0;
    std::string name;
    std::string sub_name;
    int point = 0;
    std::vector<int> music_id_list;  // the song of each stage ("music1" to "music4" cut to x10)
    std::vector<int> note_id_list;   // the chart of each stage
    int version = 0;                 // 1 when the row lacks the column
    int gauge_level = 0;             // 100 when the row lacks the column
    int achievement_level = 0;       // 100 when the row lacks the column
};

}  // namespace murex
