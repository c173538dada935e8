#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"

namespace murex {

// One special stage of the master table "special".
// Decision: empty pieces of "music_id" (an empty cell, ";;", a trailing ';') give no entry.
class SpecialData : public vexelLib::BaseData {
public:
    SpecialData() = default;
    explicit SpecialData(const vexelLib::DataRow& row);
    std::string getPrimaryKey() const override;

    int id = 0;
    int phase_number = 0;
    int required_point = 0;
    std::vector<int> music_id_list;
};

}  // namespace murex
