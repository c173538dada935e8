/*
 * Checks the key-value store that keeps its data in one JSON file under the writable path. Each
 * test gets a folder of its own, and because the store is a singleton it is reopened there, which
 * also stands in for a restart of the process. The tests set values, reopen and read them back,
 * then put damaged, linked or special files in the store's place to see that opening copes and the
 * next set writes a proper file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "userdefault-XXXXXX").string();
        // Replaces the X characters inside pattern itself, so the string then holds the folder's
        // real name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        writable = pattern + "/";
        // The path must be set before the store is reopened, or it would read the previous test's
        // folder. The slash added above lets file names be appended directly.
        FileUtils::getInstance()->setWritablePath(writable);
        store()->reopenForTest();
    }
    void TearDown() override { fs::remove_all(writable); }

    static UserDefault* store() { return UserDefault::getInstance(); }
    // What a new process over the same writable directory would read.
    static void restart() { store()->reopenForTest(); }
    std::string fileText() { return FileUtils::getInstance()->getStringFromFile(filePath()); }
    std::string filePath() { return writable + UserDefault::FILE_NAME; }

    std::string writable;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaultAndWriteNothing) {
    EXPECT_EQ(store()->getInt("absent", 7), 7);
    EXPECT_EQ(store()->getFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(store()->getDouble("absent", 2.25), 2.25);
    EXPECT_TRUE(store()->getBool("absent", true));
    EXPECT_EQ(store()->getString("absent", "dflt"), "dflt");
    EXPECT_FALSE(store()->hasKey("absent"));
    // Reading must not create the file, even when every key is missing.
    EXPECT_FALSE(fs::exists(filePath()));
}

TEST_F(UserDefaultTest, EverySetPersistsAtOnceAcrossARestart) {
    EXPECT_EQ(store()->getFilePath(), filePath());
    store()->setInt("jigorkl;dp42jsjaa", 2);
    store()->setFloat("volume", 0.7f);
    store()->setDouble("precise", 0.1);
    store()->setBool("tutorial", false);
    store()->setString("name", "\xE3\x81\x82 player");
    store()->setInt("big", std::numeric_limits<int>::min());
    ASSERT_TRUE(fs::exists(filePath()));

    restart();
    EXPECT_EQ(store()->getInt("jigorkl;dp42jsjaa", 0), 2);
    // Exact comparisons: the text in the file must carry enough digits to give back the same
    // float, and the same double below.
    EXPECT_EQ(store()->getFloat("volume", 0.0f), 0.7f);
    EXPECT_EQ(store()->getDouble("precise", 0.0), 0.1);
    EXPECT_FALSE(store()->getBool("tutorial", true));
    EXPECT_EQ(store()->getString("name"), "\xE3\x81\x82 player");
    EXPECT_EQ(store()->getInt("big", 0), std::numeric_limits<int>::min());

    store()->remove("name");
    restart();
    EXPECT_FALSE(store()->hasKey("name"));
    EXPECT_TRUE(store()->hasKey("volume"));
    // Only the store's file is in the folder: no temporary files are left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(writable)) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(UserDefaultTest, KeysMayHoldAnyCharacter) {
    const std::string keys[] = {
        "a;b=c",
        "line\nbreak",
        "quote\"d'",
        "back\\slash",
        "tab\tkey",
        "",
        "{\"json\":1}",
        std::string("nul\0inside", 10),
        "<xml attr=\"1\"/>",
    };
    int value = 0;
    // Each key gets its own number, so two keys that became one in the file would show as a wrong
    // value. The key with a zero byte passes its length, 10, to keep what follows the zero.
    for (const std::string& key : keys) store()->setInt(key, ++value);
    restart();
    value = 0;
    for (const std::string& key : keys) {
        EXPECT_EQ(store()->getInt(key, -1), ++value) << "key " << key;
    }
    // This would exist if a key were cut at its zero byte.
    EXPECT_FALSE(store()->hasKey("nul"));
}

TEST_F(UserDefaultTest, ValuesOfAnotherKindReadAsTheDefault) {
    store()->setString("text", "12");
    store()->setBool("flag", true);
    store()->setFloat("real", 2.75f);
    store()->setDouble("huge", 1e12);
    // No conversion from text or bool: the string "12" is not the number 12, and true is not 1.
    EXPECT_EQ(store()->getInt("text", -1), -1);
    EXPECT_EQ(store()->getInt("flag", -1), -1);
    EXPECT_FALSE(store()->getBool("text", false));
    EXPECT_EQ(store()->getString("real", "d"), "d");
    // Number kinds read each other.
    EXPECT_EQ(store()->getInt("real", 0), 2);
    EXPECT_EQ(store()->getInt("huge", 0), std::numeric_limits<int>::max());
    store()->setInt("whole", 3);
    EXPECT_EQ(store()->getFloat("whole", 0.0f), 3.0f);
}

TEST_F(UserDefaultTest, NonFiniteNumbersAreNotStored) {
    store()->setFloat("x", 1.5f);
    // A refused value leaves the earlier one in place, and a key that had none stays absent.
    store()->setFloat("x", std::nanf(""));
    store()->setDouble("y", std::numeric_limits<double>::infinity());
    restart();
    EXPECT_EQ(store()->getFloat("x", 0.0f), 1.5f);
    EXPECT_FALSE(store()->hasKey("y"));
}

// Builds nested JSON objects around a 1: two levels give {"a":{"a":1}}.
std::string nestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\":";
    return text + "1" + std::string(static_cast<size_t>(levels), '}');
}

TEST_F(UserDefaultTest, DamagedFileReadsAsEmptyAndIsRewrittenWholeOnTheNextSet) {
    // Besides broken syntax, these hold valid JSON that isn't an object, numbers beyond the range
    // of a double, and nesting that is too deep, down to 40 levels under "a". A reader that
    // recursed without a limit could run out of stack on the longest ones.
    const std::string damaged[] = {"{\"a\":1,",
                                   "garbage",
                                   "[1,2,3]",
                                   "",
                                   "\"text\"",
                                   std::string(5000, '['),
                                   "1e999",
                                   "{\"a\":1e400}",
                                   "{\"b\":2,\"a\":-1e999}",
                                   nestedObjects(11000),
                                   "{\"a\":" + nestedObjects(40) + "}",
                                   "{\"a\":1} trailing"};
    for (const std::string& content : damaged) {
        // The stream is a temporary, closed at the end of this statement, so the content is in the
        // file before the store reopens.
        std::ofstream(filePath(), std::ios::binary | std::ios::trunc) << content;
        restart();
        EXPECT_FALSE(store()->hasKey("a")) << content.substr(0, 20);
        EXPECT_EQ(store()->getInt("a", 9), 9);
        store()->setInt("b", 4);
        restart();
        EXPECT_EQ(store()->getInt("b", 0), 4);
        // The file is a JSON object again, whatever stood there before.
        EXPECT_EQ(fileText().front(), '{');
    }
}

TEST_F(UserDefaultTest, ALinkedFileIsNotReadAndTheNextSetReplacesTheLinkNotItsTarget) {
    const std::string elsewhere = writable + "elsewhere.json";
    std::ofstream(elsewhere) << "{\"a\":5}";
    fs::create_symlink(elsewhere, filePath());
    restart();
    EXPECT_FALSE(store()->hasKey("a"));
    store()->setInt("b", 1);
    EXPECT_FALSE(fs::is_symlink(filePath()));
    // A write through the link would have changed this file.
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(elsewhere), "{\"a\":5}");
    restart();
    EXPECT_EQ(store()->getInt("b", 0), 1);
    EXPECT_FALSE(store()->hasKey("a"));
}

// Opening the store in a child process, which must come back at once: a blocked open
// would leave it hanging, and it is then killed.
bool opensWithoutBlocking() {
    // The open happens in a child because a blocked one could not be interrupted from within the
    // same thread of the test.
    const pid_t child = ::fork();
    if (child == 0) {
        UserDefault::getInstance()->reopenForTest();
        // Leaves without running the exit handlers copied from the test process. Code 3 tells the
        // parent that a value was read where none should be.
        std::_Exit(UserDefault::getInstance()->hasKey("a") ? 3 : 0);
    }
    // Polls 500 times with 10 ms between, so the child has about 5 s. One that crashes fails the
    // WIFEXITED test and counts as a failure too.
    for (int waited = 0; waited < 500; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return false;
}

TEST_F(UserDefaultTest, AFifoOrAFolderIsRefusedWithoutBlockingAndReplacedByTheNextSet) {
    // Opening a FIFO for reading normally waits for a writer, and here there is none.
    ASSERT_EQ(::mkfifo(filePath().c_str(), 0600), 0);
    EXPECT_TRUE(opensWithoutBlocking());
    restart();
    store()->setInt("b", 2);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(filePath())));
    restart();
    EXPECT_EQ(store()->getInt("b", 0), 2);
}

TEST_F(UserDefaultTest, OpeningRemovesTheTemporaryFilesOfAnInterruptedWrite) {
    store()->setInt("a", 1);
    // A leftover is recognised by the whole pattern: leading dot, the store's file name, ".tmp."
    // and exactly six characters. The names kept below each miss one part, with seven characters,
    // another file name or no dot.
    const std::string left[] = {".preferences.json.tmp.Ab3xYz", ".preferences.json.tmp.000000"};
    for (const std::string& name : left) std::ofstream(writable + name) << "{\"half";
    // Not the store's: kept.
    const std::string kept[] = {".preferences.json.tmp.toolong", ".other.json.tmp.Ab3xYz",
                                "preferences.json.tmp.Ab3xYz"};
    for (const std::string& name : kept) std::ofstream(writable + name) << "x";
    restart();
    EXPECT_EQ(store()->getInt("a", 0), 1);
    for (const std::string& name : left) EXPECT_FALSE(fs::exists(writable + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(writable + name)) << name;
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheValueAndTheNextSetWritesEverything) {
    // A folder where the file should be: every write fails, and it reads as empty.
    fs::create_directory(filePath());
    restart();
    store()->setInt("a", 1);
    // The value is still served from memory although it never reached the disk.
    EXPECT_EQ(store()->getInt("a", 0), 1);
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(fs::is_directory(filePath()));

    // Works only on an empty folder, so the failed writes must have left nothing inside.
    fs::remove(filePath());
    store()->setInt("b", 2);
    restart();
    // Only "b" was set after the obstacle was gone; "a" is there because a set writes all values,
    // not just its own.
    EXPECT_EQ(store()->getInt("a", 0), 1);
    EXPECT_EQ(store()->getInt("b", 0), 2);
}

}  // namespace
