#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// The content hashes of the files downloaded for one id (a song, or a chart with files of
// its own): one row of "music_hash". A value.
class MusicHashData : public vexelLib::BaseData {
public:
    MusicHashData() = default;
    explicit MusicHashData(const vexelLib::DataRow& row);

    // id in decimal.
    std::string getPrimaryKey() const override;
    int getPrimaryKeyValue() const { return id; }
    // (id,'music_hash','note_hash','preview_hash'): texts as SQL literals, quotes doubled.
    std::string toString() const override;

    int id = 0;
    std::string music_hash;
    std::string note_hash;  // carried through unchanged; the game sets none
    std::string preview_hash;
};

}  // namespace murex
