#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// The favourite mark of one song: one row of "favorite_music". A value.
class FavoriteMusicData : public vexelLib::BaseData {
public:
    FavoriteMusicData() = default;
    explicit FavoriteMusicData(const vexelLib::DataRow& row);

    // id in decimal.
    std::string getPrimaryKey() const override;
    int getPrimaryKeyValue() const { return id; }
    // (id,'1') or (id,'0'): the mark is written as a text literal.
    std::string toString() const override;

    int id = 0;
    bool is_favorite = false;
};

}  // namespace murex
