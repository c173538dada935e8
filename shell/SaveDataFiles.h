#pragma once

#include <string>

namespace murex {

// The player database's file as the save-data transfer moves it: the upload of "data.db"
// and the restore from the downloaded "data.db.tmp". All paths are in the writable
// directory. Main thread only, while no statement of the player database runs.
//
// Decisions:
// - A restored file is taken only when, opened read-only and hardened (PlayerSchema), it
//   passes SQLite's integrity check ("ok") and holds every player table ("score",
//   "course_score", "favorite_music", "kvs", "music_hash") and nothing but the game's own
//   schema: a trigger, view, index, CHECK rule, default or changed column is refused, as
//   is a link, a special file, an empty, truncated or foreign file; nothing changes then.
// - A taken file is never put in place itself: its rows are copied into "data.db.new",
//   made with the game's own CREATE statements in rollback-journal mode (so a file in
//   write-ahead-log mode is converted), and that file is renamed over "data.db".
// - The other device's download records come along only when this device holds each file
//   a "music_hash" row records (named by the master data) with the row's MD5; any other
//   row is dropped, so the file is fetched again when needed. The check runs during the
//   copy, on the main thread behind the restore's overlay: it reads only the audio files
//   the rows name, which a device holds a few hundred MB of at most (about a second).
// - Before a replace the old "data.db" is kept as "data.db.previous" (a second link to
//   the file, else a copy); it is removed once the player database has opened soundly (the
//   first read after the restore, on the way to song selection). A failed open keeps it,
//   and a second restore before that open keeps it too: it holds the player's own data,
//   not the first restore's.
// - A "-journal" or "-wal" beside "data.db" is settled before an upload or a replace: the
//   database is opened once so SQLite rolls the hot journal back or checks the log point
//   into the file, then it is left in rollback mode. So the upload sends the last whole
//   state, and no journal of the old file rolls into the restored one.
class SaveDataFiles {
public:
    static constexpr const char* DATA_FILE = "data.db";
    static constexpr const char* DOWNLOAD_FILE = "data.db.tmp";
    static constexpr const char* PREVIOUS_FILE = "data.db.previous";
    static constexpr const char* REBUILT_FILE = "data.db.new";
    // The name in the player's cloud storage, both ways.
    static constexpr const char* REMOTE_NAME = "data.db";

    static std::string dataPath();
    static std::string downloadPath();
    static std::string previousPath();
    static std::string rebuiltPath();

    // A regular file of its own (no link) that opens read-only, passes the integrity check
    // and holds the player tables as the game makes them.
    static bool isSoundPlayerDatabase(const std::string& path);

    // Closes the player database and settles a journal or log beside "data.db". False when
    // one is still there afterwards (then the file must not be sent or replaced).
    static bool settleDataFile();

    // Removes an earlier "data.db.tmp" and its journal or log, and a "data.db.new" left by
    // a restore cut off, so a download never meets a stale file.
    static void removeStaleDownload();

    // The restore's last step: checks "data.db.tmp", copies its rows into a new file of the
    // game's schema, keeps the old "data.db" as the previous copy and renames the new file
    // over it. The download is removed either way. False (and "data.db" untouched) when the
    // download is not a sound player database or a step fails.
    static bool replaceWithDownload();

    // After the player database has opened: removes the previous copy when the open was
    // sound. Does nothing without a previous copy.
    static void forgetPreviousWhenOpened();

private:
    static bool keepAsPrevious(const std::string& data);
};

}  // namespace murex
