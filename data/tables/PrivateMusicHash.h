#pragma once

#include "data/PlayerTable.h"
#include "data/records/MusicHashData.h"

namespace murex {

// "music_hash": the content hashes of the audio and preview downloaded for each song, or
// chart with files of its own (see PlayerTable).
class PrivateMusicHash : public PlayerTable<PrivateMusicHash, MusicHashData> {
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
    PrivateMusicHash() : PlayerTable(TABLE_NAME, "id", CREATE_STATEMENT) {}
};

}  // namespace murex
