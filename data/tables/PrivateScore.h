#pragma once

#include "data/PlayerTable.h"
#include "data/records/ScoreData.h"

namespace murex {

// "score": the best result and unlock mark of each chart (see PlayerTable).
class PrivateScore : public PlayerTable<PrivateScore, ScoreData> {
public:
    static constexpr const char* TABLE_NAME = "score";
    static constexpr const char* CREATE_STATEMENT =
        "CREATE TABLE IF NOT EXISTS score("
        "note_id INTEGER PRIMARY KEY,"
        "score INTEGER,"
        "miss_count INTEGER,"
        "max_combo INTEGER,"
        "rank INTEGER,"
        "state INTEGER,"
        "unlocked INTEGER)";

private:
    friend class TableSingleton<PrivateScore>;
    PrivateScore() : PlayerTable(TABLE_NAME, "note_id", CREATE_STATEMENT) {}
};

}  // namespace murex
