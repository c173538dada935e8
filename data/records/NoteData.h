#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// One chart of the master table "note": its id and the chart as JSON text.
class NoteData : public vexelLib::BaseData {
public:
    NoteData() = default;
    explicit NoteData(const vexelLib::DataRow& row);
    std::string getPrimaryKey() const override;
    int getPrimaryKeyValue() const { return id; }

    int id = 0;
    std::string data;
};

}  // namespace murex
