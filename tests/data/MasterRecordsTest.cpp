/*
 * Builds master records straight from hand-written rows of column name and cell text, and checks
 * how each cell becomes a field. No table or query is involved, so a failure points at a record's
 * constructor. The cases cover the language choice, separated lists, numbers read from text, and
 * the difference between a missing column, an empty cell and an empty row. That difference matters
 * most for courses, where the three give different values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserData.h"
#include "data/records/CourseData.h"
#include "data/records/MusicKeywordData.h"
#include "data/records/NoteData.h"
#include "data/records/NotificationData.h"
#include "data/records/SpecialData.h"
#include "data/records/UnknownData.h"
#include "data/records/UnlockData.h"
#include "tests/data/DataTestSupport.h"

using namespace murex;
using vexelLib::DataRow;
using Ints = std::vector<int>;

namespace {

// The device gives each test a fresh start with no language chosen, which the records treat as
// Japanese. Without it a setEnglish() in one test could change the texts expected in another.
class MasterRecordsTest : public ::testing::Test {
protected:
    datatest::Device device;
};

TEST_F(MasterRecordsTest, BilingualFieldsFollowTheLanguageWhenBuilt) {
    const DataRow notice{{"id", "30"},     {"title", "お知らせ"}, {"title_en", "Notice"},
                         {"body", "本文"}, {"body_en", "Body"},   {"date", "2024-06-01"}};
    const DataRow unlock{{"id", "1"}, {"text", "条件"}, {"text_en", "Condition"}};
    const DataRow course{{"id", "2"},
                         {"name", "中級"},
                         {"name_en", "Middle"},
                         {"sub_name", "副"},
                         {"sub_name_en", "Sub"}};

    // The first three records are built before setEnglish() and the next three after it, from the
    // same rows. All are compared afterwards, so the Japanese ones prove that a record fixes its
    // texts when it is built and does not follow a later change of language.
    NotificationData japanese(notice);
    UnlockData japaneseRule(unlock);
    CourseData japaneseCourse(course);
    UserData::getInstance()->setEnglish();
    NotificationData english(notice);
    UnlockData englishRule(unlock);
    CourseData englishCourse(course);

    EXPECT_EQ(japanese.title, "お知らせ");
    EXPECT_EQ(japanese.body, "本文");
    EXPECT_EQ(english.title, "Notice");
    EXPECT_EQ(english.body, "Body");
    EXPECT_EQ(english.date, "2024-06-01");
    EXPECT_EQ(japaneseRule.text, "条件");
    EXPECT_EQ(englishRule.text, "Condition");
    EXPECT_EQ(japaneseCourse.name, "中級");
    EXPECT_EQ(japaneseCourse.sub_name, "副");
    EXPECT_EQ(englishCourse.name, "Middle");
    EXPECT_EQ(englishCourse.sub_name, "Sub");
    // No fall-back to the other language.
    EXPECT_EQ(NotificationData(DataRow{{"id", "1"}, {"title", "だけ"}}).title, "");
}

TEST_F(MasterRecordsTest, CourseStagesAndDefaults) {
    CourseData course(DataRow{{"id", "7"},
                              {"point", "100"},
                              {"music1", "13"},
                              {"music2", "20"},
                              {"music3", "34"},
                              {"music4", ""}});
    // A song id is the chart id with its last digit set to 0, so 13 gives 10 and 34 gives 30. The
    // empty fourth cell stays in both lists as 0, which keeps stage positions aligned.
    EXPECT_EQ(course.note_id_list, (Ints{13, 20, 34, 0}));
    EXPECT_EQ(course.music_id_list, (Ints{10, 20, 30, 0}));
    EXPECT_EQ(course.point, 100);
    // This row lacks the version, gauge_level and achievement_level columns, so their defaults 1,
    // 100 and 100 apply.
    EXPECT_EQ(course.version, 1);
    EXPECT_EQ(course.gauge_level, 100);
    EXPECT_EQ(course.achievement_level, 100);
    EXPECT_EQ(course.getPrimaryKey(), "7");

    // An empty cell is not a missing column: it reads as 0 and the default is not used.
    CourseData empties(
        DataRow{{"id", "8"}, {"version", ""}, {"gauge_level", "120"}, {"achievement_level", ""}});
    EXPECT_EQ(empties.version, 0);
    EXPECT_EQ(empties.gauge_level, 120);
    EXPECT_EQ(empties.achievement_level, 0);

    // A row with no cells at all gives the blank record, where even the missing-column defaults do
    // not apply and the stage lists have no entries.
    CourseData none{DataRow{}};
    EXPECT_EQ(none.version, 0);
    EXPECT_EQ(none.gauge_level, 0);
    EXPECT_EQ(none.achievement_level, 0);
    EXPECT_TRUE(none.note_id_list.empty());
    EXPECT_TRUE(none.music_id_list.empty());
}

TEST_F(MasterRecordsTest, SpecialStageSongs) {
    const struct {
        const char* cell;
        Ints songs;
    } cases[] = {{"20010;20020;20030", {20010, 20020, 20030}},
                 {"20010", {20010}},
                 {"", {}},
                 {"20010;;20020;", {20010, 20020}}};
    // Empty pieces between or after semicolons are dropped, so "20010;;20020;" gives two songs and
    // no 0 entry.
    for (const auto& c : cases) {
        SpecialData stage(DataRow{
            {"id", "1"}, {"phase_number", "2"}, {"required_point", "3"}, {"music_id", c.cell}});
        EXPECT_EQ(stage.music_id_list, c.songs) << c.cell;
        EXPECT_EQ(stage.phase_number, 2);
        EXPECT_EQ(stage.required_point, 3);
    }
}

TEST_F(MasterRecordsTest, UnlockParameters) {
    UnlockData artist(DataRow{{"id", "30"},
                              {"note_id", "1053"},
                              {"music_range", "5"},
                              {"music_param1", "Tessa Note"},
                              {"note_range", "1"},
                              {"note_param1", "0"},
                              {"note_param2", "4"},
                              {"status_type", "2"},
                              {"status_param1", "4"},
                              {"count", "2"},
                              {"type", "0"},
                              {"invisible", "1"},
                              {"required_id", "1022"}});
    // The same cell is kept in two forms. An artist name is no number, so the list holds 0 and the
    // text form carries the name; for the song rule below, "10010" is usable in both forms.
    EXPECT_EQ(artist.music_param_list, Ints{0});
    EXPECT_EQ(artist.music_param_text, "Tessa Note");
    EXPECT_EQ(artist.note_param_list, (Ints{0, 4}));
    EXPECT_EQ(artist.status_param_list, Ints{4});
    EXPECT_EQ(artist.note_id, 1053);
    EXPECT_EQ(artist.music_range, 5);
    EXPECT_EQ(artist.note_range, 1);
    EXPECT_EQ(artist.status_type, 2);
    EXPECT_EQ(artist.count, 2);
    EXPECT_TRUE(artist.invisible);
    EXPECT_EQ(artist.required_id, 1022);

    UnlockData song(DataRow{{"id", "10"}, {"music_param1", "10010"}});
    EXPECT_EQ(song.music_param_list, Ints{10010});
    EXPECT_EQ(song.music_param_text, "10010");
    // Both note parameters are missing from this row, yet the list still has two entries. Just the
    // empty row further down leaves it without entries.
    EXPECT_EQ(song.note_param_list, (Ints{0, 0}));
    EXPECT_FALSE(song.invisible);

    UnlockData none{DataRow{}};
    EXPECT_TRUE(none.music_param_list.empty());
    EXPECT_TRUE(none.note_param_list.empty());
}

TEST_F(MasterRecordsTest, SmallRecordsAndTheirKeys) {
    NoteData chart(DataRow{{"id", "10013"}, {"data", "{\"notes\":[]}"}});
    EXPECT_EQ(chart.getPrimaryKey(), "10013");
    EXPECT_EQ(chart.data, "{\"notes\":[]}");
    UnknownData hidden(DataRow{
        {"id", "2"}, {"music_id", "5000"}, {"condition_type", "2"}, {"param1", "1000;1010"}});
    EXPECT_EQ(hidden.music_id, 5000);
    EXPECT_EQ(hidden.condition_type, 2);
    // The separated ids stay as one text here; they are not split as the song list of SpecialData
    // is.
    EXPECT_EQ(hidden.param1, "1000;1010");
    EXPECT_EQ(hidden.getPrimaryKey(), "2");
    EXPECT_EQ(MusicKeywordData(DataRow{{"id", "1060"}, {"keyword", "x"}}).getPrimaryKey(), "1060");
    // The key is the id written as text, so a record without an id has the key "0", not an empty
    // one. An id that is no number also reads as 0.
    EXPECT_EQ(NoteData(DataRow{}).getPrimaryKey(), "0");
    EXPECT_EQ(NoteData(DataRow{{"id", "junk"}}).id, 0);
    EXPECT_EQ(UnknownData().toString(), "");
}

}  // namespace
