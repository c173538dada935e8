#include <gtest/gtest.h>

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
    for (const bool mirror : {false, true}) {
        NoteInfo::Options options;
        options.mirror = mirror;
        NoteInfo info(demoChart(name), options);
        ASSERT_TRUE(info.isValid()) << name << ": " << info.getError();
        TakenNotes notes(info);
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
