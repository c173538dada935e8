// List entries, the filter's tests and the song orders, over the demo master database
// and a player database in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "data/UnlockManager.h"
#include "data/UserData.h"
#include "data/WriteThrough.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/PrivateScore.h"
#include "select/entries/FilterUtils.h"
#include "select/entries/MusicSelectListData.h"
#include "select/entries/SortUtils.h"
#include "tests/select/SelectTestSupport.h"

using namespace murex;

namespace {

using Entry = std::shared_ptr<MusicSelectListData>;

// Checks list entries, the locking of charts and the sort orders against the demo tables. song()
// and course() wrap a master record, score() writes a player row for one chart. Tests write rows
// and then ask the same entry again, so an entry must look up player state at each call.
class EntriesTest : public selecttest::SelectTest {
public:
    Entry song(int id) { return MusicSelectListData::create(MasterMusic::getInstance()->get(id)); }
    Entry course(int id) {
        return MusicSelectListData::create(MasterCourse::getInstance()->get(id));
    }
    void score(int noteId, int score, int state, bool unlocked = false) {
        ScoreData record;
        record.note_id = noteId;
        record.score = score;
        record.state = state;
        record.unlocked = unlocked;
        // ASSERT_TRUE in a void helper returns from the helper only: a failed write is reported,
        // but the test that called score() runs on.
        ASSERT_TRUE(writeThrough(*PrivateScore::getInstance(), record));
    }
};

TEST_F(EntriesTest, ASongEntryReadsItsRecord) {
    const Entry relay = song(1020);
    EXPECT_TRUE(relay->isMusic());
    EXPECT_EQ(relay->getId(), 1020);
    EXPECT_EQ(relay->getTitle(), "Midnight Relay");
    EXPECT_EQ(relay->getTitleForFixedItem(), "Midnight Relay (Long)");
    EXPECT_EQ(relay->getSubTitle(), "Kite Signal");
    EXPECT_EQ(relay->getMusicSortName(), "midnight relay");
    EXPECT_EQ(relay->getSortArtistName(), "kite signal");
    EXPECT_EQ(relay->getLevelList(), (std::vector<int>{4, 7, 10, 12}));
    // Levels, note ids and prices share one slot index: slot 3 is chart 1023, level 12, at 200
    // coins.
    EXPECT_EQ(relay->getNoteIdList(), (std::vector<int>{1020, 1021, 1022, 1023}));
    EXPECT_EQ(relay->getRequiredPoint(3), 200);
    EXPECT_EQ(relay->getMusicData().id, 1020);
    EXPECT_EQ(relay->getCourseData().id, 0);
    EXPECT_EQ(song(1000)->getTitleForFixedItem(), "First Light");  // no display name
    EXPECT_TRUE(song(1000)->isPickup());
    EXPECT_TRUE(song(1040)->isChaos());
    EXPECT_TRUE(song(1050)->isAprilFool());
    EXPECT_FALSE(relay->isPickup() || relay->isChaos() || relay->isAprilFool());
}

TEST_F(EntriesTest, SlotsOutsideTheListsReadZero) {
    const Entry light = song(1000);  // five slots
    const struct {
        // Index 5 is the first one past the end. The last index is the smallest int, written as a
        // subtraction because 2147483648 does not fit an int; a bounds check that negated it would
        // overflow.
        int index, level, noteId, price;
    } cases[] = {
        {0, 2, 1000, 0}, {4, 13, 1004, 0}, {5, 0, 0, 0},
        {-1, 0, 0, 0},   {99, 0, 0, 0},    {-2147483647 - 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(light->getLevel(c.index), c.level) << c.index;
        EXPECT_EQ(light->getNoteId(c.index), c.noteId) << c.index;
        EXPECT_EQ(light->getRequiredPoint(c.index), c.price) << c.index;
    }
}

TEST_F(EntriesTest, ACourseEntryAnswersNothingOfASong) {
    UserData::getInstance()->setEnglish();  // before the course table is read
    const Entry beginner = course(1);
    EXPECT_FALSE(beginner->isMusic());
    EXPECT_EQ(beginner->getId(), 1);
    EXPECT_EQ(beginner->getTitle(), "Beginner");
    EXPECT_EQ(beginner->getTitleForFixedItem(), "Beginner");
    EXPECT_EQ(beginner->getSubTitle(), "The first four");
    EXPECT_EQ(beginner->getCourseData().point, 100);
    EXPECT_TRUE(beginner->getMusicSortName().empty() && beginner->getSortArtistName().empty());
    // A course gives empty lists and reads 0 in a slot, so list code can ask an entry the song
    // questions without checking its kind first.
    EXPECT_TRUE(beginner->getLevelList().empty() && beginner->getNoteIdList().empty() &&
                beginner->getRequiredPointList().empty());
    EXPECT_EQ(beginner->getLevel(0) + beginner->getNoteId(0) + beginner->getRequiredPoint(0), 0);
    EXPECT_FALSE(beginner->isPickup() || beginner->isChaos() || beginner->isAprilFool() ||
                 beginner->isFavorite() || beginner->isClearAnyChart() || beginner->isSecret(0) ||
                 beginner->isUnknown());
    beginner->setFavorite(true);
    // setFavorite() must do nothing on a course: the table is keyed by song id, and a row for this
    // course would carry id 1 as if it were a song.
    EXPECT_EQ(cell("SELECT count(*) FROM favorite_music"), "0");
    // Unlocked states come from the course rules.
    EXPECT_TRUE(beginner->isUnlocked(0));
    EXPECT_FALSE(course(3)->isUnlocked(0));
}

TEST_F(EntriesTest, ACoinPriceLocksUntilTheMarkIsWritten) {
    const Entry sakamichi = song(1070);  // slot 2 costs 150 coins and has no rule
    EXPECT_TRUE(sakamichi->isUnlocked(0));
    EXPECT_FALSE(sakamichi->isSecret(2));
    EXPECT_FALSE(sakamichi->isUnlocked(2));
    // Score 0 and state 0 with only the mark set: this stands for a purchase, not a play. The
    // entry was made before the row and needs no refresh.
    score(1072, 0, 0, true);
    EXPECT_TRUE(sakamichi->isUnlocked(2));
    EXPECT_EQ(sakamichi->getRequiredPoint(2), 150);  // the price stays in the record
}

// A song without some of its charts: the chart list closes up, the price columns do not,
// and each price stays with its own chart.
TEST_F(EntriesTest, APriceStaysWithItsChartWhenTheSongLacksOne) {
    // In the first row HARD has position 1 in the chart list while its price stays in column 3.
    // Reading prices by position would give 0 at position 1 and 120 at position 2, past the last
    // chart. In the second row it would give the stray 50 where EXTRA costs 300.
    const struct {
        const char* what;
        vexelLib::DataRow row;
        std::vector<int> noteIds;
        std::vector<int> prices;  // by position in the chart list, then one past it
    } cases[] = {
        {"EASY, and HARD for 120 coins",
         {{"id", "1090"},
          {"note_id_1", "1090"},
          {"note_id_3", "1092"},
          {"level_1", "2"},
          {"level_3", "9"},
          {"require_point_3", "120"}},
         {1090, 1092},
         {0, 120, 0}},
        {"EASY, and EXTRA for 300; a stray price in the missing NORMAL's column",
         {{"id", "1100"},
          {"note_id_1", "1100"},
          {"note_id_4", "1103"},
          {"level_1", "3"},
          {"level_4", "12"},
          {"require_point_2", "50"},
          {"require_point_4", "300"}},
         {1100, 1103},
         {0, 300, 0}},
    };
    for (const auto& c : cases) {
        const Entry entry = MusicSelectListData::create(MusicData(c.row));
        ASSERT_EQ(entry->getNoteIdList(), c.noteIds) << c.what;
        // prices is one longer than noteIds: the last pass, position 2, asks past the two charts
        // and must read 0.
        for (size_t i = 0; i < c.prices.size(); ++i)
            EXPECT_EQ(entry->getRequiredPoint(static_cast<int>(i)), c.prices[i])
                << c.what << ", position " << i;
        EXPECT_TRUE(entry->isUnlocked(0)) << c.what;
        EXPECT_FALSE(entry->isUnlocked(1)) << c.what << ": sold, so locked until bought";
        score(c.noteIds[1], 0, 0, true);
        EXPECT_TRUE(entry->isUnlocked(1)) << c.what;
    }
}

TEST_F(EntriesTest, RulesDecideAndWriteTheMarkForGood) {
    const Entry garden = song(1010);  // slot 3: clear three of EASY to HARD
    EXPECT_TRUE(garden->isSecret(3));
    EXPECT_FALSE(garden->isUnlocked(3));
    for (int noteId : {1010, 1011, 1012}) score(noteId, 800000, 2);
    // The checks above already had the rule judged while nothing was cleared. The manager caches
    // such results, so the cache is emptied after the plays to have the rule judged again.
    UnlockManager::getInstance()->clearSatisfiedCache();
    EXPECT_TRUE(garden->isUnlocked(3));
    // No play of 1013 was written in this test: its row exists because the fulfilled rule stored
    // the mark.
    EXPECT_EQ(cell("SELECT unlocked FROM score WHERE note_id = 1013"), "1");
    EXPECT_EQ(UnlockManager::getInstance()->getNewUnlockedNoteIdList(), std::vector<int>{1013});
}

TEST_F(EntriesTest, ClearAnyChartNeedsAClearNotAFailedPlay) {
    const Entry light = song(1000);
    EXPECT_FALSE(light->isClearAnyChart());
    score(1001, 400000, 1);
    score(1003, 500000, 1);
    EXPECT_FALSE(light->isClearAnyChart());
    score(1004, 900000, 2);
    EXPECT_TRUE(light->isClearAnyChart());
}

TEST_F(EntriesTest, FavouritesAreWrittenAtOnce) {
    const Entry garden = song(1010);
    EXPECT_FALSE(garden->isFavorite());
    garden->setFavorite(true);
    EXPECT_TRUE(garden->isFavorite());
    EXPECT_EQ(cell("SELECT is_favorite FROM favorite_music WHERE id = 1010"), "1");
}

// ---- Sorting ----

std::vector<int> idsOf(const std::vector<Entry>& entries) {
    std::vector<int> ids;
    for (const Entry& e : entries) ids.push_back(e->getId());
    return ids;
}

// The keyword column holds both sort keys with a tab between them: named(30, "b", "x") gives
// music_sort_name "b" and sort_artist_name "x". An empty artist leaves the tab at the end of the
// text.
MusicData named(int id, const std::string& name, const std::string& artist) {
    vexelLib::DataRow row{{"id", std::to_string(id)}, {"keyword", name + "\t" + artist}};
    return MusicData(row);
}

TEST_F(EntriesTest, EachOrderWithItsTieBreak) {
    const std::vector<MusicData> songs = {
        named(30, "b", "x"),
        named(10, "a", "y"),
        named(20, "a", "x"),
        named(40, "abc", ""),
        named(50, "ab", "x"),
        named(60, "B", "Z"),
        named(70, "\xe3\x81\x82", "a"),  // a byte above 0x7F orders after every ASCII name
    };
    std::vector<Entry> entries;
    for (const MusicData& m : songs) entries.push_back(MusicSelectListData::create(m));
    CourseData c2, c1;
    c2.id = 2;
    c1.id = 1;
    entries.push_back(MusicSelectListData::create(c2));
    entries.push_back(MusicSelectListData::create(c1));

    // Keys compare byte by byte, so "B" comes before "a", and equal keys fall back to the id. By
    // artist, 20, 30 and 50 tie on "x" and come out by id, though their names would order them 20,
    // 50, 30. The courses have empty sort keys and the lowest ids, so they lead even song 40 with
    // its empty artist.
    const struct {
        SortType type;
        std::vector<int> ids;
    } cases[] = {
        {SortType::Default, {1, 2, 10, 20, 30, 40, 50, 60, 70}},
        {SortType::Music, {1, 2, 60, 10, 20, 50, 40, 30, 70}},
        {SortType::Artist, {1, 2, 40, 60, 70, 20, 30, 50, 10}},
        {static_cast<SortType>(5), {1, 2, 10, 20, 30, 40, 50, 60, 70}},
    };
    for (const auto& c : cases) {
        // sort() works in place; a fresh copy gives each case the same unsorted start.
        std::vector<Entry> sorted = entries;
        SortUtils::sort(c.type, sorted);
        EXPECT_EQ(idsOf(sorted), c.ids) << static_cast<int>(c.type);
    }

    std::vector<MusicData> records = songs;
    SortUtils::sort(SortType::Music, records);
    std::vector<std::string> names;
    for (const MusicData& m : records) names.push_back(m.music_sort_name);
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "a", "ab", "abc", "b", "\xe3\x81\x82"}));
    SortUtils::sort(SortType::Default, records);
    EXPECT_EQ(records.front().id, 10);
    SortUtils::sort(SortType::Artist, records);
    EXPECT_EQ(records.front().sort_artist_name, "");
}

}  // namespace

