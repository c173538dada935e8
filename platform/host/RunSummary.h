#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/files/Downloader.h"

namespace engine {

// What one run of game-host did, told to a person at its end: the screens entered with
// their virtual times, the lines the game reported (its system-log lines of priority info
// and above), what it saved (the rows written to the SQLite databases of the writable
// folder) and what it downloaded (the downloader's transfers). It knows nothing of the
// game: it sees only what the host sees. Owned by the host; main thread only.
//
// Decisions:
// - "Saved" compares every "*.db" file directly in the writable folder, read read-only,
//   before the launch and after the shutdown: a row is written when it is new or changed
//   (rows are matched by primary key, else by all their fields), removed when it is gone. Up to
//   ROWS_SHOWN written rows of a table are shown with their columns, the rest counted.
// - A transfer into a file "NAME.tmp" that is gone at the end while NAME exists is shown
//   as NAME: the game verified it and moved it into place.
// - A transfer is shown by the game's address and, when the downloader's address map sent
//   it elsewhere (game-host --asset-server), ", fetched from" the address really fetched.
class RunSummary {
public:
    static constexpr size_t ROWS_SHOWN = 4;

    // Before the launch: what the writable folder's databases hold.
    void begin(const std::string& writablePath);
    void sceneEntered(double virtualTime, const std::string& name);
    void reported(double virtualTime, const std::string& line);
    void transferEnded(const Downloader::TransferEnd& end);
    // After the shutdown: compares the databases again.
    void end();

    // The summary's lines, each starting "game-host: ".
    void print(std::ostream& out) const;

    // One row: its primary key's fields (the whole row when the table has none) and all
    // its fields, each as "column=value" text.
    struct Row {
        std::string key;
        std::string text;
    };
    // Rows of each table of a database; empty when the file is missing or not a database.
    using Tables = std::map<std::string, std::vector<Row>>;
    static Tables readDatabase(const std::string& path);

private:
    struct Timed {
        double time;
        std::string text;
    };
    struct Written {
        std::string database;
        std::string table;
        std::vector<std::string> rows;
        size_t removed = 0;
    };

    std::string _writablePath;
    std::map<std::string, Tables> _before;
    std::vector<Timed> _screens;
    std::vector<Timed> _reports;
    struct Transfer {
        Downloader::TransferEnd end;
        std::string fetchedFrom;  // where the downloader really went
    };
    std::vector<Transfer> _transfers;
    std::vector<Written> _written;
};

}  // namespace engine
