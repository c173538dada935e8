/*
 * Checks the process-wide log through its static calls: write and print add lines, and take hands
 * them over and leaves the log empty. All tests share that one log, so the fixture clears it on
 * both sides of each test; the exact counts and positions expected here depend on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/SystemLog.h"

namespace engine {
namespace {

class SystemLogTest : public ::testing::Test {
protected:
    void SetUp() override { SystemLog::clear(); }
    void TearDown() override { SystemLog::clear(); }
    static std::vector<std::string> taken() {
        std::vector<std::string> lines;
        for (const SystemLog::Entry& e : SystemLog::take()) lines.push_back(e.toString());
        return lines;
    }
};

TEST_F(SystemLogTest, LinesKeepPriorityTagAndTextInOrder) {
    SystemLog::write(SystemLog::PRIORITY_DEBUG, "main", "launch");
    // The return value counts the formatted text alone: "3 of 4" is 6 characters, without priority
    // or tag.
    EXPECT_EQ(SystemLog::print(SystemLog::PRIORITY_ERROR, "game", "%d of %s", 3, "4"), 6);
    SystemLog::write(SystemLog::PRIORITY_INFO, "x", "two\nlines\tand \\ \x01");
    SystemLog::write(42, "odd", "");
    const std::vector<SystemLog::Entry> entries = SystemLog::take();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].priority, 3);
    EXPECT_EQ(entries[0].tag, "main");
    EXPECT_EQ(entries[0].text, "launch");
    EXPECT_EQ(entries[0].toString(), "D/main: launch");
    EXPECT_EQ(entries[1].toString(), "E/game: 3 of 4");
    EXPECT_EQ(entries[2].toString(), "I/x: two\\nlines\\tand \\\\ \\x01");
    EXPECT_EQ(entries[3].toString(), "?/odd: ");
    // Taken lines are gone.
    EXPECT_TRUE(SystemLog::take().empty());
}

TEST_F(SystemLogTest, AnUndrainedLogKeepsTheNewestLinesAndCountsTheRest) {
    for (size_t i = 0; i < SystemLog::CAPACITY + 5; ++i)
        SystemLog::write(SystemLog::PRIORITY_DEBUG, "t", std::to_string(i));
    // The loop writes "0" up to CAPACITY + 4, so the five oldest, "0" to "4", are pushed out and
    // "5" becomes the front.
    EXPECT_EQ(SystemLog::dropped(), 5u);
    const std::vector<SystemLog::Entry> entries = SystemLog::take();
    ASSERT_EQ(entries.size(), SystemLog::CAPACITY);
    EXPECT_EQ(entries.front().text, "5");
    EXPECT_EQ(SystemLog::dropped(), 0u);
}

// Named so that the thread sanitizer's run picks it up.
using SystemLogThreadedTest = SystemLogTest;

TEST_F(SystemLogThreadedTest, AnyThreadMayWrite) {
    std::thread other([] {
        for (int i = 0; i < 500; ++i) SystemLog::write(SystemLog::PRIORITY_WARN, "bg", "b");
    });
    for (int i = 0; i < 500; ++i) SystemLog::write(SystemLog::PRIORITY_WARN, "fg", "f");
    // Joined before taking, or lines of the other thread could still be on their way. The total of
    // 1000 also needs a CAPACITY of at least 1000.
    other.join();
    EXPECT_EQ(taken().size(), 1000u);
}

}  // namespace
}  // namespace engine
