#pragma once

#include "data/DaoBase.h"
#include "data/records/MusicHashData.h"

namespace murex {

// The player table "music_hash" of "data.db", held whole in memory. The singleton is created at
// the first getInstance() (filled from the player manager of that moment, then the table is
// created when missing) and never destroyed. Writers use writeThrough (data/WriteThrough.h).
// Main thread only.
class PrivateMusicHash : public vexelLib::DaoBase<MusicHashData, int> {
public:
    static constexpr const char* TABLE_NAME = "music_hash";
    static constexpr const char* CREATE_STATEMENT =
        "CREATE TABLE IF NOT EXISTS music_hash("
        "id INTEGER PRIMARY KEY,"
        "music_hash TEXT,"
        "note_hash TEXT,"
        "preview_hash TEXT)";

    static PrivateMusicHash* getInstance();

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    PrivateMusicHash();
    static PrivateMusicHash* instance;
};

}  // namespace murex
