#pragma once

#include <string>
#include <vector>

#include "tests/data/DataTestSupport.h"
#include "tests/support/DataLayerReset.h"
#include "tests/support/SqliteFiles.h"

// Helpers of the tests of the player tables, settings and rules: a device whose starts
// also drop the player tables, the current selection and the rules' run-only state, and
// direct reads of a database file that do not go through the code under test.
namespace playertest {

// A datatest::Device whose start() is a new start of the whole data layer.
class PlayerDevice {
public:
    PlayerDevice() = default;
    ~PlayerDevice() { testsupport::dropPlayerLayer(); }
    PlayerDevice(const PlayerDevice&) = delete;
    PlayerDevice& operator=(const PlayerDevice&) = delete;

    bool writeMaster(const std::string& sql) const { return files.writeMaster(sql); }
    bool writeSeed(const std::string& sql) const { return files.writeSeed(sql); }
    // Runs SQL on the player database file directly (for fixtures of stored rows).
    bool writePlayer(const std::string& sql) const { return datatest::runSql(sql, playerPath()); }
    std::string playerPath() const { return files.writable("data.db"); }
    void start() const {
        testsupport::dropPlayerLayer();
        files.start();
    }

    datatest::Device files;
};

// Master tables of the rule fixtures, with the columns the rules read.
constexpr const char MUSIC_TABLE_SQL[] =
    "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, artist TEXT, level_1 INTEGER,"
    " level_2 INTEGER, level_3 INTEGER, level_4 INTEGER, level_5 INTEGER, note_id_1 INTEGER,"
    " note_id_2 INTEGER, note_id_3 INTEGER, note_id_4 INTEGER, note_id_5 INTEGER);";
constexpr const char COURSE_TABLE_SQL[] =
    "CREATE TABLE course(id INTEGER PRIMARY KEY, name TEXT, music1 INTEGER, music2 INTEGER,"
    " music3 INTEGER, music4 INTEGER, version INTEGER);";
constexpr const char UNLOCK_TABLE_SQL[] =
    "CREATE TABLE unlock(id INTEGER PRIMARY KEY, note_id INTEGER, music_range INTEGER,"
    " music_param1 TEXT, note_range INTEGER, note_param1 INTEGER, note_param2 INTEGER,"
    " status_type INTEGER, status_param1 INTEGER, count INTEGER, text TEXT, text_en TEXT,"
    " type INTEGER, invisible INTEGER, required_id INTEGER);";

using testsupport::query;
// The single cell of a query, or "<none>" when it yields no row.
std::string cell(const std::string& path, const std::string& sql);

// Statements of a log that begin with the prefix.
std::vector<std::string> statementsStartingWith(const datatest::StatementLog& log,
                                                const std::string& prefix);

}  // namespace playertest
