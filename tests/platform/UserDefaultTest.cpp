#include "platform/engine/files/UserDefault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/engine/files/FileUtils.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "userdefault-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        writable = pattern + "/";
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
        "a;b=c", "line\nbreak", "quote\"d'", "back\\slash", "tab\tkey", "", "{\"json\":1}",
        std::string("nul\0inside", 10), "<xml attr=\"1\"/>",
    };
    int value = 0;
    for (const std::string& key : keys) store()->setInt(key, ++value);
    restart();
    value = 0;
    for (const std::string& key : keys) {
        EXPECT_EQ(store()->getInt(key, -1), ++value) << "key " << key;
    }
    EXPECT_FALSE(store()->hasKey("nul"));
}

TEST_F(UserDefaultTest, ValuesOfAnotherKindReadAsTheDefault) {
    store()->setString("text", "12");
    store()->setBool("flag", true);
    store()->setFloat("real", 2.75f);
    store()->setDouble("huge", 1e12);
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
    store()->setFloat("x", std::nanf(""));
    store()->setDouble("y", std::numeric_limits<double>::infinity());
    restart();
    EXPECT_EQ(store()->getFloat("x", 0.0f), 1.5f);
    EXPECT_FALSE(store()->hasKey("y"));
}

TEST_F(UserDefaultTest, DamagedFileReadsAsEmptyAndIsRewrittenWholeOnTheNextSet) {
    const std::string damaged[] = {"{\"a\":1,", "garbage", "[1,2,3]", "", "\"text\"",
                                   std::string(5000, '[')};
    for (const std::string& content : damaged) {
        std::ofstream(filePath(), std::ios::binary | std::ios::trunc) << content;
        restart();
        EXPECT_FALSE(store()->hasKey("a")) << content.substr(0, 20);
        EXPECT_EQ(store()->getInt("a", 9), 9);
        store()->setInt("b", 4);
        restart();
        EXPECT_EQ(store()->getInt("b", 0), 4);
        EXPECT_EQ(fileText().front(), '{');
    }
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheValueAndTheNextSetWritesEverything) {
    // A folder where the file should be: every write fails, and it reads as empty.
    fs::create_directory(filePath());
    restart();
    store()->setInt("a", 1);
    EXPECT_EQ(store()->getInt("a", 0), 1);
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(fs::is_directory(filePath()));

    fs::remove(filePath());
    store()->setInt("b", 2);
    restart();
    EXPECT_EQ(store()->getInt("a", 0), 1);
    EXPECT_EQ(store()->getInt("b", 0), 2);
}

}  // namespace
