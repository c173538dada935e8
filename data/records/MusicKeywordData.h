#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// One row of the in-memory keyword table "cache.music_keyword": a song id.
class MusicKeywordData : public vexelLib::BaseData {
public:
    MusicKeywordData() = default;
    explicit MusicKeywordData(const vexelLib::DataRow& row);
    std::string getPrimaryKey() const override;

    int id = 0;
};

}  // namespace murex
