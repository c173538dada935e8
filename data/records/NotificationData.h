#pragma once

#include <string>

#include "data/BaseData.h"

namespace murex {

// One notice of the master table "notification"; a larger id is a newer notice. Title
// and body are read in the language chosen when the record is built.
class NotificationData : public vexelLib::BaseData {
public:
    NotificationData() = default;
    explicit NotificationData(const vexelLib::DataRow& row);
    std::string getPrimaryKey() const override;

    int id = 0;
    std::string title;
    std::string body;
    std::string date;
};

}  // namespace murex