namespace {

// A rule on the first chart of a song: the song shows as hidden until the rule holds.
TEST_F(EntriesTest, ASongWhoseFirstChartIsLockedByRulesIsUnknown) {
    // Chart 1070 is open from the start in the demo data, so a rule for it is added before the
    // entry is made. The score written further down meets that rule.
    useMasterWith(
        "INSERT INTO unlock(id,note_id,music_range,music_param1,note_range,note_param1,"
        "note_param2,status_type,status_param1,count,text,text_en,type,invisible,required_id)"
        " VALUES(90,1070,1,'1000',1,0,0,3,5,1,'t','t',0,0,0);");
    const Entry sakamichi = song(1070);
    EXPECT_TRUE(sakamichi->isSecret(0));
    EXPECT_TRUE(sakamichi->isUnknown());
    EXPECT_TRUE(FilterUtils::isValidMusic(FilterCondition{1, FilterCondition::Secret, 0},
                                          sakamichi->getMusicData()))
        << "rules on its EASY chart make it secret";
    EXPECT_FALSE(song(1010)->isUnknown()) << "rules on a later chart only";
    score(1000, 1000000, 5);
    UnlockManager::getInstance()->clearSatisfiedCache();
    EXPECT_FALSE(sakamichi->isUnknown());
    // isUnlocked() is not called in this test: asking isUnknown() after the rule is met also
    // leaves the mark written.
    EXPECT_EQ(cell("SELECT unlocked FROM score WHERE note_id = 1070"), "1");
}

}  // namespace
