/*
 * Turns a "score" row into a value and back into a parenthesised SQL tuple; an empty row leaves
 * every field at its default.
 */
#include "data/records/ScoreData.h"

#include "data/RankUtil.h"
#include "library/Utility.h"

namespace murex {

using vexelLib::Utility;

ScoreData::ScoreData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    note_id = _int(row, "note_id");
    score = _int(row, "score");
    max_combo = _int(row, "max_combo");
    miss_count = _int(row, "miss_count");
    state = _int(row, "state");
    unlocked = _flag(row, "unlocked");
}

std::string ScoreData::getPrimaryKey() const { return Utility::toString<int>(note_id); }

std::string ScoreData::toString() const {
    // The order follows the table's columns, not the fields: note 7, score 900, combo 50, 2
    // misses, state 1, unlocked gives (7,900,2,50,0,1,1).
    return "(" + Utility::toString<int>(note_id) + "," + Utility::toString<int>(score) + "," +
           Utility::toString<int>(miss_count) + "," + Utility::toString<int>(max_combo) + ",0," +
           Utility::toString<int>(state) + "," + (unlocked ? "1" : "0") + ")";
}

int ScoreData::getRank() const {
    // Both tests must hold: a chart with score 0 but a state set still gets a rank.
    if (score <= 0 && state == 0) return 0;
    return RankUtil::getRank(score);
}

}  // namespace murex
