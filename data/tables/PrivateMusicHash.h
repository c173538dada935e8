#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/MusicHashData.h"

namespace murex {

// The player table "music_hash" of "data.db", held whole in memory. The singleton is created at
// the first getInstance() (filled from the player manager of that moment, then the table is
// created when missing) and never destroyed. Writers use writeThrough (data/WriteThrough.h).
// Main thread only.
class PrivateMusicHash : public vexelLib::DaoBase<MusicHashData, int>,
                         public TableSingleton<PrivateMusicHash> {
public:
    static constexpr const char* TABLE_NAME = "music_hash";
    static constexpr const char* CREATE_STATEMENT =
        "CREATE TABLE IF NOT EXISTS music_hash("
        "id INTEGER PRIMARY KEY,"
        "music_hash TEXT,"
        "note_hash TEXT,"
        "preview_hash TEXT)";

private:
    friend class TableSingleton<PrivateMusicHash>;
    PrivateMusicHash();
};

}  // namespace murex
