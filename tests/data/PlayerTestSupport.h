#pragma once

#include <string>
#include <vector>

#include "tests/data/DataTestSupport.h"

// Helpers of the tests of the player tables, settings and rules: a device whose starts
// also drop the player tables, the current selection and the rules' run-only state, and
// direct reads of a database file that do not go through the code under test.
namespace playertest {

// Drops every singleton and run-only value of the player layer (not the master tables or
// the managers: datatest::Device::start() does those).
void dropPlayerLayer();

// A datatest::Device whose start() is a new start of the whole data layer.
class PlayerDevice {
public:
    PlayerDevice() = default;
    ~PlayerDevice() { dropPlayerLayer(); }
    PlayerDevice(const PlayerDevice&) = delete;
    PlayerDevice& operator=(const PlayerDevice&) = delete;

    bool writeMaster(const std::string& sql) const { return files.writeMaster(sql); }
    bool writeSeed(const std::string& sql) const { return files.writeSeed(sql); }
    // Runs SQL on the player database file directly (for fixtures of stored rows).
    bool writePlayer(const std::string& sql) const { return datatest::runSql(sql, playerPath()); }
    std::string playerPath() const { return files.writable("data.db"); }
    void start() const {
        dropPlayerLayer();
        files.start();
    }

    datatest::Device files;
};

// The rows of a query on a database file, each row's cells joined by '|' (NULL as "").
std::vector<std::string> query(const std::string& path, const std::string& sql);
// The single cell of a query, or "<none>" when it yields no row.
std::string cell(const std::string& path, const std::string& sql);

// Statements of a log that begin with the prefix.
std::vector<std::string> statementsStartingWith(const datatest::StatementLog& log,
                                                const std::string& prefix);

}  // namespace playertest
