// The player database's journal mode and its backup: every committed row reaches
// "data.backup", and a large file is never read into memory whole.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/SqliteFiles.h"

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_WATCH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_WATCH 1
#endif
#endif

#ifdef HEAP_WATCH
// The sanitizer runtime's allocator interface (its header is not always installed).
extern "C" {
size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                              void (*onFree)(const volatile void*));
}
#endif

using vexelLib::DataManager;

namespace {

using testsupport::cell;

// A process that commits in log mode and dies before any checkpoint: the commit lives in
// "-wal" only, as with a file that came from another device's log-mode writer.
void commitIntoTheLogAndDie(const std::string& path, const std::string& sql) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST(DataManagerBackupTest, AFileInLogModeIsConvertedAndItsBackupHoldsTheLogsCommits) {
    datatest::Device device;
    const std::string data = device.writable("data.db");
    ASSERT_TRUE(datatest::runSql(datatest::seedSql(), data));
    commitIntoTheLogAndDie(data,
                           "INSERT INTO score VALUES(1001,1000000,0,500,0,5,1);"
                           "INSERT OR REPLACE INTO kvs VALUES('coin',728);");
    ASSERT_TRUE(datatest::exists(data + "-wal"));
    ASSERT_EQ(datatest::readBytes(data)[18], 2);

    device.start();
    DataManager::getPrivateDataManager()->open();
    DataManager::getPrivateDataManager()->close();

    EXPECT_EQ(datatest::readBytes(data)[18], 1) << "back to the rollback journal";
    EXPECT_FALSE(datatest::exists(data + "-wal"));
    for (const std::string& file : {data, device.writable("data.backup")}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(cell(file, "SELECT score FROM score WHERE note_id = 1001"), "1000000");
        EXPECT_EQ(cell(file, "SELECT value FROM kvs WHERE id = 'coin'"), "728");
    }
    // Rolled back a page at a time: the backup too is a rollback-journal file.
    EXPECT_EQ(datatest::readBytes(device.writable("data.backup"))[18], 1);
}

#ifdef HEAP_WATCH
// The most heap in use at any allocation, from the sanitizer's own count (which sees every
// malloc and new, SQLite's included).
std::atomic<size_t> peakHeap{0};
std::atomic<bool> watching{false};

void onAllocation(const volatile void*, size_t) {
    if (!watching.load(std::memory_order_relaxed)) return;
    const size_t now = __sanitizer_get_current_allocated_bytes();
    size_t seen = peakHeap.load(std::memory_order_relaxed);
    while (now > seen && !peakHeap.compare_exchange_weak(seen, now)) {
    }
}
void onRelease(const volatile void*) {}
#endif

TEST(DataManagerBackupTest, TheBackupOfALargeFileIsNeverReadIntoMemoryWhole) {
#ifndef HEAP_WATCH
    GTEST_SKIP() << "needs the address sanitizer's heap count";
#else
    datatest::Device device;
    const std::string data = device.writable("data.db");
    // About 40 MB in the game's own tables.
    ASSERT_TRUE(datatest::runSql(
        datatest::seedSql() +
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO score SELECT 2000000 + i, i, 0, 0, randomblob(100000), 0, 0 FROM n;",
        data));
    // An older backup, so the start runs the check before it writes the new one.
    ASSERT_TRUE(datatest::runSql(datatest::seedSql(), device.writable("data.backup")));
    device.start();

    __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease);
    const size_t before = __sanitizer_get_current_allocated_bytes();
    peakHeap = before;
    watching = true;
    DataManager::getPrivateDataManager()->open();
    watching = false;
    const size_t growth = peakHeap - before;
    DataManager::getPrivateDataManager()->close();

    EXPECT_LT(growth, size_t{8} << 20) << "peak heap growth during the start's backup";
    EXPECT_EQ(cell(device.writable("data.backup"), "SELECT count(*) FROM score"), "400");
    EXPECT_EQ(cell(device.writable("data.backup"), "SELECT sum(length(rank)) FROM score"),
              "40000000");
#endif
}

TEST(DataManagerBackupTest, ASoundStartChecksTheFileOnceBeforeItsBackup) {
    datatest::Device device;
    const std::string data = device.writable("data.db");
    ASSERT_TRUE(datatest::runSql(datatest::seedSql(), data));
    ASSERT_TRUE(datatest::runSql(datatest::seedSql(), device.writable("data.backup")));
    ASSERT_TRUE(datatest::runSql("INSERT INTO score VALUES(1001,987654,0,500,0,5,1);", data));
    device.start();

    datatest::StatementLog log;
    DataManager::getPrivateDataManager()->open();
    DataManager::getPrivateDataManager()->close();

    const std::vector<std::string>& statements = log.statements();
    EXPECT_EQ(std::count(statements.begin(), statements.end(), "pragma integrity_check"), 1);
    EXPECT_EQ(cell(device.writable("data.backup"), "SELECT score FROM score WHERE note_id = 1001"),
              "987654");
}

}  // namespace
