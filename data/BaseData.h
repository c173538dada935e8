#pragma once

#include <string>

#include "data/DataManager.h"

namespace vexelLib {

// Base of every record: a value built from one row. Records are held by value in
// vectors of their own type and copied freely; nothing deletes one through this base.
class BaseData {
public:
    // The primary key as text; "" for the base.
    virtual std::string getPrimaryKey() const { return ""; }
    // The SQL value tuple "(v1,v2,...)" of a player record; "" for the base.
    virtual std::string toString() const { return ""; }

protected:
    BaseData() = default;
    BaseData(const BaseData&) = default;
    BaseData& operator=(const BaseData&) = default;
    virtual ~BaseData() = default;

    // Row reading shared by the record types: a missing column reads as "", numbers
    // leniently (0 for no number), a flag is a number other than 0.
    static bool _hasColumn(const DataRow& row, const std::string& column);
    static std::string _text(const DataRow& row, const std::string& column);
    static int _int(const DataRow& row, const std::string& column);
    static bool _flag(const DataRow& row, const std::string& column);
    // Texts the master tables hold in both languages: a record asks _readsEnglish() once,
    // before its first such field (UserData::isEnglish), and reads every one of them in that
    // language: the column + "_en" for English, else the column itself.
    static bool _readsEnglish();
    static std::string _localizedText(const DataRow& row, const std::string& column, bool english);
};

}  // namespace vexelLib
