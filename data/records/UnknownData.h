#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// One condition of the master table "unknown" that opens a hidden song.
class UnknownData : public vexelLib::BaseData {
public:
    UnknownData() = default;
    explicit UnknownData(const vexelLib::DataRow& row);
    std::string getPrimaryKey() const override;

    int id = 0;
    int music_id = 0;
    int condition_type = 0;
    std::string param1;  // a number or ids separated by ';', as text
};

}  // namespace murex
