/*
 * Feeds faulty chart texts to NoteInfo and checks that they are refused with the right error code
 * and reason, without notes and without memory left behind. One parameterised body runs over a
 * table of texts, most of them built by withInfo around a valid info object, so that the fault
 * under test is the one found. The tests after the table probe two limits more closely: the cap on
 * notes, which counts the generated chain points too, and the nesting depth, which must be found
 * without one stack frame per level.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/notes/NoteInfo.h"
#include "tests/play/AllocationCounter.h"
#include "tests/play/ChartTestUtil.h"

using murex::ChartError;
using murex::NoteInfo;

namespace {

// A member without the outer braces, so that a case can put its own notes member, or none, beside
// it. At 120 BPM a measure lasts 2 s.
const char* const INFO = R"("info": {"dir": "t", "bpm": 120})";

// The notes text is pasted in unchecked, which lets a case pass an unclosed bracket or a bare
// number: "5" gives "notes": [5]. The result ends in the chart's closing brace, and the
// TooDeepObjects case relies on that when it cuts off the last character.
std::string withInfo(const std::string& notes) {
    return std::string("{") + INFO + R"(, "notes": [)" + notes + "]}";
}

struct Malformed {
    // Also becomes part of the gtest test name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    std::string text;
    ChartError error;
    // Matched as a substring, so it should hold the index or number that tells which check fired.
    // In DuplicateBeginLeavesItsEndUnlinked the hold begin lies on the tap's time and lane and is
    // dropped; the reason must then name notes[2], the end that is left without a begin.
    const char* reasonPart;  // found in the reason
};

// gtest finds this by argument type and prints the name of a failing case instead of its text,
// which for TooManyElements runs to more than 200,000 characters.
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class NoteInfoMalformedTest : public ::testing::TestWithParam<Malformed> {};

// Rejected whole: no note handed out, and everything the parse allocated (the notes made
// before the fault included) given back once the NoteInfo is gone.
TEST_P(NoteInfoMalformedTest, RejectedWithItsReasonAndNothingLeft) {
    const Malformed& c = GetParam();
    std::string reason;
    reason.reserve(256);  // so that keeping the reason allocates nothing
    // Taken after the reserve, so the string's own buffer is in both readings and cancels out.
    const int64_t before = allocation_counter::live();
    // The results are kept outside the inner scope because the NoteInfo must be destroyed before
    // the second reading of live(); what it still holds would otherwise count as left behind.
    ChartError error = ChartError::None;
    size_t notes = 0;
    size_t speeds = 0;
    {
        NoteInfo info(c.text, NoteInfo::Options{});
        error = info.getErrorCode();
        reason = info.getError();
        notes = info.getNotes().size();
        speeds = info.getTimeScaleDataList().size();
        EXPECT_FALSE(info.isValid());
    }
    EXPECT_EQ(allocation_counter::live(), before);
    EXPECT_EQ(error, c.error);
    EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << reason;
    // A fault late in the text must not leave a partial result: in the link cases the three notes
    // of VALID_START come before the faulty element, and the count is still 0.
    EXPECT_EQ(notes, 0u);
    EXPECT_EQ(speeds, 0u);
}

// Three elements, so a faulty one put after the trailing comma is notes[3]. An element reads
// measure, lane count, division, lane, step, type and then what its type needs: here a tap, then
// the begin and end of hold 1. That end closes the link, so a later hold middle or end naming 1
// finds no open begin.
const std::string VALID_START = "[0,4,4,0,0,10], [0,4,4,1,1,20,1], [0,4,4,1,2,21,1], ";

// The cases run from the text as a whole through info and the fields of an element to links and
// limits. Numbers fail at different stages: a bpm of 1e400 does not fit a double and is NotJson,
// 1e39 fits a double but not a float and is BadBpm, and 1e-50 would be 0 as a float. Type
// 4294967306 is 2^32 + 10 and would pass as type 10 if cut to 32 bits. A bpm of 1e-40 is still
// above 0 as a float, but puts measure 1 at 2.4e42 s, hence BadTime.
INSTANTIATE_TEST_SUITE_P(
    Charts, NoteInfoMalformedTest,
    ::
        testing::Values(Malformed{"Empty", "", ChartError::NotJson, "not JSON"},
                        Malformed{"Syntax", withInfo("[0,4,4,0,0,10"), ChartError::NotJson,
                                  "syntax error"},
                        Malformed{"Array", "[]", ChartError::NotObject, "not a JSON object"},
                        Malformed{"Number", "12", ChartError::NotObject, "not a JSON object"},
                        Malformed{"TrailingText", withInfo("") + " x", ChartError::TrailingText,
                                  "after"},
                        Malformed{"SecondObject", withInfo("") + "{}", ChartError::TrailingText,
                                  "after"},
                        Malformed{"NotesMissing", std::string("{") + INFO + "}",
                                  ChartError::BadNotes, "notes"},
                        Malformed{"NotesObject", std::string("{") + INFO + R"(, "notes": {}})",
                                  ChartError::BadNotes, "notes"},
                        Malformed{
                            "LastNotesNotAnArray",
                            std::string("{") + INFO + R"(, "notes": [[0,4,4,0,0,10]], "notes": 5})",
                            ChartError::BadNotes, "notes"},
                        Malformed{"InfoMissing", R"({"notes": []})", ChartError::BadInfo, "info"},
                        Malformed{"InfoArray", R"({"notes": [], "info": []})", ChartError::BadInfo,
                                  "info"},
                        Malformed{"DirNumber", R"({"notes": [], "info": {"dir": 3, "bpm": 120}})",
                                  ChartError::BadInfo, "dir"},
                        Malformed{"BpmMissing", R"({"notes": [], "info": {"dir": ""}})",
                                  ChartError::BadBpm, "bpm"},
                        Malformed{"BpmText", R"({"notes": [], "info": {"dir": "", "bpm": "120"}})",
                                  ChartError::BadBpm, "bpm"},
                        Malformed{"BpmZero", chart("", "0"), ChartError::BadBpm, "bpm"},
                        Malformed{"BpmNegative", chart("", "-120"), ChartError::BadBpm, "bpm"},
                        Malformed{"BpmBeyondFloat", chart("", "1e39"), ChartError::BadBpm, "bpm"},
                        Malformed{"NumberBeyondDouble", chart("", "1e400"), ChartError::NotJson,
                                  "range"},
                        Malformed{"BpmBelowFloat", chart("", "1e-50"), ChartError::BadBpm, "bpm"},
                        Malformed{"ElementNotArray", withInfo(VALID_START + "5"),
                                  ChartError::BadElement, "notes[3] is not an array"},
                        Malformed{"ElementTooShort", withInfo(VALID_START + "[0,4,4,0,0]"),
                                  ChartError::BadElement, "notes[3] has 5 elements"},
                        Malformed{"HoldWithoutLink", withInfo("[0,4,4,0,0,20]"),
                                  ChartError::BadElement, "type 20 needs 7"},
                        Malformed{"WideHoldWithoutWidth", withInfo("[0,4,4,0,0,50,1]"),
                                  ChartError::BadElement, "type 50 needs 8"},
                        Malformed{"SoundWithoutFile", withInfo("[0,4,4,0,0,0]"),
                                  ChartError::BadElement, "type 0 needs 7"},
                        Malformed{"FieldText", withInfo(R"([0,"4",4,0,0,10])"),
                                  ChartError::BadElement, "notes[0][1] is not a number"},
                        Malformed{"FieldNull", withInfo("[0,4,4,null,0,10]"),
                                  ChartError::BadElement, "notes[0][3] is not a number"},
                        Malformed{"FileNumber", withInfo("[0,4,4,0,0,1,5]"), ChartError::BadElement,
                                  "notes[0][6] is not a string"},
                        Malformed{"LinkText", withInfo(R"([0,4,4,0,0,30,"a"])"),
                                  ChartError::BadElement, "notes[0][6] is not a number"},
                        Malformed{"IntOutOfRange", withInfo("[1e10,4,4,0,0,10]"),
                                  ChartError::BadElement, "notes[0][0] is out of range"},
                        Malformed{"TypeOutOfRange", withInfo("[0,4,4,0,0,4294967306]"),
                                  ChartError::BadElement, "notes[0][5] is out of range"},
                        Malformed{"WidthOutOfRange", withInfo("[0,4,4,0,0,40,1e39]"),
                                  ChartError::BadElement, "notes[0][6] is out of range"},
                        Malformed{"OneLane", withInfo("[0,1,4,0,0,10]"), ChartError::BadLaneCount,
                                  "below 2"},
                        Malformed{"NegativeLaneCount", withInfo("[0,-3,4,0,0,10]"),
                                  ChartError::BadLaneCount, "below 2"},
                        Malformed{"DivisionZero", withInfo("[0,4,0,0,0,10]"),
                                  ChartError::BadDivision, "division is 0"},
                        Malformed{"LanePastCount", withInfo("[0,4,4,4,0,10]"), ChartError::BadLane,
                                  "lane 4 is outside lane count 4"},
                        Malformed{"NegativeLane", withInfo("[0,4,4,-1,0,10]"), ChartError::BadLane,
                                  "lane -1"},
                        Malformed{"EventLaneChecked", withInfo("[0,4,4,7,0,3,2.0]"),
                                  ChartError::BadLane, "lane 7"},
                        Malformed{"BpmChangeZero", withInfo("[1,4,4,0,0,2,0]"), ChartError::BadBpm,
                                  "notes[0]: BPM"},
                        Malformed{"BpmChangeNegative", withInfo("[1,4,4,0,0,2,-60]"),
                                  ChartError::BadBpm, "notes[0]: BPM"},
                        // The link faults come after notes have been made: those must go too.
                        Malformed{"HoldEndWithoutBegin", withInfo(VALID_START + "[2,4,4,0,0,21,9]"),
                                  ChartError::UnknownLink,
                                  "notes[3]: hold link 9 names no open begin"},
                        Malformed{"HoldMiddleWithoutBegin",
                                  withInfo(VALID_START + "[2,4,4,0,0,22,1]"),
                                  ChartError::UnknownLink, "hold link 1"},
                        Malformed{"SecondHoldEnd", withInfo(VALID_START + "[2,4,4,0,0,21,1]"),
                                  ChartError::UnknownLink, "hold link 1"},
                        Malformed{"WideHoldEndWithoutBegin",
                                  withInfo(VALID_START + "[2,4,4,0,0,51,2,0.5]"),
                                  ChartError::UnknownLink, "hold link 2"},
                        Malformed{"ChainPointWithoutBegin",
                                  withInfo(VALID_START + "[2,4,4,0,0,31,1]"),
                                  ChartError::UnknownLink, "chain link 1"},
                        Malformed{"ChainLinkNamesOnlyAHold",
                                  withInfo("[0,4,4,0,0,20,5], [0,4,4,0,1,32,5], [0,4,4,0,2,21,5]"),
                                  ChartError::UnknownLink, "notes[1]: chain link 5"},
                        Malformed{"DuplicateBeginLeavesItsEndUnlinked",
                                  withInfo("[0,4,4,0,0,10], [0,4,4,0,0,20,1], [0,4,4,0,2,21,1]"),
                                  ChartError::UnknownLink, "notes[2]: hold link 1"},
                        Malformed{"TimeBeyondFloat",
                                  chart("[0,4,4,0,0,10], [1,4,4,0,0,10]", "1e-40"),
                                  ChartError::BadTime, "does not fit a float"},
                        // 200,000 s of chain at 600 px/s would be six million middle points.
                        Malformed{"ChainTooLong",
                                  withInfo(VALID_START + "[0,4,4,3,0,30,1], [100000,4,4,3,0,31,1]"),
                                  ChartError::TooManyNotes, "more than 100000 notes"},
                        // 72 bytes: two chain ends 99 measures apart at 1 BPM, over 700,000 points.
                        Malformed{
                            "SeventyEightBytesOfChain",
                            R"({"info":{"dir":"","bpm":1},"notes":[[0,2,1,0,0,30,0],[99,2,1,0,0,32,0]]})",
                            ChartError::TooManyNotes, "more than 100000 notes"},
                        Malformed{"TooManyElements", withInfo([] {
                                      // With the cap at 100000 this is 200,001 characters: zeros
                                      // at the even indices and commas between them, so 100,001
                                      // elements, one too many. None of them is an array, yet
                                      // TooManyNotes is expected and not BadElement, so the count
                                      // has to be checked before the elements are read.
                                      std::string zeros(2 * NoteInfo::MAX_NOTES + 1, '0');
                                      for (size_t i = 1; i < zeros.size(); i += 2) zeros[i] = ',';
                                      return zeros;
                                  }()),
                                  ChartError::TooManyNotes, "more than 100000 notes"},
                        Malformed{
                            "TooDeep", std::string("{") + INFO + R"(, "notes": [], "x": )" + std::string(40, '[') + std::string(40, ']') + "}",
                            ChartError::TooDeep, "nested deeper than 32"},
                        Malformed{
                            "TooDeepObjects",
                            [] {
                                std::string s = withInfo("");
                                // Takes off the chart's closing brace so that more members can
                                // follow; the return statement puts it back.
                                s.pop_back();
                                // Each round opens an object inside the one before and leaves it
                                // open, so the innermost is 41 levels deep with the chart's own
                                // object. The "y" member is there so that the next round's leading
                                // comma is valid JSON.
                                for (int i = 0; i < 40; ++i) s += R"(, "x": {"y": 1)";
                                return s + std::string(40, '}') + "}";
                            }(),
                            ChartError::TooDeep, "nested deeper than 32"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// At 240 BPM a measure lasts a second, and at hi-speed 4 a chain makes 30 middle points a
// second: 3,333 s of chain stay under the cap with its two ends, 3,334 s do not.
TEST(NoteInfoCapTest, GeneratedPointsCountTowardsTheCap) {
    // Both ends are in lane 0, so the distance along the chain comes from time alone. With a
    // division of 1 and step 0 the end falls exactly on its measure.
    const auto chainOf = [](int measures) {
        return std::string(R"({"info":{"dir":"","bpm":240},"notes":[[0,2,1,0,0,30,0],[)") +
               std::to_string(measures) + ",2,1,0,0,32,0]]}";
    };
    {
        NoteInfo info(chainOf(3333), NoteInfo::Options{false, 4.0f});
        ASSERT_TRUE(info.isValid()) << info.getError();
        TakenNotes notes(info);
        // 3333 x 30 middle points and the two ends make 99,992. The lower bound shows that the
        // points really were generated, since a chart of two notes would pass the upper one as
        // well.
        EXPECT_GT(notes.size(), 99900u);
        EXPECT_LE(notes.size(), NoteInfo::MAX_NOTES);
    }
    // One measure more gives 3334 x 30 = 100,020 points, over the cap before the ends are counted.
    // No notes are handed out, so there is nothing to take from this one.
    NoteInfo info(chainOf(3334), NoteInfo::Options{false, 4.0f});
    EXPECT_EQ(info.getErrorCode(), ChartError::TooManyNotes);
    EXPECT_TRUE(info.getNotes().empty());
}

TEST(NoteInfoNestingTest, ThirtyTwoLevelsAreAcceptedAndBracketsInStringsDoNotCount) {
    // The chart object and info are two levels, and 30 arrays inside info make 32, the deepest
    // that is accepted. One more bracket here would turn the test round.
    const std::string deep = std::string(30, '[') + std::string(30, ']');
    // Far more brackets than the limit, but inside a string. A depth count that did not follow
    // quotes would refuse the chart, and the comparison with getDir shows that they arrive
    // unchanged.
    const std::string brackets(5000, '[');
    NoteInfo info(R"({"info": {"dir": ")" + brackets + R"(", "bpm": 120, "x": )" + deep +
                      R"(}, "notes": [[0,4,4,0,0,10]]})",
                  NoteInfo::Options{});
    ASSERT_TRUE(info.isValid()) << info.getError();
    TakenNotes notes(info);
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(info.getDir(), brackets);
}

TEST(NoteInfoNestingTest, ThousandsOfLevelsAreRejectedWithoutRecursion) {
    // Three shapes: arrays opened and not closed, arrays properly closed, and objects nested
    // through their notes member. The unclosed ones must give TooDeep and not NotJson, so the
    // depth has to be noticed before the reader comes to the missing end. A reader that called
    // itself once per level could run out of stack here.
    const std::string texts[] = {
        std::string(100000, '['),
        std::string(100000, '[') + std::string(100000, ']'),
        [] {
            std::string s;
            for (int i = 0; i < 50000; ++i) s += R"({"notes":)";
            return s;
        }(),
    };
    for (const std::string& text : texts) {
        NoteInfo info(text, NoteInfo::Options{});
        EXPECT_EQ(info.getErrorCode(), ChartError::TooDeep);
        EXPECT_TRUE(info.getNotes().empty());
    }
}

}  // namespace
