#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"

namespace murex {

// One condition of an unlock rule (master table "unlock") for a chart or a course. The
// text is read in the language chosen when the record is built.
class UnlockData : public vexelLib::BaseData {
public:
    UnlockData() = default;
    explicit UnlockData(const vexelLib::DataRow& row);
    std::string getPrimaryKey() const override;
    int getPrimaryKeyValue() const { return id; }

    int id = 0;
    int note_id = 0;
    int music_range = 0;
    std::vector<int> music_param_list;  // one entry: "music_param1" as a number
    std::string music_param_text;       // the same cell as text (an artist name)
    int note_range = 0;
    std::vector<int> note_param_list;  // "note_param1", "note_param2"
    int status_type = 0;
    std::vector<int> status_param_list;  // one entry: "status_param1"
    int count = 0;
    std::string text;
    int type = 0;
    bool invisible = false;
    int required_id = 0;
};

}  // namespace murex
