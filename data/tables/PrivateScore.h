#pragma once

#include "data/DaoBase.h"
#include "data/records/ScoreData.h"

namespace murex {

// The player table "score" of "data.db", held whole in memory. The singleton is created at
// the first getInstance() (filled from the player manager of that moment, then the table is
// created when missing) and never destroyed. Writers use writeThrough (data/WriteThrough.h).
// Main thread only.
class PrivateScore : public vexelLib::DaoBase<ScoreData, int> {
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

    static PrivateScore* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    PrivateScore();
    static PrivateScore* instance;
};

}  // namespace murex
