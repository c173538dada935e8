/*
 * Parses valid charts and checks the notes that come out: their times, lanes, links, groups,
 * scroll list and generated chain points. A fixture holding many kinds of note is compared field
 * by field with a table, and small inline charts then take one rule at a time. Notes come out
 * sorted by time, and the indices in the tests rely on that; where notes share a time, some tests
 * look them up by type instead. Unless a test says otherwise, a chart runs at 120 BPM with a
 * lead-in of 2.5 s, so measure 1 starts at 4.5 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/notes/NoteInfo.h"
#include "tests/play/ChartTestUtil.h"

using murex::Note;
using murex::NoteInfo;
using murex::NoteType;
using murex::TimeScaleData;

namespace {

NoteInfo::Options options(bool mirror, float hiSpeed) {
    NoteInfo::Options o;
    o.mirror = mirror;
    o.hiSpeed = hiSpeed;
    return o;
}

// The fixture at 120 BPM (2 s a measure, then 1 s after the change to 240 at measure 3),
// scroll speed 1.5 from the start, 2.0 from 6.5 s, 1.0 from 9.0 s. Hi-speed 1 gives three
// middle points for each chain step of 0.5 s in one lane (75 px).
struct Expected {
    NoteType type;
    float time, scaledTime, position, width, option;
    const char* file;
    // Middle points are made after the point that ends their step: the chain point has tag 8 and
    // the three points before it in time have 9 to 11.
    int tag;  // after the first note's tag, in order of construction
    bool coincident;
    // Set on the leftmost note of a group to the position of the rightmost; -1 on the others and
    // outside groups.
    float coincidentX;
    // Next and prev join the points of a hold or chain; left and right join the outermost notes of
    // a group, so the middle one of three has neither.
    int next, prev, left, right;  // indices in the sorted list, -1 for none
};

// Scaled time adds up seconds times scroll speed: the note at 9.5 s has 6.5 x 1.5 + 2.5 x 2.0 +
// 0.5 x 1.0 = 15.25. Wide notes carry their width in option too, while a BPM change has the new
// BPM there and a width of 0.
const Expected EVERY_KIND[] = {
    {NoteType::BgmStart, 2.5f, 3.75f, 0.0f, 0.0f, 0.0f, "bgm.ogg", 0, false, -1, -1, -1, -1, -1},
    {NoteType::SoundEvent, 2.5f, 3.75f, 0.0f, 0.0f, 0.0f, "se.wav", 1, false, -1, -1, -1, -1, -1},
    {NoteType::Normal, 4.5f, 6.75f, 0.25f, 0.0f, 0.0f, "", 2, true, 0.75f, -1, -1, -1, 3},
    {NoteType::Normal, 4.5f, 6.75f, 0.75f, 0.0f, 0.0f, "", 3, true, -1, -1, -1, 2, -1},
    // Tag 5 went to the tap that duplicated this wide note and was dropped.
    {NoteType::Wide, 5.0f, 7.5f, 0.0f, 0.5f, 0.5f, "", 4, false, -1, -1, -1, -1, -1},
    {NoteType::ChainBegin, 5.5f, 8.25f, 0.0f, 0.0f, 0.0f, "", 6, true, 0.5f, 10, -1, -1, 6},
    {NoteType::ChargeBegin, 5.5f, 8.25f, 0.5f, 0.0f, 0.0f, "", 7, true, -1, 11, -1, 5, -1},
    {NoteType::ChainMiddle, 5.625f, 8.4375f, 0.0f, 0.0f, 0.0f, "", 9, false, -1, -1, -1, -1, -1},
    {NoteType::ChainMiddle, 5.75f, 8.625f, 0.0f, 0.0f, 0.0f, "", 10, false, -1, -1, -1, -1, -1},
    {NoteType::ChainMiddle, 5.875f, 8.8125f, 0.0f, 0.0f, 0.0f, "", 11, false, -1, -1, -1, -1, -1},
    {NoteType::ChainPoint, 6.0f, 9.0f, 0.0f, 0.0f, 0.0f, "", 8, true, 0.75f, 15, 5, -1, 11},
    {NoteType::ChargeMiddle, 6.0f, 9.0f, 0.75f, 0.0f, 0.0f, "", 12, true, -1, 16, 6, 10, -1},
    {NoteType::ChainMiddle, 6.125f, 9.1875f, 0.0f, 0.0f, 0.0f, "", 14, false, -1, -1, -1, -1, -1},
    {NoteType::ChainMiddle, 6.25f, 9.375f, 0.0f, 0.0f, 0.0f, "", 15, false, -1, -1, -1, -1, -1},
    {NoteType::ChainMiddle, 6.375f, 9.5625f, 0.0f, 0.0f, 0.0f, "", 16, false, -1, -1, -1, -1, -1},
    {NoteType::ChainEnd, 6.5f, 9.75f, 0.0f, 0.0f, 0.0f, "", 13, true, 1.0f, -1, 10, -1, 16},
    {NoteType::ChargeEnd, 6.5f, 9.75f, 1.0f, 0.0f, 0.0f, "", 17, true, -1, -1, 11, 15, -1},
    {NoteType::WideChargeBegin, 7.0f, 10.75f, 0.0f, 0.4f, 0.4f, "", 18, false, -1, 19, -1, -1, -1},
    {NoteType::WideChargeMiddle, 7.5f, 11.75f, 0.0f, 0.4f, 0.4f, "", 19, false, -1, -1, -1, -1, -1},
    {NoteType::WideChargeEnd, 8.0f, 12.75f, 0.0f, 0.4f, 0.4f, "", 20, false, -1, -1, 17, -1, -1},
    {NoteType::BpmChange, 8.5f, 13.75f, 0.0f, 0.0f, 240.0f, "", 21, false, -1, -1, -1, -1, -1},
    {NoteType::Normal, 9.5f, 15.25f, 0.0f, 0.0f, 0.0f, "", 22, true, 1.0f, -1, -1, -1, 23},
    {NoteType::Normal, 9.5f, 15.25f, 0.5f, 0.0f, 0.0f, "", 23, true, -1, -1, -1, -1, -1},
    {NoteType::Normal, 9.5f, 15.25f, 1.0f, 0.0f, 0.0f, "", 24, true, -1, -1, -1, 21, -1},
};

TEST(NoteInfoTest, EveryKindFixtureNoteByNote) {
    NoteInfo info(readFile(fixturePath("every_kind.json")), options(false, 1.0f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    EXPECT_EQ(info.getDir(), "fixture_every_kind");
    EXPECT_FLOAT_EQ(info.getBpm(), 120.0f);
    ASSERT_EQ(notes.size(), std::size(EVERY_KIND));
    // Tags run on from notes made earlier in the process, so just the distance from the first is
    // fixed. The first note in time is also the first one made here.
    const int firstTag = notes[0]->getTag();
    for (size_t i = 0; i < notes.size(); ++i) {
        const Expected& e = EVERY_KIND[i];
        const Note* n = notes[i];
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_EQ(n->getType(), e.type);
        EXPECT_FLOAT_EQ(n->getTime(), e.time);
        EXPECT_FLOAT_EQ(n->getScaledTime(), e.scaledTime);
        EXPECT_FLOAT_EQ(n->getPosition(), e.position);
        EXPECT_FLOAT_EQ(n->getBasePosition(), e.position);
        EXPECT_FLOAT_EQ(n->getWidth(), e.width);
        EXPECT_FLOAT_EQ(n->getOption(), e.option);
        EXPECT_EQ(n->getFile(), e.file);
        EXPECT_EQ(n->getTag() - firstTag, e.tag);
        EXPECT_EQ(n->getCoincident(), e.coincident);
        EXPECT_FLOAT_EQ(n->getCoincidentX(), e.coincidentX);
        // Links are compared as indices in the sorted list, which lets the table state them
        // without pointers.
        EXPECT_EQ(notes.indexOf(n->getNextNote()), e.next);
        EXPECT_EQ(notes.indexOf(n->getPrevNote()), e.prev);
        EXPECT_EQ(notes.indexOf(n->getLeftNote()), e.left);
        EXPECT_EQ(notes.indexOf(n->getRightNote()), e.right);
        EXPECT_EQ(n->getState(), Note::State::Normal);
    }
    // The speed changes of the chart stand between an entry at 0 and a closing one at 100000 s.
    // The 0 entry takes the speed of the change at 2.5 s, the start of the chart, so the lead-in
    // scrolls at 1.5 as well.
    const std::vector<TimeScaleData> speeds = {
        {0.0f, 1.5f}, {2.5f, 1.5f}, {6.5f, 2.0f}, {9.0f, 1.0f}, {100000.0f, 1.0f}};
    EXPECT_EQ(info.getTimeScaleDataList(), speeds);
}

TEST(NoteInfoTest, TimesFollowBpmChanges) {
    // "bpm" 120: measure 1 at 0.5 s a beat x 4 + the 2.5 s lead-in; then 240 from measure 1.
    NoteInfo info(chart("[1,4,4,0,0,10], [1,4,4,0,0,2,240], [2,4,4,0,0,10], [2,4,8,1,3,10]"),
                  options(false, 4.0f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    ASSERT_EQ(notes.size(), 4u);
    // The change to 240 takes effect from its own time, so what lies at measure 1 stays at 4.5 s
    // and measure 2 comes 1 s later instead of 2 s. Tap and change share a time and keep the order
    // of the text.
    EXPECT_FLOAT_EQ(notes[0]->getTime(), 4.5f);
    EXPECT_EQ(notes[1]->getType(), NoteType::BpmChange);
    EXPECT_FLOAT_EQ(notes[1]->getTime(), 4.5f);
    EXPECT_FLOAT_EQ(notes[2]->getTime(), 5.5f);
    // Step 3 of 8 in a measure that now lasts 1 s: 5.5 + 3 / 8.
    EXPECT_FLOAT_EQ(notes[3]->getTime(), 5.875f);
}

TEST(NoteInfoTest, LanePositionsAndMirror) {
    const std::string text = chart(
        "[0,5,4,0,0,10], [0,5,4,4,1,10], [0,5,4,2,2,10],"
        "[1,5,4,1,0,10], [1,5,4,3,0,10],"
        "[2,5,4,0,0,20,7], [2,5,4,4,2,21,7]");
    {
        NoteInfo plain(text, options(false, 4.0f));
        ASSERT_TRUE(plain.isValid()) << plain.getError();
        TakenNotes notes(plain);
        ASSERT_EQ(notes.size(), 7u);
        EXPECT_FLOAT_EQ(notes[0]->getPosition(), 0.0f);
        EXPECT_FLOAT_EQ(notes[1]->getPosition(), 1.0f);
        EXPECT_FLOAT_EQ(notes[2]->getPosition(), 0.5f);
    }
    NoteInfo mirrored(text, options(true, 4.0f));
    ASSERT_TRUE(mirrored.isValid()) << mirrored.getError();
    TakenNotes notes(mirrored);
    ASSERT_EQ(notes.size(), 7u);
    EXPECT_FLOAT_EQ(notes[0]->getPosition(), 1.0f) << "lane 0 is drawn and judged at 1.0";
    EXPECT_FLOAT_EQ(notes[1]->getPosition(), 0.0f);
    EXPECT_FLOAT_EQ(notes[2]->getPosition(), 0.5f);
    // The mirrored lanes also order the group: lane 3 now comes first, on the left.
    EXPECT_FLOAT_EQ(notes[3]->getPosition(), 0.25f);
    // The group's left end must be chosen after mirroring: lane 3 at 0.75 becomes 0.25 and now
    // carries the position of the other end, 0.75, which was lane 1.
    EXPECT_FLOAT_EQ(notes[3]->getCoincidentX(), 0.75f);
    EXPECT_EQ(notes[3]->getRightNote(), notes[4]);
    EXPECT_EQ(notes[4]->getLeftNote(), notes[3]);
    EXPECT_FLOAT_EQ(notes[5]->getPosition(), 1.0f);
    EXPECT_FLOAT_EQ(notes[6]->getPosition(), 0.0f);
    // Mirroring moves the hold's ends to the other side but leaves the link between them.
    EXPECT_EQ(notes[5]->getNextNote(), notes[6]);
}

TEST(NoteInfoTest, SpeedChangesBuildTheScrollList) {
    // In the last case measure -5 starts at 2.5 - 5 x 2 = -7.5 s and measure 60000 at 2.5 +
    // 120,000 s. The list must be sorted by time even though its fixed entries at 0 and 100000
    // then are neither first nor last. The entry at 0 takes the speed of a change that is the
    // earliest element of the chart, as in the first case; a later change leaves it at 1.
    const struct {
        const char* name;
        std::string notes;
        std::vector<TimeScaleData> speeds;
    } cases[] = {
        {"at the earliest entry, the lead-in scrolls doubled too",
         "[0,4,4,0,0,3,2.0], [1,4,4,0,0,10]",
         {{0.0f, 2.0f}, {2.5f, 2.0f}, {100000.0f, 1.0f}}},
        {"later, only appended",
         "[0,4,4,0,0,10], [1,4,4,0,0,3,2.0]",
         {{0.0f, 1.0f}, {4.5f, 2.0f}, {100000.0f, 1.0f}}},
        {"no change", "[0,4,4,0,0,10]", {{0.0f, 1.0f}, {100000.0f, 1.0f}}},
        {"before measure 0 and past the end entry, sorted by time around both",
         "[-5,4,4,0,0,3,2.0], [0,4,4,0,0,10], [60000,4,4,0,0,3,0.5]",
         {{-7.5f, 2.0f}, {0.0f, 2.0f}, {100000.0f, 1.0f}, {120002.5f, 0.5f}}},
    };
    for (const auto& c : cases) {
        NoteInfo info(chart(c.notes), options(false, 4.0f));
        ASSERT_TRUE(info.isValid()) << c.name << ": " << info.getError();
        TakenNotes notes(info);
        EXPECT_EQ(info.getTimeScaleDataList(), c.speeds) << c.name;
        EXPECT_EQ(notes.size(), 1u) << c.name << ": a speed change makes no note";
    }
}

// The tap at 5.0 s has 4.5 s at scale 1 and 0.5 s at scale 2: 4.5 + 1.0 = 5.5. The one exactly on
// the change has nothing of the new scale yet and stays at 4.5.
TEST(NoteInfoTest, ScaledTimeIsTheIntegralOfTheScrollScale) {
    // List (0, 1), (4.5, 2), (100000, 1): taps at 4.0, 5.0 and 4.5 s.
    NoteInfo info(chart("[0,4,4,0,3,10], [1,4,4,0,0,3,2.0], [1,4,4,0,1,10], [1,4,4,1,0,10]"),
                  options(false, 4.0f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_FLOAT_EQ(notes[0]->getTime(), 4.0f);
    EXPECT_FLOAT_EQ(notes[0]->getScaledTime(), 4.0f);
    EXPECT_FLOAT_EQ(notes[1]->getTime(), 4.5f);
    EXPECT_FLOAT_EQ(notes[1]->getScaledTime(), 4.5f);
    EXPECT_FLOAT_EQ(notes[2]->getTime(), 5.0f);
    EXPECT_FLOAT_EQ(notes[2]->getScaledTime(), 5.5f);
}

// There is one middle point for each full 20 px: 75 px give 3.75, cut to 3, while 300 and 600 px
// give 15 and 30.
TEST(NoteInfoTest, HiSpeedSetsTheNumberOfChainMiddlePoints) {
    // A chain point 0.5 s after its begin in the same lane: 0.5 x 150 x hi-speed pixels.
    const std::string text = chart("[1,4,4,0,0,30,1], [1,4,4,0,1,31,1]");
    const struct {
        float hiSpeed;
        size_t middles;
    } cases[] = {{1.0f, 3}, {4.0f, 15}, {8.0f, 30}};
    for (const auto& c : cases) {
        NoteInfo info(text, options(false, c.hiSpeed));
        ASSERT_TRUE(info.isValid()) << info.getError();
        TakenNotes notes(info);
        EXPECT_EQ(notes.count(NoteType::ChainMiddle), c.middles) << c.hiSpeed;
        ASSERT_EQ(notes.size(), c.middles + 2);
        // The gap is split into one part more than there are points, so none falls on an end. With
        // 3 points the step is 0.5 / 4 = 0.125 s.
        const float step = 0.5f / static_cast<float>(c.middles + 1);
        for (size_t i = 1; i <= c.middles; ++i) {
            EXPECT_FLOAT_EQ(notes[i]->getTime(), 4.5f + step * static_cast<float>(i));
            EXPECT_EQ(notes[i]->getNextNote(), nullptr) << "middle points are not linked";
        }
        // The begin links straight to the chain point, over the middle points that lie between
        // them in the list.
        EXPECT_EQ(notes[0]->getNextNote(), notes[c.middles + 1]);
    }
}

// The distance is about 814 px, which is 40.7 steps of 20 px and so 40 points. They are spread
// evenly over the lanes as they are over time: point i of 40 lies at i / 41.
TEST(NoteInfoTest, ChainMiddlePointsAcrossLanes) {
    // 0.25 s and one lane of 800 px apart at hi-speed 4: sqrt(800^2 + 150^2) / 20 = 40.
    NoteInfo info(chart("[1,2,8,0,0,30,1], [1,2,8,1,1,32,1]"), options(false, 4.0f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    ASSERT_EQ(notes.count(NoteType::ChainMiddle), 40u);
    EXPECT_FLOAT_EQ(notes[1]->getPosition(), 1.0f / 41.0f);
    EXPECT_FLOAT_EQ(notes[40]->getPosition(), 40.0f / 41.0f);
}

// The distance is 0, which would give no middle point by the 20 px rule, but a chain step gets at
// least one.
TEST(NoteInfoTest, ChainPointAtItsBeginsPlaceGetsOneMiddlePointThere) {
    // Same time and lane: a step of the chain, not a duplicate of its begin.
    NoteInfo info(chart("[1,5,4,2,0,30,1],[1,5,4,2,0,31,1]"), options(false, 4.0f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    ASSERT_EQ(notes.size(), 3u);
    ASSERT_EQ(notes.count(NoteType::ChainMiddle), 1u);
    const Note* begin = nullptr;
    const Note* point = nullptr;
    // The three notes have the same time, so begin and point are looked up by type and not by
    // index.
    for (const Note* n : notes.notes()) {
        EXPECT_FLOAT_EQ(n->getTime(), 4.5f);
        EXPECT_FLOAT_EQ(n->getPosition(), 0.5f);
        if (n->getType() == NoteType::ChainBegin) begin = n;
        if (n->getType() == NoteType::ChainPoint) point = n;
    }
    ASSERT_NE(begin, nullptr);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(begin->getNextNote(), point);
    EXPECT_EQ(point->getPrevNote(), begin);
}

TEST(NoteInfoTest, OnlyTheChainsOwnStepEscapesTheDuplicateRule) {
    // A tap, or a point of another chain, on top of a chain note is still a duplicate.
    struct Case {
        const char* name;
        const char* notes;
        size_t count;  // middle points included
    };
    // Counts: the dropped tap leaves the begin alone, 1. The end on its own begin is kept and gets
    // a middle point, 3. In the last case the point belongs to chain 2 but lies on the begin of
    // chain 1, so it is dropped before it can make middle points, and the two begins are left.
    const Case cases[] = {
        {"tap on a chain begin", "[1,5,4,2,0,30,1],[1,5,4,2,0,10]", 1},
        {"chain end on its begin", "[1,5,4,2,0,30,1],[1,5,4,2,0,32,1]", 3},
        {"point of another chain", "[0,5,4,2,0,30,2],[1,5,4,2,0,30,1],[1,5,4,2,0,31,2]", 2},
    };
    for (const Case& c : cases) {
        NoteInfo info(chart(c.notes), options(false, 4.0f));
        ASSERT_TRUE(info.isValid()) << c.name << ": " << info.getError();
        TakenNotes notes(info);
        EXPECT_EQ(notes.size(), c.count) << c.name;
    }
}

// The list starts in ascending order, so next_permutation goes through all 24 orders. Whatever
// comes first in the text, the begin included, the four notes must be linked in order of time.
TEST(NoteInfoTest, HoldLinksWhateverTheOrderInTheText) {
    const std::vector<std::string> elements = {"[1,4,4,0,0,20,3]", "[1,4,4,1,1,22,3]",
                                               "[1,4,4,2,2,22,3]", "[1,4,4,3,3,21,3]"};
    std::vector<int> order = {0, 1, 2, 3};
    do {
        std::string text;
        for (int i : order) text += (text.empty() ? "" : ",") + elements[i];
        NoteInfo info(chart(text), options(false, 4.0f));
        ASSERT_TRUE(info.isValid()) << info.getError();
        TakenNotes notes(info);
        ASSERT_EQ(notes.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(notes[i]->getPrevNote(), i == 0 ? nullptr : notes[i - 1]);
            EXPECT_EQ(notes[i]->getNextNote(), i == 3 ? nullptr : notes[i + 1]);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(NoteInfoTest, HoldsAndChainsHaveSeparateLinkSpacesAndWideHoldsShareTheHolds) {
    // Hold 1 and chain 1 overlap; a wide hold end closes an ordinary hold begin of its id.
    NoteInfo info(chart("[1,4,4,0,0,20,1], [1,4,4,3,0,30,1], [1,4,4,0,2,51,1,0.5],"
                        "[1,4,4,3,2,31,1]"),
                  options(false, 0.1f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    // Even at hi-speed 0.1 the chain step makes a middle point, which would shift the indices, so
    // these points are left out first.
    std::vector<Note*> kept;
    for (Note* n : notes.notes()) {
        if (n->getType() != NoteType::ChainMiddle) kept.push_back(n);
    }
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0]->getType(), NoteType::ChargeBegin);
    // Hold 1 and chain 1 start together and end together, so a shared table of links would join
    // the wrong pair here.
    EXPECT_EQ(kept[0]->getNextNote(), kept[2]);
    EXPECT_EQ(kept[2]->getType(), NoteType::WideChargeEnd);
    EXPECT_EQ(kept[1]->getType(), NoteType::ChainBegin);
    EXPECT_EQ(kept[1]->getNextNote(), kept[3]);
}

TEST(NoteInfoTest, GroupsRunFromNoteToNoteAndSkipEvents) {
    // A measure of 2 s in 8000 steps: each tap 0.00075 s after the one before, so the third
    // is 0.0015 s after the first and still in its group.
    NoteInfo info(chart("[1,4,8000,0,0,10], [1,4,8000,1,3,10], [1,4,8000,2,6,10],"
                        "[1,4,8000,3,0,0,\"se.wav\"], [1,4,8000,3,40,10]"),
                  options(false, 4.0f));
    // The taps lie 0.00075 s apart and form one group. The last one, at step 40, is 0.01 s after
    // the start of the measure and must stay outside it.
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    ASSERT_EQ(notes.size(), 5u);
    // The sound event shares the first tap's time but is never grouped.
    const Note* first = nullptr;
    for (const Note* n : notes.notes()) {
        if (n->getType() == NoteType::SoundEvent) {
            EXPECT_FALSE(n->getCoincident());
        } else if (!first) {
            first = n;
        }
    }
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getCoincident());
    // The rightmost note of the group is the third tap, in lane 2 of 4: 2 / 3.
    EXPECT_FLOAT_EQ(first->getCoincidentX(), 2.0f / 3.0f);
    EXPECT_FALSE(notes[4]->getCoincident());
}

TEST(NoteInfoTest, TheLastOfDuplicateKeysCountsAndNestedKeysAreNotTheChart) {
    // If the first notes counted, the 5 would be refused as an element that is not an array. If
    // the first info counted, 60 BPM would put measure 1 at 2.5 + 4 = 6.5 s instead of 4.5. The
    // members inside other and info must not be taken for the chart's own.
    NoteInfo info(R"({"notes": [5], "info": {"dir": "a", "bpm": 60},
                      "other": {"notes": 7, "info": 3},
                      "notes": [[0,4,4,0,0,10], [1,4,4,0,0,10]],
                      "info": {"dir": "b", "bpm": 120, "notes": []}})",
                  options(false, 4.0f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    EXPECT_EQ(info.getDir(), "b");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_FLOAT_EQ(notes[1]->getTime(), 4.5f);
}

// A missing dir is accepted as empty, unlike a missing bpm, which is refused, or a dir that is
// there but is not a string.
TEST(NoteInfoTest, AChartWithoutDirPlaysWithAnEmptyDir) {
    NoteInfo info(R"({"notes": [[1,4,4,0,0,10]], "info": {"bpm": 120}})", options(false, 4.0f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    EXPECT_EQ(info.getDir(), "");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_FLOAT_EQ(notes[0]->getTime(), 4.5f);
}

// A type the parser does not know needs just the six common fields. It keeps its number in the
// note and is not turned into a tap.
TEST(NoteInfoTest, UnknownTypesAreKeptAsPlainNotes) {
    NoteInfo info(chart("[1,4,4,0,0,99], [1,4,4,0,1,10]"), options(false, 4.0f));
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(static_cast<int>(notes[0]->getType()), 99);
    EXPECT_FLOAT_EQ(notes[0]->getWidth(), 0.0f);
}

// An element is read as its JSON values: numbers in any spelling the JSON reader takes,
// white space anywhere, items past those the type reads skipped whatever they hold.
TEST(NoteInfoTest, ElementsReadAsTheirJsonValues) {
    const struct {
        const char* name;
        std::string element;
        NoteType type;
        float position, width;
        std::string file;
    } cases[] = {
        {"FractionsTruncate", "[1.9,4,4.5,0,0.7,10]", NoteType::Normal, 0.0f, 0.0f, ""},
        {"ExponentsAndSpace", " [ 1e0 ,\n 4 , 40E-1\t, 3 , 0 , 10 ] ", NoteType::Normal, 1.0f, 0.0f,
         ""},
        {"LeadingZeros", "[01,004,04,02,-0,010]", NoteType::Normal, 2.0f / 3.0f, 0.0f, ""},
        {"ItemsPastTheType", R"([1,4,4,1,0,10,"x",0,[1,{"a":[2]}],"y",null,true,-0.5])",
         NoteType::Normal, 1.0f / 3.0f, 0.0f, ""},
        {"EscapedFileName", R"([1,4,4,0,0,0,"s\u00e9\n\"a\".wav", 3])", NoteType::SoundEvent, 0.0f,
         0.0f, "s\xc3\xa9\n\"a\".wav"},
        {"WidthSpelledAsExponent", "[1,4,4,0,0,40,5e-1]", NoteType::Wide, 0.0f, 0.5f, ""},
        {"WideHoldWidth", "[1,4,4,0,0,52,-0,25E-2]", NoteType::WideChargeMiddle, 0.0f, 0.25f, ""},
    };
    for (const auto& c : cases) {
        NoteInfo info(chart(c.element), options(false, 4.0f));
        ASSERT_TRUE(info.isValid()) << c.name << ": " << info.getError();
        TakenNotes notes(info);
        ASSERT_EQ(notes.size(), 1u) << c.name;
        EXPECT_EQ(notes[0]->getType(), c.type) << c.name;
        // The elements all start at measure 1, step 0, whatever their spelling, so one time fits
        // them all.
        EXPECT_FLOAT_EQ(notes[0]->getTime(), 4.5f) << c.name;
        EXPECT_FLOAT_EQ(notes[0]->getPosition(), c.position) << c.name;
        EXPECT_FLOAT_EQ(notes[0]->getWidth(), c.width) << c.name;
        EXPECT_EQ(notes[0]->getFile(), c.file) << c.name;
    }
}

}  // namespace
