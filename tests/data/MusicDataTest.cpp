/*
 * Checks how a song row becomes a MusicData record, and what its readers answer for values that
 * are not there. The constructor turns numbered columns into lists, splits the keyword cell,
 * scales the delay and parses the option cell as JSON. Index and option readers answer with 0 or
 * an empty text instead of failing. The later tests feed option texts that cannot be read, first
 * directly and then through a whole song table, and finish with NULL cells from a real database
 * row.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/MusicData.h"
#include "data/tables/MasterMusic.h"
#include "tests/data/DataTestSupport.h"

using murex::MusicData;
using vexelLib::DataRow;

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

TEST(MusicDataTest, ListsFollowTheRowRule) {
    // Levels and chart ids keep their first entry even when it is 0 and drop later zeros, so
    // levels 3, 7, 0, 11, 0 become 3, 7, 11. Prices keep all five places, so 300 stays at index 3
    // while the level of the same chart moves to index 2. An empty row leaves all the lists empty.
    const struct {
        DataRow row;
        Ints levels, noteIds, prices;
    } cases[] = {
        {{{"id", "1230"},
          {"level_1", "3"},
          {"level_2", "7"},
          {"level_3", "0"},
          {"level_4", "11"},
          {"level_5", "0"},
          {"note_id_1", "1230"},
          {"note_id_2", "1231"},
          {"note_id_3", ""},
          {"note_id_4", "1233"},
          {"require_point_1", "0"},
          {"require_point_4", "300"}},
         {3, 7, 11},
         {1230, 1231, 1233},
         {0, 0, 0, 300, 0}},
        {{{"id", "10"}, {"level_1", ""}, {"level_2", ""}, {"require_point_1", ""}},
         {0},
         {0},
         {0, 0, 0, 0, 0}},
        {{{"id", "10"}, {"level_1", "0"}, {"level_2", "0"}, {"level_3", "9"}},
         {0, 9},
         {0},
         {0, 0, 0, 0, 0}},
        {{}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        MusicData music(c.row);
        EXPECT_EQ(music.level_list, c.levels);
        EXPECT_EQ(music.note_id_list, c.noteIds);
        EXPECT_EQ(music.required_point_list, c.prices);
    }
}

TEST(MusicDataTest, EmptyRowGivesTheDefaultRecord) {
    MusicData music{DataRow{}};
    EXPECT_EQ(music.id, 0);
    EXPECT_EQ(music.getPrimaryKey(), "0");
    EXPECT_TRUE(music.hash_list.empty());
    // With no option cell the value is JSON null, not an empty object.
    EXPECT_TRUE(music.option.is<picojson::null>());
    EXPECT_EQ(music.toString(), "");
    EXPECT_EQ(MusicData(DataRow{{"id", "10020"}}).getPrimaryKey(), "10020");
}

TEST(MusicDataTest, DelayIsReadAsWholeMilliseconds) {
    const struct {
        const char* cell;
        float seconds;
    } cases[] = {{"1500", 1.5f}, {"-250", -0.25f}, {"", 0.0f}, {"12.7", 0.012f}, {"abc", 0.0f}};
    // The cell is cut to a whole number before the division by 1000: "12.7" becomes 12 and then
    // 0.012 seconds. Text that is no number gives 0.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MusicData(DataRow{{"id", "1"}, {"delay", c.cell}}).delay, c.seconds)
            << c.cell;
    }
}

TEST(MusicDataTest, KeywordGivesTheTwoSortKeys) {
    const struct {
        const char* keyword;
        const char* title;
        const char* artist;
    } cases[] = {
        {"title key\tartist key\tthird", "title key", "artist key"},
        {"only title", "only title", ""},
        {"", "", ""},
        {"\tartist", "", "artist"},
    };
    // The cell is split at tabs: the first part sorts by title, the second by artist, and a third
    // is ignored. An empty first part keeps its place, so "\tartist" does not move the artist into
    // the title.
    for (const auto& c : cases) {
        MusicData music(DataRow{{"id", "1"}, {"keyword", c.keyword}});
        EXPECT_EQ(music.music_sort_name, c.title);
        EXPECT_EQ(music.sort_artist_name, c.artist);
    }
}

TEST(MusicDataTest, FlagsTextsAndPerChartHashes) {
    MusicData music(DataRow{{"id", "1020"},
                            {"name", "N"},
                            {"artist", "A"},
                            {"file", "f"},
                            {"hash", "h"},
                            {"preview_hash", "p"},
                            {"music_list_display_name", "D"},
                            {"category", "6"},
                            {"pickup", "1"},
                            {"chaos", "2"},
                            {"hash_3", "h3"},
                            {"preview_hash_1", "p1"}});
    EXPECT_EQ(music.name, "N");
    EXPECT_EQ(music.artist, "A");
    EXPECT_EQ(music.file, "f");
    EXPECT_EQ(music.music_list_display_name, "D");
    EXPECT_EQ(music.category, 6);
    EXPECT_TRUE(music.pickup);
    // Any flag value in this row other than 0 counts as set, here 2.
    EXPECT_TRUE(music.chaos);
    EXPECT_FALSE(music.april_fool);  // the row lacks the column
    // The hash lists keep all five places, so hash_3 sits at index 2 and missing columns leave
    // empty texts.
    EXPECT_EQ(music.hash_list, (Texts{"", "", "h3", "", ""}));
    EXPECT_EQ(music.preview_hash_list, (Texts{"p1", "", "", "", ""}));
}

TEST(MusicDataTest, IndexReadersAreBoundsChecked) {
    // The level list is 7, 9 here, because the zero of level_2 is dropped. An index into it is
    // therefore a position in the list, not a column number.
    MusicData music(DataRow{
        {"id", "10"}, {"level_1", "7"}, {"level_2", "0"}, {"level_3", "9"}, {"hash_5", "h5"}});
    EXPECT_EQ(music.getLevel(0), 7);
    EXPECT_EQ(music.getLevel(1), 9);  // zero levels are skipped
    for (int index : {2, 4, 5, 9, -1}) EXPECT_EQ(music.getLevel(index), 0) << index;
    EXPECT_EQ(music.getNoteId(3), 0);
    EXPECT_EQ(music.getRequiredPoint(7), 0);
    // Index 4 is the last of the five hash places, and 5 is the first outside.
    EXPECT_EQ(music.getHash(4), "h5");
    EXPECT_EQ(music.getHash(5), "");
    EXPECT_EQ(music.getPreviewHash(-2), "");
    EXPECT_EQ(MusicData().getLevel(0), 0);
}

TEST(MusicDataTest, OptionAnswersOnlyForAnObjectWithAnArray) {
    MusicData scaled(
        DataRow{{"id", "1"}, {"option", "{\"ArtistTextScale\":[4,0.8],\"flag\":true}"}});
    EXPECT_TRUE(scaled.hasOption("ArtistTextScale"));
    EXPECT_TRUE(scaled.hasOption("flag"));
    EXPECT_FALSE(scaled.hasOption("missing"));
    EXPECT_EQ(scaled.getValue<int>("ArtistTextScale", 0), 4);
    EXPECT_FLOAT_EQ(scaled.getValue<float>("ArtistTextScale", 1), 0.8f);
    // Reading as int cuts the fraction off, so the stored 0.8 gives 0. This 0 cannot be told apart
    // from the 0 of a missing value.
    EXPECT_EQ(scaled.getValue<int>("ArtistTextScale", 1), 0);
    EXPECT_FLOAT_EQ(scaled.getValue<float>("ArtistTextScale", 0), 4.0f);
    // Outside the conditions: 0, never a failure.
    EXPECT_EQ(scaled.getValue<int>("ArtistTextScale", 2), 0);
    EXPECT_EQ(scaled.getValue<int>("ArtistTextScale", -1), 0);
    EXPECT_EQ(scaled.getValue<int>("flag", 0), 0);
    EXPECT_EQ(scaled.getValue<float>("missing", 0), 0.0f);

    const MusicData copy = scaled;
    EXPECT_EQ(copy.getValue<int>("ArtistTextScale", 0), 4);

    for (const char* text : {"", "[1,2]", "{broken", "\"text\"", "{\"ArtistTextScale\":\"x\"}"}) {
        MusicData music(DataRow{{"id", "1"}, {"option", text}});
        EXPECT_EQ(music.getValue<int>("ArtistTextScale", 0), 0) << text;
        // The last text is an object that does have the key, with a string where an array is
        // expected. Its value still reads as 0, but the check for a missing key must leave it out.
        if (std::string(text).find("ArtistTextScale") == std::string::npos) {
            EXPECT_FALSE(music.hasOption("ArtistTextScale")) << text;
        }
    }
    EXPECT_FALSE(MusicData(DataRow{{"id", "1"}}).hasOption("ArtistTextScale"));
}

// Builds nested objects around the array [1]; one level gives {"ArtistTextScale":[1]}. The array
// adds a level of its own, so the nesting depth is levels + 1.
std::string deepOption(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"ArtistTextScale":)";
    return text + "[1]" + std::string(static_cast<size_t>(levels), '}');
}

// Options that once aborted the process (an exception out of the JSON library, or a stack
// overflow) are no options.
const std::string HOSTILE_OPTIONS[] = {
    "1e999",
    R"({"ArtistTextScale":[1e400]})",
    R"({"ArtistTextScale":[4], "x": -1e999})",
    deepOption(11000),
    deepOption(33),
    std::string(20000, '['),
};

TEST(MusicDataTest, HostileOptionsAreNoOptions) {
    for (const std::string& text : HOSTILE_OPTIONS) {
        // The value starts as true so that the null check below proves that a failed read clears
        // it and leaves no old content behind.
        picojson::value option(true);
        EXPECT_FALSE(MusicData::readOption(text, option)) << text.substr(0, 40);
        EXPECT_TRUE(option.is<picojson::null>());
        MusicData music(DataRow{{"id", "1"}, {"option", text}});
        EXPECT_TRUE(music.option.is<picojson::null>()) << text.substr(0, 40);
        EXPECT_FALSE(music.hasOption("ArtistTextScale"));
        // One text holds a readable [4] under this key next to a number too large for a double.
        // The whole option is refused, so the answer is 0 and not 4.
        EXPECT_EQ(music.getValue<int>("ArtistTextScale", 0), 0);
    }
    picojson::value option;
    // 31 objects and the array make 32 levels, which are still accepted, while deepOption(33) with
    // its 34 levels is among the refused texts.
    EXPECT_TRUE(MusicData::readOption(deepOption(31), option));
}

TEST(MusicDataTest, HostileOptionRowsDoNotStopTheSongTableFromLoading) {
    datatest::Device device;
    std::string sql =
        "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, option TEXT);"
        "INSERT INTO music VALUES(10, 'good', '{\"ArtistTextScale\":[3]}');";
    int id = 20;
    // The rows get the ids 20, 30 and so on, after the good song 10. toSqlText() turns each option
    // into an SQL literal, so its quotes do not disturb the statement.
    for (const std::string& text : HOSTILE_OPTIONS) {
        sql += "INSERT INTO music VALUES(" + std::to_string(id) + ", 'bad', " +
               vexelLib::DataManager::toSqlText(text) + ");";
        id += 10;
    }
    ASSERT_TRUE(device.writeMaster(sql));
    // The refused rows still count as songs: they load without an option, and the good row keeps
    // its own.
    EXPECT_EQ(murex::MasterMusic::getInstance()->getAll().size(), 1 + std::size(HOSTILE_OPTIONS));
    EXPECT_EQ(murex::MasterMusic::getInstance()->get(10).getValue<int>("ArtistTextScale", 0), 3);
    EXPECT_FALSE(murex::MasterMusic::getInstance()->get(20).hasOption("ArtistTextScale"));
}

TEST(MusicDataTest, NullCellsOfARealRowReadAsEmpty) {
    datatest::Device device;
    ASSERT_TRUE(device.writeSeed(
        "CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, level_1 INTEGER, level_2 INTEGER,"
        " hash_1 TEXT, keyword TEXT, option TEXT);"
        "INSERT INTO music VALUES(10, NULL, 5, NULL, NULL, NULL, NULL);"));
    vexelLib::DataRow row = vexelLib::DataManager::getPrivateDataManager()->get("music", 10, "id");
    MusicData music(row);
    EXPECT_EQ(music.id, 10);
    EXPECT_EQ(music.name, "");
    // The NULL in level_2 is dropped like an empty cell, while the NULL in hash_1 stays as an
    // empty text in its place.
    EXPECT_EQ(music.level_list, Ints{5});
    EXPECT_EQ(music.hash_list, (Texts{"", "", "", "", ""}));
    EXPECT_EQ(music.music_sort_name, "");
    EXPECT_FALSE(music.hasOption("ArtistTextScale"));
}

}  // namespace
