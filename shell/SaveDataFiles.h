#pragma once

#include <string>

namespace murex {

// The player database's file as the save-data transfer moves it: the upload of "data.db"
// and the restore from the downloaded "data.db.tmp". All paths are in the writable
// directory. Main thread only, while no statement of the player database runs.
//
// Decisions:
// - A restored file replaces "data.db" only when, opened read-only, it passes SQLite's
//   integrity check ("ok") and holds every player table ("score", "course_score",
//   "favorite_music", "kvs", "music_hash") with the columns and primary key the game's own
//   statements make. A link, a special file, an empty, truncated or foreign file is
//   refused and nothing changes.
// - Before a replace the old "data.db" is kept as "data.db.previous"; the copy is removed
//   once the player database has opened soundly (the first read after the restore, on the
//   way to song selection). A failed open keeps it.
// - A "-journal" or "-wal" beside "data.db" is settled before an upload or a replace: the
//   database is opened once so SQLite rolls the hot journal back or checks the log point
//   into the file, then it is left in rollback mode. So the upload sends the last whole
//   state, and no journal of the old file rolls into the restored one.
class SaveDataFiles {
public:
    static constexpr const char* DATA_FILE = "data.db";
    static constexpr const char* DOWNLOAD_FILE = "data.db.tmp";
    static constexpr const char* PREVIOUS_FILE = "data.db.previous";
    // The name in the player's cloud storage, both ways.
    static constexpr const char* REMOTE_NAME = "data.db";

    static std::string dataPath();
    static std::string downloadPath();
    static std::string previousPath();

    // A regular file of its own (no link) that opens read-only, passes the integrity check
    // and holds the player tables as the game makes them.
    static bool isSoundPlayerDatabase(const std::string& path);

    // Closes the player database and settles a journal or log beside "data.db". False when
    // one is still there afterwards (then the file must not be sent or replaced).
    static bool settleDataFile();

    // Removes an earlier "data.db.tmp" and its journal or log, so a download never meets a
    // stale file.
    static void removeStaleDownload();

    // The restore's last step: checks "data.db.tmp", keeps the old "data.db" as the previous
    // copy and renames the download over it. False (and "data.db" untouched, the download
    // removed) when the download is not a sound player database or a step fails.
    static bool replaceWithDownload();

    // After the player database has opened: removes the previous copy when the open was
    // sound. Does nothing without a previous copy.
    static void forgetPreviousWhenOpened();
};

}  // namespace murex
