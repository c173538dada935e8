/*
 * Checks the selection state behind GlobalVariables::getInstance(): its starting values, its
 * setters and getters, and that a new run starts over. One starting value, the course filter
 * category, is worked out from the master's course table, so each test builds a device and writes
 * a master before it first asks for the instance. The values are then read back through the
 * getters and the public condition list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/GlobalVariables.h"
#include "tests/data/PlayerTestSupport.h"

using namespace murex;

TEST(GlobalVariablesTest, StartsFromTheDefaults) {
    playertest::PlayerDevice device;
    ASSERT_TRUE(
        device.writeMaster("CREATE TABLE course(id INTEGER PRIMARY KEY, version INTEGER);"
                           "INSERT INTO course VALUES(1, 1), (2, 3), (3, 2);"));
    // The largest version decides, not the last row or the highest id: course 3 has version 2, yet
    // the category expected below is 3.
    GlobalVariables* selection = GlobalVariables::getInstance();
    EXPECT_EQ(selection->getSelectedMusicId(), 1000);
    EXPECT_EQ(selection->getSelectedCourseId(), 0);
    EXPECT_EQ(selection->getSelectedNoteId(), 0);
    EXPECT_EQ(selection->getSelectedLevelIndex(), 0);
    EXPECT_EQ(selection->getSortType(), SortType::Default);
    EXPECT_TRUE(selection->getEnableMusicFilter());
    EXPECT_EQ(selection->getRequiredVersion(), 0);
    EXPECT_EQ(selection->getCourseFilterCategoryType(), 3);  // the newest course version
    EXPECT_TRUE(selection->musicFilterConditions.empty());
}

TEST(GlobalVariablesTest, NoCoursesGiveCategoryZero) {
    // The first master has an empty course table, the second has no course table at all; both must
    // give 0.
    const char* masters[] = {"CREATE TABLE course(id INTEGER PRIMARY KEY, version INTEGER);",
                             "CREATE TABLE other(id INTEGER);"};
    for (const char* sql : masters) {
        playertest::PlayerDevice device;
        ASSERT_TRUE(device.writeMaster(sql));
        EXPECT_EQ(GlobalVariables::getInstance()->getCourseFilterCategoryType(), 0) << sql;
    }
}

TEST(GlobalVariablesTest, SettersStoreAndANewRunStartsOver) {
    playertest::PlayerDevice device;
    ASSERT_TRUE(
        device.writeMaster("CREATE TABLE course(id INTEGER PRIMARY KEY, version INTEGER);"
                           "INSERT INTO course VALUES(1, 2);"));
    GlobalVariables* selection = GlobalVariables::getInstance();
    selection->setSortType(SortType::Artist);
    selection->setSelectedCourseId(4);
    selection->setSelectedMusicId(10020);
    selection->setSelectedNoteId(10023);
    selection->setSelectedLevelIndex(3);
    selection->setEnableMusicFilter(false);
    // The value 1 differs from the 2 that this master gives, so reading 1 back proves that the
    // setter took effect.
    selection->setCourseFilterCategoryType(1);
    selection->setRequiredVersion(251);
    selection->musicFilterConditions.push_back(std::make_shared<FilterConditions>());
    EXPECT_EQ(selection->getSortType(), SortType::Artist);
    EXPECT_EQ(selection->getSelectedCourseId(), 4);
    EXPECT_EQ(selection->getSelectedMusicId(), 10020);
    EXPECT_EQ(selection->getSelectedNoteId(), 10023);
    EXPECT_EQ(selection->getSelectedLevelIndex(), 3);
    EXPECT_FALSE(selection->getEnableMusicFilter());
    EXPECT_EQ(selection->getCourseFilterCategoryType(), 1);
    EXPECT_EQ(selection->getRequiredVersion(), 251);
    EXPECT_EQ(selection->musicFilterConditions.size(), 1u);
    selection->setSelectedLevelIndex(-7);  // no range check
    EXPECT_EQ(selection->getSelectedLevelIndex(), -7);

    device.start();  // nothing of the selection is saved
    // The instance is asked for again after start() instead of going through the old pointer. The
    // category goes back to 2, worked out again from the course row.
    EXPECT_EQ(GlobalVariables::getInstance()->getSelectedMusicId(), 1000);
    EXPECT_EQ(GlobalVariables::getInstance()->getRequiredVersion(), 0);
    EXPECT_EQ(GlobalVariables::getInstance()->getCourseFilterCategoryType(), 2);
    EXPECT_TRUE(GlobalVariables::getInstance()->musicFilterConditions.empty());
}
