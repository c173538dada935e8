#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "play/notes/Note.h"
#include "play/notes/NoteInfo.h"
#include "tests/play/AllocationCounter.h"
#include "tests/play/ChartTestUtil.h"

using murex::Note;
using murex::NoteBlock;
using murex::NoteInfo;
using murex::NoteType;

namespace {

// A block lives while its maker or any of its notes does, whatever the order in which they
// let go: each order below frees it at its last step and not before.
TEST(NoteBlockTest, ABlockGoesWithTheLastOfItsHoldersInAnyOrder) {
    // Holders: 0 is the maker, 1 to 3 the notes.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3}, {1, 2, 3, 0}, {3, 0, 1, 2}, {2, 1, 0, 3}, {0, 3, 2, 1}};
    for (const auto& order : orders) {
        const int64_t before = allocation_counter::live();
        NoteBlock* block = NoteBlock::create(3);
        Note* notes[4] = {nullptr};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_FALSE(block->full());
            notes[i] = block->make(NoteType::Normal, static_cast<float>(i), 0.5f, "", 0.0f);
        }
        EXPECT_TRUE(block->full());
        const int64_t whole = allocation_counter::live();
        EXPECT_EQ(whole - before, 1);
        for (size_t step = 0; step < order.size(); ++step) {
            const int holder = order[step];
            if (holder == 0) {
                block->drop();
            } else {
                Note::release(notes[holder]);
                notes[holder] = nullptr;
            }
            // Every note still held reads as made (the sanitizer catches a freed block).
            for (int i = 1; i <= 3; ++i) {
                if (notes[i]) {
                    EXPECT_FLOAT_EQ(notes[i]->getTime(), static_cast<float>(i));
                }
            }
            EXPECT_EQ(allocation_counter::live(), step + 1 < order.size() ? whole : before);
        }
    }
}

TEST(NoteBlockTest, AMadeNoteIsTheConstructorsNoteWithTheNextTag) {
    NoteBlock* block = NoteBlock::create(2);
    Note* plain = new Note(NoteType::Wide, 2.0f, 0.25f, "", 0.4f);
    Note* made =
        block->make(NoteType::Wide, 2.0f, 0.25f, "a-sound-file-name-longer-than-16.wav", 0.4f);
    block->drop();
    EXPECT_EQ(made->getTag(), plain->getTag() + 1);
    EXPECT_FLOAT_EQ(made->getTime(), 2.0f);
    EXPECT_FLOAT_EQ(made->getPosition(), 0.25f);
    EXPECT_FLOAT_EQ(made->getWidth(), 0.4f);
    EXPECT_EQ(made->getFile(), "a-sound-file-name-longer-than-16.wav");
    EXPECT_EQ(made->getState(), Note::State::Normal);
    EXPECT_FLOAT_EQ(made->getCoincidentX(), -1.0f);
    Note::release(plain);
    Note::release(made);
}

// The dense demo chart's 5,067 notes take one block, not one allocation each; they outlive
// the NoteInfo, and given back one by one in any order they leave nothing behind.
TEST(NoteBlockTest, TheNotesOfAChartShareOneBlockAndOutliveTheParse) {
    const std::string text = readFile(std::string(GAME_SOURCE_DIR) + "/demo/charts/dense.json");
    std::vector<Note*> notes;
    notes.reserve(NoteInfo::MAX_NOTES);
    const int64_t before = allocation_counter::live();
    {
        NoteInfo info(text, NoteInfo::Options{});
        ASSERT_TRUE(info.isValid()) << info.getError();
        notes = info.getNotes();
    }
    ASSERT_GT(notes.size(), 5000u);
    size_t longNames = 0;  // a file name past the string's own room has a block of its own
    for (const Note* note : notes) longNames += note->getFile().size() > 15 ? 1 : 0;
    EXPECT_EQ(allocation_counter::live() - before, static_cast<int64_t>(1 + longNames));

    for (size_t i = 0; i < notes.size(); i += 2) Note::release(notes[i]);
    for (size_t i = notes.size(); i-- > 0;) {
        if (i % 2 == 0) continue;
        EXPECT_TRUE(std::isfinite(notes[i]->getScaledTime()));
        Note::release(notes[i]);
    }
    EXPECT_EQ(allocation_counter::live(), before);
}

// A chain begin dropped as a duplicate leaves its point to the chain's earlier begin, far
// away: the parse expected 7 middle points and makes 78, in further blocks.
TEST(NoteBlockTest, AChartThatOutgrowsItsFirstBlockGetsMore) {
    const std::string text =
        chart("[0,4,4,0,0,30,1], [1,4,4,3,0,10], [1,4,4,3,0,30,1], [1,4,8,3,1,31,1]");
    std::vector<Note*> notes;
    notes.reserve(100);
    const int64_t before = allocation_counter::live();
    {
        NoteInfo info(text, NoteInfo::Options{false, 4.0f});
        ASSERT_TRUE(info.isValid()) << info.getError();
        notes = info.getNotes();
    }
    // 2.25 s and the whole lane span apart at 600 px/s: 1,569 px, 78 points.
    size_t middles = 0;
    for (const Note* note : notes) middles += note->getType() == NoteType::ChainMiddle ? 1 : 0;
    EXPECT_EQ(middles, 78u);
    EXPECT_EQ(notes.size(), 81u);
    EXPECT_GT(allocation_counter::live() - before, 1);
    for (size_t i = 1; i < notes.size(); ++i) {
        EXPECT_LE(notes[i - 1]->getTime(), notes[i]->getTime());
    }
    for (Note* note : notes) Note::release(note);
    EXPECT_EQ(allocation_counter::live(), before);
}

}  // namespace
