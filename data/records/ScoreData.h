#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// The best result of one chart and its unlock mark: one row of the player table "score".
// A value, copied freely.
class ScoreData : public vexelLib::BaseData {
public:
    ScoreData() = default;
    explicit ScoreData(const vexelLib::DataRow& row);

    // note_id in decimal.
    std::string getPrimaryKey() const override;
    int getPrimaryKeyValue() const { return note_id; }
    // (note_id,score,miss_count,max_combo,0,state,unlocked): the table's column order, with
    // the rank column always 0 (ranks are worked out from the score).
    std::string toString() const override;

    // 0 for a chart never played (no score and no clear type), else the rank of the score.
    int getRank() const;

    int note_id = 0;
    int score = 0;
    int max_combo = 0;
    int miss_count = 0;
    int state = 0;  // the best NoteClearType
    bool unlocked = false;
};

}  // namespace murex
