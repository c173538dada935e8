#include "tests/e2e/E2ETestSupport.h"

namespace e2e {
namespace {

// The title's data-transfer road: the transfer popup, then backup or restore, YES, the
// host's answers, the closing message.
class SaveDataTransferTest : public GameRun {
public:
    // Taps for one transfer from the title; the message closes at `closeAt`.
    void transfer(Point direction, double closeAt = 8.0) {
        tap(TITLE_AT, TRANSFER_BUTTON);
        tap(TITLE_AT + 0.8, direction);
        tap(TITLE_AT + 2.1, YES_BUTTON);
        tap(closeAt, MESSAGE);
    }
    std::string cloudFile() const { return cloud() + "/data.db"; }

    // The device's own file, changed by the SQL, put in the cloud.
    void cloudFrom(const std::string& sql) {
        fs::create_directories(cloud());
        fs::copy_file(data(), cloudFile(), fs::copy_options::overwrite_existing);
        ASSERT_TRUE(runSql(cloudFile(), sql)) << sql;
    }
    // A fresh device whose own file holds the score 987654.
    void freshDevice() {
        fs::remove_all(writable());
        fs::remove_all(cloud());
        startOnce();
        ASSERT_TRUE(runSql(data(), SCORE_SQL));
    }
    // A restore from the title, then the title's tap that opens the restored file.
    void restoreAndOpen() {
        transfer(RESTORE_BUTTON);
        tap(9.0, TITLE_TAP);
        run(13);
    }
    // The host fetched the cloud file into "data.db.tmp".
    bool downloaded() const {
        return logHas("java download (\"" + writable() + "/data.db.tmp\", \"data.db\") -> 0");
    }
    size_t schemaEntries(const std::string& path, const std::string& type) const {
        return std::stoul(
            cell(path, "SELECT count(*) FROM sqlite_master WHERE type = '" + type + "'"));
    }
};

// The cloud's score, to tell a restored file from the device's own.
constexpr const char* CLOUD_SCORE_SQL = "UPDATE score SET score = 123 WHERE note_id = 1001;";

// Sets the cell count of the text key's index page to 0: every row still reads through
// the table, but the index no longer holds them, which only the integrity check sees.
void emptyTheKeyIndex(const std::string& path) {
    const long page = std::stol(cell(path, "PRAGMA page_size"));
    const long root = std::stol(
        cell(path, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kvs_1'"));
    std::string bytes = readFile(path);
    const size_t header = static_cast<size_t>((root - 1) * page);
    ASSERT_LT(header + 5, bytes.size());
    bytes[header + 3] = 0;
    bytes[header + 4] = 0;
    writeFile(path, bytes);
}

TEST_F(SaveDataTransferTest, ACloudFileWithASchemaOfItsOwnOrADamagedPageIsRefused) {
    struct Case {
        const char* name;
        std::string sql;
    };
    const Case cases[] = {
        {"a trigger that deletes every score",
         "CREATE TRIGGER wipe AFTER INSERT ON kvs BEGIN DELETE FROM score; END;"},
        {"a trigger that ignores writes",
         "CREATE TRIGGER swallow BEFORE INSERT ON score BEGIN SELECT RAISE(IGNORE); END;"},
        {"a CHECK rule",
         "ALTER TABLE score RENAME TO kept; CREATE TABLE score(note_id INTEGER PRIMARY KEY,"
         "score INTEGER CHECK(score < 0),miss_count INTEGER,max_combo INTEGER,rank INTEGER,"
         "state INTEGER,unlocked INTEGER); DROP TABLE kept;"},
        {"a recursive trigger",
         "CREATE TRIGGER again AFTER INSERT ON kvs BEGIN "
         "INSERT OR REPLACE INTO kvs VALUES('loop', 1); END;"},
        {"a view", "CREATE VIEW best AS SELECT max(score) FROM score;"},
        {"an index", "CREATE INDEX by_score ON score(score);"},
        {"a default",
         "ALTER TABLE favorite_music RENAME TO kept; CREATE TABLE favorite_music("
         "id INTEGER PRIMARY KEY,is_favorite INTEGER DEFAULT 1); DROP TABLE kept;"},
        {"a damaged page", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(freshDevice());
        cloudFrom(std::string(CLOUD_SCORE_SQL) + "INSERT OR REPLACE INTO kvs VALUES('coin', 5);" +
                  c.sql);
        if (c.sql.empty()) emptyTheKeyIndex(cloudFile());

        restoreAndOpen();
        EXPECT_TRUE(downloaded()) << log;
        // Refused: the device's own file, with nothing of the cloud's schema, reaches song
        // selection, and its own score is what the backup keeps.
        EXPECT_EQ(screens(), TO_SELECTION) << log;
        EXPECT_EQ(cell(data(), SCORE_QUERY), "987654");
        EXPECT_EQ(schemaEntries(data(), "trigger") + schemaEntries(data(), "view"), 0u);
        EXPECT_EQ(cell(writable() + "/data.backup", SCORE_QUERY), "987654");
        EXPECT_FALSE(fs::exists(writable() + "/data.db.tmp"));
        EXPECT_FALSE(fs::exists(writable() + "/data.db.new"));
        EXPECT_FALSE(fs::exists(writable() + "/data.db.previous"));
    }
}

TEST_F(SaveDataTransferTest, ACloudFileInLogModeIsBroughtInWithTheRollbackJournal) {
    freshDevice();
    cloudFrom(std::string(CLOUD_SCORE_SQL) + "PRAGMA journal_mode=WAL;");
    ASSERT_EQ(readFile(cloudFile())[18], 2) << "the cloud file is in log mode";

    restoreAndOpen();
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    EXPECT_EQ(cell(data(), SCORE_QUERY), "123");
    EXPECT_EQ(readFile(data())[18], 1) << "data.db uses the rollback journal";
    EXPECT_EQ(cell(data(), "PRAGMA journal_mode"), "delete");
    EXPECT_FALSE(fs::exists(data() + "-wal"));
    EXPECT_EQ(cell(writable() + "/data.backup", SCORE_QUERY), "123");
}

TEST_F(SaveDataTransferTest, ALargeCloudFileIsRestoredAndBackedUpWhole) {
    freshDevice();
    // About 30 MB in 300 rows of the game's own tables.
    cloudFrom(std::string(CLOUD_SCORE_SQL) +
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
              "INSERT INTO score SELECT 2000000 + i, i, 0, 0, randomblob(100000), 0, 0 FROM n;");
    ASSERT_GT(fs::file_size(cloudFile()), 30'000'000u);

    restoreAndOpen();
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    for (const std::string& file : {data(), writable() + "/data.backup"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(cell(file, "SELECT count(*) FROM score"), "301");
        EXPECT_EQ(cell(file, "SELECT sum(length(rank)) FROM score WHERE note_id > 2000000"),
                  "30000000");
        EXPECT_EQ(cell(file, SCORE_QUERY), "123");
    }
}

TEST_F(SaveDataTransferTest, ASecondRestoreBeforeTheFirstOpensKeepsThePlayersOwnFileAsPrevious) {
    freshDevice();
    cloudFrom(CLOUD_SCORE_SQL);
    transfer(RESTORE_BUTTON);
    run(9);
    ASSERT_EQ(cell(data(), SCORE_QUERY), "123");

    // The first restore has not opened yet: the kept file is still the player's own.
    cloudFrom("UPDATE score SET score = 456 WHERE note_id = 1001;");
    transfer(RESTORE_BUTTON);
    run(9);
    EXPECT_EQ(cell(data(), SCORE_QUERY), "456");
    EXPECT_EQ(cell(writable() + "/data.db.previous", SCORE_QUERY), "987654");

    tap(TITLE_AT, TITLE_TAP);
    run(8);
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    EXPECT_FALSE(fs::exists(writable() + "/data.db.previous"));
}

TEST_F(SaveDataTransferTest, TheOtherDevicesDownloadRecordsStayOnlyForFilesThisDeviceHolds) {
    freshDevice();
    fs::create_directories(writable() + "/Downloads/Preview");
    writeFile(writable() + "/Downloads/first_light.ogg", "audio of this device");
    writeFile(writable() + "/Downloads/Preview/preview_1000.ogg", "preview of this device");
    writeFile(writable() + "/Downloads/glass_garden.ogg", "an older audio file");
    const std::string audio =
        engine::AssetsManager::md5OfFile(writable() + "/Downloads/first_light.ogg");
    const std::string preview =
        engine::AssetsManager::md5OfFile(writable() + "/Downloads/Preview/preview_1000.ogg");
    ASSERT_FALSE(audio.empty());
    cloudFrom("INSERT INTO music_hash VALUES(1000, '" + audio + "', '', '" + preview +
              "');"
              // This device's file differs from the other device's.
              "INSERT INTO music_hash VALUES(1010, '00112233445566778899aabbccddeeff', '', '');"
              // No file here.
              "INSERT INTO music_hash VALUES(1020, '" +
              audio +
              "', '', '');"
              // The preview differs, the audio is right: the row goes whole.
              "INSERT INTO music_hash VALUES(1001, '" +
              audio +
              "', '', 'ffff');"
              // Records nothing.
              "INSERT INTO music_hash VALUES(1030, '', 'n', '');");

    transfer(RESTORE_BUTTON);
    run(9);
    EXPECT_EQ(cell(data(), "SELECT group_concat(id) FROM (SELECT id FROM music_hash ORDER BY id)"),
              "1000,1030");
    EXPECT_EQ(
        cell(data(), "SELECT music_hash || '/' || preview_hash FROM music_hash WHERE id = 1000"),
        audio + "/" + preview);
}

TEST_F(SaveDataTransferTest, ABackupThenARestoreThroughTheCloudFolderBringsTheScoresBack) {
    startOnce();
    ASSERT_TRUE(runSql(data(), SCORE_SQL));

    transfer(BACKUP_BUTTON);
    run(9);
    EXPECT_TRUE(logHas("java upload (\"" + data() + "\", \"data.db\") -> 0")) << log;
    EXPECT_EQ(cell(cloudFile(), SCORE_QUERY), "987654");

    // The score is lost on the device; the restore brings it back, read at the next tap.
    ASSERT_TRUE(runSql(data(), "DELETE FROM score;"));
    restoreAndOpen();
    EXPECT_TRUE(downloaded()) << log;
    EXPECT_EQ(screens(), TO_SELECTION) << log;
    EXPECT_EQ(cell(data(), SCORE_QUERY), "987654");
    EXPECT_FALSE(fs::exists(writable() + "/data.db.tmp"));
    // The previous file was kept until the restored one opened, then dropped.
    EXPECT_FALSE(fs::exists(writable() + "/data.db.previous"));
    EXPECT_EQ(cell(writable() + "/data.backup", SCORE_QUERY), "987654");
}

TEST_F(SaveDataTransferTest, AWriteCutOffHalfWayIsRolledBackBeforeTheUpload) {
    startOnce();
    ASSERT_TRUE(runSql(data(), SCORE_SQL));
    ASSERT_TRUE(leaveHotJournal(data()));

    transfer(BACKUP_BUTTON);
    run(9);
    EXPECT_TRUE(logHas("java upload (\"" + data() + "\", \"data.db\") -> 0")) << log;
    EXPECT_FALSE(fs::exists(data() + "-journal"));
    // The cloud holds the last whole state: the score, none of the cut-off rows.
    EXPECT_EQ(cell(cloudFile(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(cell(cloudFile(), SCORE_QUERY), "987654");
    EXPECT_EQ(cell(cloudFile(), "SELECT count(*) FROM score"), "1");
}

TEST_F(SaveDataTransferTest, AJournalOfTheOldFileNeverRollsIntoTheRestoredOne) {
    startOnce();
    ASSERT_TRUE(runSql(data(), SCORE_SQL));
    fs::create_directories(cloud());
    fs::copy_file(data(), cloudFile());
    ASSERT_TRUE(runSql(data(), "DELETE FROM score;"));
    ASSERT_TRUE(leaveHotJournal(data()));

    transfer(RESTORE_BUTTON);
    run(9);
    EXPECT_FALSE(fs::exists(data() + "-journal"));
    EXPECT_EQ(cell(data(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(cell(data(), SCORE_QUERY), "987654");
    EXPECT_EQ(cell(data(), "SELECT count(*) FROM score"), "1");
    // The old file, settled, is kept until the restored one has opened.
    EXPECT_EQ(cell(writable() + "/data.db.previous", "SELECT count(*) FROM score"), "0");
}

TEST_F(SaveDataTransferTest, ABackupWithoutSaveDataSendsNothing) {
    transfer(BACKUP_BUTTON);
    run(9);
    EXPECT_FALSE(logHas("java upload")) << log;
    EXPECT_FALSE(fs::exists(cloudFile()));
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(SaveDataTransferTest, ZeroByteTruncatedAndForeignCloudFilesAreRefusedAndTheScoresStay) {
    struct Case {
        const char* name;
        std::function<std::string(GameRun&)> file;
    };
    const Case cases[] = {
        {"zero bytes", [](GameRun&) { return std::string(); }},
        {"truncated",
         [](GameRun& t) {
             const std::string whole = readFile(t.data());
             return whole.substr(0, whole.size() / 2);
         }},
        {"foreign", [](GameRun& t) { return readFile(t.packMaster()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(freshDevice());
        writeFile(cloudFile(), c.file(*this));

        transfer(RESTORE_BUTTON);
        run(9);
        EXPECT_TRUE(downloaded()) << log;
        EXPECT_FALSE(fs::exists(writable() + "/data.db.tmp"));
        EXPECT_FALSE(fs::exists(writable() + "/data.db.previous"));

        // The next start reads the player's own scores.
        startOnce();
        EXPECT_EQ(screens(), TO_SELECTION);
        EXPECT_EQ(cell(data(), SCORE_QUERY), "987654");
        EXPECT_EQ(cell(writable() + "/data.backup", SCORE_QUERY), "987654");
    }
}

TEST_F(SaveDataTransferTest, AHostThatNeverAnswersReleasesTheTitleAfterAMinute) {
    for (const char* option : {"--sign-in", "--upload"}) {
        SCOPED_TRACE(option);
        fs::remove_all(writable());
        startOnce();
        // Nothing answers: after 60 s the failure message shows and every guard is gone,
        // so the message closes and the title starts the game.
        transfer(BACKUP_BUTTON, 68.0);
        tap(69.0, TITLE_TAP);
        run(73, {option, "never"});
        EXPECT_TRUE(logHas("no answer")) << log;
        EXPECT_EQ(screens(), TO_SELECTION) << log;
    }
}

TEST_F(SaveDataTransferTest, AFailedUploadShowsTheHostsCodeAndLeavesTheTitleUsable) {
    startOnce();
    transfer(BACKUP_BUTTON);
    tap(9.0, TITLE_TAP);
    run(13, {"--upload", "fail:7"});
    EXPECT_EQ(screens(), TO_SELECTION) << log;
}

}  // namespace
}  // namespace e2e
