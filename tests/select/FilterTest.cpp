// The filter's conditions and groups, over the demo master database and a player database
// in a temporary folder; the keyword search end to end.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "data/WriteThrough.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterMusicKeyword.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateScore.h"
#include "select/entries/FilterUtils.h"
#include "select/entries/TextNormalizer.h"
#include "tests/select/SelectTestSupport.h"

using namespace murex;

namespace {

using Groups = FilterUtils::Groups;

// Each condition is copied into its own shared object, as a group holds pointers, so tests can
// reuse one condition in several groups without sharing it.
std::shared_ptr<FilterConditions> group(std::vector<FilterCondition> conditions) {
    auto g = std::make_shared<FilterConditions>();
    for (const FilterCondition& c : conditions)
        g->conditions.push_back(std::make_shared<FilterCondition>(c));
    return g;
}

// Tries the filter on seeded scores, from single conditions up to whole groups and the keyword
// search. Besides the groups passed in, filter() and isEnable() obey state kept elsewhere: the
// last keyword search and the on/off switch in GlobalVariables. Tests that change it have to mind
// their order.
class FilterTest : public selecttest::SelectTest {
public:
    // The sixth value of a score row is the clear state: 1 failed, 2 cleared, 4 full combo, 5 all
    // perfect. NORMAL of First Light, 1001, has no row at all, and that reads as state 0 and rank
    // 0.
    void SetUp() override {
        selecttest::SelectTest::SetUp();
        // First Light: EASY (level 2) cleared with an S, NORMAL (level 5) not played, HARD
        // (level 8) failed with a D; Glass Garden: NORMAL a full combo, EXTRA all perfect.
        writePlayer(
            "INSERT INTO score VALUES(1000, 960000, 0, 300, 0, 2, 0),"
            " (1002, 500000, 40, 80, 0, 1, 0), (1013, 985000, 0, 500, 0, 5, 0),"
            " (1011, 930000, 0, 400, 0, 4, 0);"
            "INSERT INTO favorite_music VALUES(1010, 1);");
    }
    MusicData song(int id) { return MasterMusic::getInstance()->get(id); }
};

TEST_F(FilterTest, EachTypeAtSongAndChartLevel) {
    // 1013 is the EXTRA chart, which has an unlock rule in the demo data. Placed in the first
    // column it still must not make the song secret, because a rule counts there only on an EASY
    // chart.
    MusicData notEasyFirst(vexelLib::DataRow{{"id", "1010"}, {"note_id_1", "1013"}});
    // Each condition is asked at both levels, and the level that does not judge its type answers
    // true so that the other one decides: Level, ClearState and Rank pass at song level, while
    // Secret, Category, Pickup, Favorite and Chaos pass at chart level. A category value is a bit
    // mask: 9 & 1 is not 0, so mask 9 takes category 1, but 8 & 1 is 0. Slot 7 lies outside the
    // lists and reads level 0, which equals the 0 asked for.
    const struct {
        const char* what;
        FilterCondition condition;
        MusicData music;
        int index;
        bool atSong, atChart;
    } cases[] = {
        {"secret: special stage song", {0, FilterCondition::Secret, 0}, song(2000), 0, true, true},
        {"secret: hidden song", {0, FilterCondition::Secret, 0}, song(5000), 0, true, true},
        {"secret: plain song", {0, FilterCondition::Secret, 0}, song(1000), 0, false, true},
        {"secret: first chart not EASY",
         {0, FilterCondition::Secret, 0},
         notEasyFirst,
         0,
         false,
         true},
        {"clear state 2 on EASY", {200, FilterCondition::ClearState, 2}, song(1000), 0, true, true},
        {"clear state 2 on NORMAL",
         {200, FilterCondition::ClearState, 2},
         song(1000),
         1,
         true,
         false},
        {"not played on NORMAL", {201, FilterCondition::ClearState, 0}, song(1000), 1, true, true},
        // The clear state must be equal, not at least: a full combo is no mere clear.
        {"clear state 2 on a full combo",
         {200, FilterCondition::ClearState, 2},
         song(1010),
         1,
         true,
         false},
        {"full combo on a full combo",
         {204, FilterCondition::ClearState, 4},
         song(1010),
         1,
         true,
         true},
        {"failed on HARD", {202, FilterCondition::ClearState, 1}, song(1000), 2, true, true},
        {"level 5 on NORMAL", {105, FilterCondition::Level, 5}, song(1000), 1, true, true},
        {"level 5 on EASY", {105, FilterCondition::Level, 5}, song(1000), 0, true, false},
        {"level of a slot outside", {105, FilterCondition::Level, 0}, song(1000), 7, true, true},
        {"rank S on EASY", {305, FilterCondition::Rank, 5}, song(1000), 0, true, true},
        {"rank D on HARD", {300, FilterCondition::Rank, 1}, song(1000), 2, true, true},
        {"rank 0 never played", {300, FilterCondition::Rank, 0}, song(1000), 1, true, true},
        {"rank S on unplayed", {305, FilterCondition::Rank, 5}, song(1000), 1, true, false},
        {"category 8 vocal", {2, FilterCondition::Category, 8}, song(2000), 0, true, true},
        {"category 8 on category 1", {2, FilterCondition::Category, 8}, song(1000), 0, false, true},
        {"category mask 1|8", {2, FilterCondition::Category, 9}, song(1000), 0, true, true},
        {"pickup", {3, FilterCondition::Pickup, 0}, song(1000), 0, true, true},
        {"pickup off", {3, FilterCondition::Pickup, 0}, song(1010), 0, false, true},
        {"favourite", {4, FilterCondition::Favorite, 0}, song(1010), 0, true, true},
        {"not favourite", {4, FilterCondition::Favorite, 0}, song(1000), 0, false, true},
        {"chaos", {5, FilterCondition::Chaos, 0}, song(1040), 0, true, true},
        {"no chaos", {5, FilterCondition::Chaos, 0}, song(1000), 0, false, true},
        {"unused type 6", {6, 6, 0}, song(1000), 0, false, true},
        {"unused type 7", {7, 7, 0}, song(1000), 0, false, true},
        {"unused type 10", {10, 10, 0}, song(1000), 0, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterUtils::isValidMusic(c.condition, c.music), c.atSong) << c.what;
        EXPECT_EQ(FilterUtils::isValidNote(c.condition, c.music, c.index), c.atChart) << c.what;
    }
}

TEST_F(FilterTest, GroupsAreAlternativesAndAllRequired) {
    const FilterCondition vocal{1, FilterCondition::Category, 8};
    const FilterCondition pickup{2, FilterCondition::Pickup, 0};
    const FilterCondition level5{105, FilterCondition::Level, 5};
    const FilterCondition level13{113, FilterCondition::Level, 13};
    const FilterCondition unplayed{200, FilterCondition::ClearState, 0};
    const FilterCondition rankS{305, FilterCondition::Rank, 5};
    const MusicData light = song(1000);
    // Needed because the popup applies a group even when none of its toggles is on; failing here
    // would empty the song list.
    EXPECT_TRUE(FilterUtils::isValidMusic(FilterConditions(), light)) << "an empty group";
    EXPECT_TRUE(FilterUtils::isValidMusic(*group({vocal, pickup}), light)) << "OR within";
    EXPECT_FALSE(FilterUtils::isValidMusic(*group({vocal}), light));

    // One condition of each group must hold, and chart-level groups must hold together on one
    // chart. First Light has level 5 on NORMAL, which is unplayed, and rank S on EASY, which is
    // level 2. So level 5 with unplayed passes on NORMAL, while level 5 with rank S finds no
    // chart. Song-level groups are tied to no chart: pickup holds for the song while slot 4 meets
    // level 13.
    const struct {
        const char* what;
        Groups groups;
        int songId;
        bool passes;
    } cases[] = {
        {"no groups", {}, 1000, true},
        {"only empty groups", {group({}), group({}), group({}), group({})}, 1000, true},
        {"song-level OR", {group({vocal, pickup})}, 1000, true},
        {"song-level fails", {group({vocal})}, 1000, false},
        {"level 5 and unplayed: NORMAL", {group({level5}), group({unplayed})}, 1000, true},
        {"level 5 and rank S: not the same chart", {group({level5}), group({rankS})}, 1000, false},
        {"level 5 or 13 and rank S: still none",
         {group({level5, level13}), group({rankS})},
         1000,
         false},
        {"level 2 and rank S: EASY",
         {group({{102, FilterCondition::Level, 2}}), group({rankS})},
         1000,
         true},
        {"song- and chart-level", {group({pickup}), group({level13})}, 1000, true},
        {"a chart level no chart has", {group({{199, FilterCondition::Level, 99}})}, 1000, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterUtils::filter(song(c.songId), c.groups), c.passes) << c.what;
    }
    // The panel dims each chart by the same groups.
    const Groups levelAndUnplayed = {group({level5}), group({unplayed})};
    std::vector<bool> enabled;
    for (int i = 0; i < 5; ++i)
        enabled.push_back(FilterUtils::isEnable(light, i, levelAndUnplayed));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(FilterTest, TheSwitchAndTheKeywordGate) {
    const Groups none;
    const Groups vocalOnly = {group({{1, FilterCondition::Category, 8}})};
    MusicData noCharts(vexelLib::DataRow{{"id", "9990"}});
    // With both lists empty there is no slot to test. While the filter is on a song needs at least
    // one passing chart, so this one fails even with no groups.
    noCharts.level_list.clear();
    noCharts.note_id_list.clear();
    EXPECT_FALSE(FilterUtils::filter(noCharts, none)) << "a song without charts, filter on";
    EXPECT_FALSE(FilterUtils::filter(song(1000), vocalOnly));

    MasterMusicKeyword::getInstance()->search("glass");
    EXPECT_TRUE(FilterUtils::filter(song(1010), none));
    EXPECT_FALSE(FilterUtils::filter(song(1000), none));
    EXPECT_FALSE(FilterUtils::isEnable(song(1000), 0, none));

    // Switched off last, while the search for "glass" is still in force: the switch has to
    // override the groups, the keyword and the lack of charts, for whole songs and for single
    // charts alike.
    GlobalVariables::getInstance()->setEnableMusicFilter(false);
    EXPECT_TRUE(FilterUtils::filter(song(1000), vocalOnly));
    EXPECT_TRUE(FilterUtils::filter(noCharts, vocalOnly));
    EXPECT_TRUE(FilterUtils::isEnable(song(1000), 3, vocalOnly));
}

TEST_F(FilterTest, CoursesOfTheChosenCategory) {
    const std::vector<CourseData> courses = MasterCourse::getInstance()->getAll();
    ASSERT_EQ(courses.size(), 3u);
    // Each of the three courses has its own version, 1 to 3, so a category keeps exactly one
    // course, and 4, which no course has, keeps none.
    for (int category : {1, 2, 3, 4}) {
        int kept = 0;
        for (const CourseData& c : courses) {
            const bool keep = FilterUtils::checkFilter(c, category);
            EXPECT_EQ(keep, c.version == category) << c.id;
            kept += keep;
        }
        EXPECT_EQ(kept, category <= 3 ? 1 : 0) << category;
    }
}

// Typed text, the normaliser, the in-memory keyword table of the demo master database,
// and the songs it finds.
TEST_F(FilterTest, KeywordSearchEndToEnd) {
    // Blanks and apostrophes stay in the stored keywords: "mirror lake" is searched as
    // "mirrorlake" and "it's" as "its", and neither is found. "_" stands for any one character in
    // an SQL LIKE pattern; here it has to match just itself, so "n_d" finds "rain_drop" and no
    // other word with a letter between n and d.
    const struct {
        const char* typed;
        std::set<int> found;
    } cases[] = {
        {"ＧＬＡＳＳ", {1010}},        // fullwidth letters, any case
        {"ｼﾛｲ", {1070}},               // halfwidth katakana to hiragana
        {"シロイ　サカ", {1070}},      // katakana, the ideographic space removed
        {"ファースト", {1000}},        // a katakana reading, stored as hiragana
        {"ｶｵｽ", {1040}},               // the same reading typed halfwidth
        {"ミッドナイト・リレー", {}},  // the middle dot is no blank: kept
        {"Mirror", {1010, 1030, 2010}},
        {"mirror lake", {}},  // the blank is removed from the typed text only
        {"100%", {1060}},     // the percent sign is removed
        {"it's", {}},         // so is the apostrophe, not from "it's raining"
        {"＿", {1060}},       // becomes "_", which matches only itself
        {"ｎ＿ｄ", {1060}},   // "n_d" in "rain_drop", and no "n?d" elsewhere
        {"％", {}},           // the fullwidth percent is kept as typed
        {"no such song", {}},
    };
    for (const auto& c : cases) {
        MasterMusicKeyword::getInstance()->search(TextNormalizer::convert(std::string(c.typed)));
        std::set<int> found;
        // The groups are empty, so for a song with charts the keyword alone decides.
        for (const MusicData& m : MasterMusic::getInstance()->getAll())
            if (FilterUtils::filter(m, {})) found.insert(m.id);
        EXPECT_EQ(found, c.found) << c.typed;
    }
    // Two blanks normalise to nothing, and a search for nothing must not lock songs out.
    MasterMusicKeyword::getInstance()->search(TextNormalizer::convert(std::string("  ")));
    EXPECT_TRUE(MasterMusicKeyword::getInstance()->isValidMusicId(1000)) << "only blanks typed";
}

}  // namespace
