#pragma once

// The world of the song-selection tests: the demo pack as the shell sets it up (sheets,
// programs, audio kit, layout band; every frame asked for must be in the pack), its
// master database "master.db", and a player database seeded into a fresh writable folder.
// Every test starts from a new process's data state and ends without one.

#include <string>
#include <vector>

#include "tests/library/TempDir.h"
#include "tests/library/WidgetFixture.h"

namespace selecttest {

class SelectTest : public libtest::WidgetTest {
public:
    void SetUp() override;
    void TearDown() override;

    std::string playerPath() const { return writable.str() + "data.db"; }
    // The single cell of a query on the player database file, read directly, not through
    // the code under test ("<none>" when it yields no row).
    std::string cell(const std::string& sql) const;
    // Runs SQL on the player database file directly, after the game has seeded it: make the
    // rows before the tables that read them are first used.
    void writePlayer(const std::string& sql) const;
    // The demo master database with the SQL run on a copy of it, found first on the search
    // paths. Call before anything reads the master database.
    void useMasterWith(const std::string& sql);

    // The effects played since the last call, by name, in order; the log is cleared.
    static std::vector<std::string> sounds();

    libtest::TempDir writable;
    libtest::TempDir pack;
};

}  // namespace selecttest
