/*
 * Checks that NoteInfo accepts the demo charts, read both as JSON files from the source tree and
 * as rows of a SQLite database, and that the showcase and dense charts contain what a demo must
 * show. Every test works in the same order: parse the text, check isValid(), then give the result
 * to TakenNotes, which releases the notes at the end of the scope.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>

#include "play/notes/NoteInfo.h"
#include "tests/play/ChartTestUtil.h"

using murex::Note;
using murex::NoteInfo;
using murex::NoteType;

namespace {

std::string demoChart(const std::string& name) {
    return readFile(std::string(GAME_SOURCE_DIR) + "/demo/charts/" + name);
}

// Every kind that becomes a note (generated middle points included), and the speed changes
// seen in the scroll list.
void expectEveryKind(const std::string& name) {
    // The text is parsed afresh for each setting, since mirroring is an option of the parse.
    for (const bool mirror : {false, true}) {
        NoteInfo::Options options;
        options.mirror = mirror;
        NoteInfo info(demoChart(name), options);
        ASSERT_TRUE(info.isValid()) << name << ": " << info.getError();
        TakenNotes notes(info);
        // A set drops repeats, so the check below is on which kinds occur, not how often. A kind
        // outside the list fails it just as a missing one does.
        std::set<int> kinds;
        bool grouped = false;
        for (const Note* n : notes.notes()) {
            kinds.insert(static_cast<int>(n->getType()));
            grouped = grouped || n->getRightNote() != nullptr;
        }
        EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 10, 20, 21, 22, 30, 31, 32, 33, 40, 50, 51, 52}))
            << name;
        EXPECT_TRUE(grouped) << name;
        EXPECT_GT(info.getTimeScaleDataList().size(), 3u) << name;
    }
}

TEST(DemoChartsTest, ShowcaseUsesEveryKind) { expectEveryKind("showcase.json"); }

TEST(DemoChartsTest, DenseUsesEveryKindWithAboutThreeThousandNotes) {
    expectEveryKind("dense.json");
    NoteInfo info(demoChart("dense.json"), NoteInfo::Options{});
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    // Generated middle points are taken off: 3500 notes with 500 of them leave 3000, inside the
    // bounds.
    const size_t written = notes.size() - notes.count(NoteType::ChainMiddle);
    EXPECT_GT(written, 2900u);
    EXPECT_LT(written, 3100u);
}

TEST(DemoChartsTest, EasyParses) {
    NoteInfo info(demoChart("easy.json"), NoteInfo::Options{});
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    EXPECT_EQ(info.getDir(), "easy");
}

}  // namespace

namespace {

// The pack's master database carries the charts: every row of "note" must be one the
// parser takes, or the demo cannot be played.
TEST(DemoChartsTest, EveryChartOfTheDemoMasterDatabaseParses) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(GAME_DATA_DIR "/master.db", &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id, data FROM note", -1, &rows, nullptr), SQLITE_OK);
    int charts = 0;
    bool dense = false;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const int id = sqlite3_column_int(rows, 0);
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        // SQLite gives a null pointer for a NULL column, which must not reach a string. The text
        // belongs to the statement and lasts only until the next step.
        NoteInfo info(text ? text : "", NoteInfo::Options{});
        EXPECT_TRUE(info.isValid()) << id << ": " << info.getError();
        TakenNotes notes(info);
        EXPECT_FALSE(notes.notes().empty()) << id;
        dense = dense || notes.size() > 2900;
        ++charts;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_GT(charts, 0);
    EXPECT_TRUE(dense) << "the dense chart is in the pack";
}

}  // namespace
