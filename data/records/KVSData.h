#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// One player setting: one row of "kvs". A value; the default record has the empty key.
class KVSData : public vexelLib::BaseData {
public:
    KVSData() = default;
    explicit KVSData(const vexelLib::DataRow& row);

    // The key itself.
    std::string getPrimaryKey() const override;
    // ('id','value'): both as SQL text literals, inner quotes doubled.
    std::string toString() const override;

    std::string id;
    int value = 0;
};

}  // namespace murex
