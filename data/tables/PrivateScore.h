#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/ScoreData.h"

namespace murex {

// The player table "score" of "data.db", held whole in memory. The singleton is created at
// the first getInstance() (filled from the player manager of that moment, then the table is
// created when missing) and never destroyed. Writers use writeThrough (data/WriteThrough.h).
// Main thread only.
class PrivateScore : public vexelLib::DaoBase<ScoreData, int>, public TableSingleton<PrivateScore> {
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
    PrivateScore();
};

}  // namespace murex
