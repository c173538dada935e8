/*
 * Checks the player settings by writing through the UserData singleton and reading back both
 * through its getters and straight from the engine's key-value store. The raw reads pin the key
 * strings and the stored numbers, which the getters alone would not reveal. The fixture's device
 * stands for one installation, and starting it again in mid-test shows which values persist.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/UserData.h"
#include "platform/engine/base/Device.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/data/DataTestSupport.h"

using murex::UserData;

namespace {

class UserDataTest : public ::testing::Test {
protected:
    // Fetched anew on every call, so no test keeps a pointer across device.start().
    UserData* flags() { return UserData::getInstance(); }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    datatest::Device device;
};

TEST_F(UserDataTest, FreshInstallReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(flags()->getAdCount(), 2);
    EXPECT_FALSE(flags()->isEnglish());
    EXPECT_EQ(flags()->getReadNotificationId(), 0);
    EXPECT_FALSE(flags()->isDBRestoreRequired());
    EXPECT_TRUE(flags()->isTutorial());
    EXPECT_TRUE(flags()->isShowSns());
    EXPECT_TRUE(flags()->isFirstTwitter());
    // Reading defaults must not create the settings file.
    EXPECT_FALSE(datatest::exists(store()->getFilePath()));
}

TEST_F(UserDataTest, LanguageChoiceIsRequiredOnlyWithoutChoiceOnANonJapaneseDevice) {
    engine::Device::setLanguageCode("en");
    EXPECT_TRUE(flags()->isRequiredLanguageSetting());
    engine::Device::setLanguageCode("ja");
    EXPECT_FALSE(flags()->isRequiredLanguageSetting());
    // Neither Japanese nor the chosen language, so the false below can come only from the stored
    // choice.
    engine::Device::setLanguageCode("fr");
    flags()->setEnglish();
    EXPECT_FALSE(flags()->isRequiredLanguageSetting());
    EXPECT_TRUE(flags()->isEnglish());
    // The -1 default makes a missing key fail instead of passing as a language.
    EXPECT_EQ(store()->getInt(murex::LANGUAGE_KEY, -1), 2);
    flags()->setJapanese();
    EXPECT_FALSE(flags()->isEnglish());
    EXPECT_EQ(store()->getInt("jigorkl;dp42jsjaa", -1), 1);
}

TEST_F(UserDataTest, AddAdCountClampsToTheLimit) {
    // A stored 0 counts as a value, not as the default 2. From 7 the count drops to the limit, and
    // INT_MAX must not overflow when 2 is added.
    const struct {
        int stored, expected;
    } cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 4}, {7, 4}, {INT_MAX, 4}};
    for (const auto& c : cases) {
        store()->setInt("jfjjfidjfaheuahdjafye", c.stored);
        flags()->addAdCount(2, 4);
        EXPECT_EQ(flags()->getAdCount(), c.expected) << "stored " << c.stored;
    }
    // Reset has to store 0: falling back to the default 2 would give 3 after the increment.
    flags()->resetAdCount();
    flags()->incrementAdCount();
    EXPECT_EQ(flags()->getAdCount(), 1);
}

// The default 2 plus 2 just meets the limit of 4; the increment has no such limit and gives 5.
TEST_F(UserDataTest, FreshInstallReachesTheAdvertisementAfterOneStartAndOnePlay) {
    flags()->addAdCount(2, 4);
    flags()->incrementAdCount();
    EXPECT_EQ(flags()->getAdCount(), 5);
}

TEST_F(UserDataTest, FailureCounterAndFlagsSurviveARestart) {
    flags()->incrementDBOpenFailedCount();
    // One failed open is tolerated; the second asks for the restore.
    EXPECT_FALSE(flags()->isDBRestoreRequired());
    flags()->incrementDBOpenFailedCount();
    flags()->setReadNotificationId(30);
    flags()->finishTutorial();
    flags()->shownSns();
    flags()->setFirstTwitter();
    device.start();
    EXPECT_TRUE(flags()->isDBRestoreRequired());
    EXPECT_EQ(store()->getInt("jivofay982", 0), 2);
    EXPECT_EQ(flags()->getReadNotificationId(), 30);
    EXPECT_FALSE(flags()->isTutorial());
    EXPECT_FALSE(flags()->isShowSns());
    EXPECT_FALSE(flags()->isFirstTwitter());
    // Stored under the keys that devices already hold.
    EXPECT_EQ(store()->getInt("jf9843podjki983nkdfsnklds", 0), 30);
    // These flags are true until the event happens, so the true default makes an unsaved false
    // fail.
    EXPECT_FALSE(store()->getBool("fjdaowjeifadvdnka;thei", true));
    EXPECT_FALSE(store()->getBool("fdjk574980phjfdhu9q3rew", true));
    EXPECT_FALSE(store()->getBool("21943781jfkd;q", true));
    flags()->resetDBOpenFailedCount();
    EXPECT_FALSE(flags()->isDBRestoreRequired());
}

}  // namespace
