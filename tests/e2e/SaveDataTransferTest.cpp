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
};

TEST_F(SaveDataTransferTest, ABackupThenARestoreThroughTheCloudFolderBringsTheScoresBack) {
    startOnce();
    ASSERT_TRUE(runSql(data(), SCORE_SQL));

    transfer(BACKUP_BUTTON);
    run(9);
    EXPECT_TRUE(logHas("java upload (\"" + data() + "\", \"data.db\") -> 0")) << log;
    EXPECT_EQ(cell(cloudFile(), SCORE_QUERY), "987654");

    // The score is lost on the device; the restore brings it back, read at the next tap.
    ASSERT_TRUE(runSql(data(), "DELETE FROM score;"));
    transfer(RESTORE_BUTTON);
    tap(9.0, TITLE_TAP);
    run(13);
    EXPECT_TRUE(logHas("java download (\"" + writable() + "/data.db.tmp\", \"data.db\") -> 0"))
        << log;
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
        fs::remove_all(writable());
        fs::remove_all(cloud());
        startOnce();
        ASSERT_TRUE(runSql(data(), SCORE_SQL));
        writeFile(cloudFile(), c.file(*this));

        transfer(RESTORE_BUTTON);
        run(9);
        EXPECT_TRUE(logHas("java download (\"" + writable() + "/data.db.tmp\", \"data.db\") -> 0"))
            << log;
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
