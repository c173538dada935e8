/*
 * Feeds small scripts to TouchScript and compares the resulting events, or the whole error
 * message, with values written out by hand. The parsing cases pass text straight to parse, along
 * with the file name that error messages start with. The loading cases go through real files,
 * links and a FIFO in a temporary folder. Every parse or load gets a fresh script and error
 * string, so no result leaks into the next check. Accepted scripts are checked for time order,
 * source line and field values; rejected ones must return false and leave the script empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/host/TouchScript.h"
#include "tests/platform/HostTestUtil.h"

using engine::TouchScript;
using Phase = engine::TouchScript::Phase;

namespace {

TEST(HostTouchScriptTest, ReadsTimedPhasesInDesignUnits) {
    TouchScript script;
    std::string error;
    // One script covers the layout rules together: comment and blank lines give no event, a tab
    // separates fields as a space does, a trailing comment and a carriage return are dropped, and
    // the last line needs no newline.
    ASSERT_TRUE(
        TouchScript::parse("# a tap and a two-finger slide\n"
                           "0.500 began 1 480 270\n"
                           "\n"
                           "0.600\tended 1 480.5 270.25   # lifted\r\n"
                           "1 began 0 0 0\n"
                           "1 began 2 959.5 539\n"
                           "1.25 moved 0 10 -4\n"
                           "1.5 cancelled 0 10 -4\n"
                           "1.5 ended 2 900 500",
                           "t.txt", script, error))
        << error;
    struct Want {
        double time;
        Phase phase;
        int id;
        float x, y;
        int line;
    };
    // Coordinates are expected as written, with no clamping: y -4 stays -4. Two pairs share a time
    // (1 and 1.5) and must keep their file order.
    const Want want[] = {
        {0.5, Phase::BEGAN, 1, 480, 270, 2}, {0.6, Phase::ENDED, 1, 480.5, 270.25, 4},
        {1, Phase::BEGAN, 0, 0, 0, 5},       {1, Phase::BEGAN, 2, 959.5, 539, 6},
        {1.25, Phase::MOVED, 0, 10, -4, 7},  {1.5, Phase::CANCELLED, 0, 10, -4, 8},
        {1.5, Phase::ENDED, 2, 900, 500, 9}};
    // Must stop the test on a mismatch, because the loop indexes events() by the length of want
    // and would read past the end of a shorter list.
    ASSERT_EQ(script.events().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const TouchScript::Event& e = script.events()[i];
        SCOPED_TRACE(i);
        // 0.6 has no exact binary form, so times are compared with a tolerance of a few units in
        // the last place, and x and y likewise at float precision.
        EXPECT_DOUBLE_EQ(e.time, want[i].time);
        EXPECT_EQ(e.phase, want[i].phase);
        EXPECT_EQ(e.id, want[i].id);
        EXPECT_FLOAT_EQ(e.x, want[i].x);
        EXPECT_FLOAT_EQ(e.y, want[i].y);
        EXPECT_EQ(e.line, want[i].line);
    }
}

TEST(HostTouchScriptTest, SortsByTimeKeepingFileOrderForEqualTimes) {
    TouchScript script;
    std::string error;
    // The ended line stands before its began line in the file but is later in time. The script is
    // still accepted, so the check that a touch is down has to follow time order, not file order.
    ASSERT_TRUE(
        TouchScript::parse("2 ended 1 5 5\n"
                           "1 began 1 0 0\n"
                           "1.5 moved 1 1 1\n"
                           "1.5 moved 1 2 2\n",
                           "t.txt", script, error))
        << error;
    std::vector<int> lines;
    for (const auto& e : script.events()) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 1}));
}

TEST(HostTouchScriptTest, EmptyAndCommentOnlyScriptsHoldNoTouches) {
    // A script without events is a success, not an error, so callers have to ask empty() to tell
    // it from one with touches. The last text also shows that a comment may be indented.
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing\n"}) {
        TouchScript script;
        std::string error;
        EXPECT_TRUE(TouchScript::parse(text, "t.txt", script, error)) << error;
        EXPECT_TRUE(script.empty());
    }
}

// One script that must be rejected. The message is compared in full, so any change of wording in
// the parser needs the same change here.
struct BadScript {
    const char* name;
    const char* text;
    const char* error;  // the whole message
};

// GoogleTest finds this through the namespace of BadScript, so the two must stay together. Without
// it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class HostTouchScriptBadTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(HostTouchScriptBadTest, FailsNamingTheFileAndLine) {
    TouchScript script;
    std::string error;
    // The name "touches.txt" is the start of every message in the table below; change both or
    // neither.
    EXPECT_FALSE(TouchScript::parse(GetParam().text, "touches.txt", script, error));
    EXPECT_EQ(error, GetParam().error);
    // A failure may not leave half a script behind: in BeganTwice the first line is valid, yet its
    // event must not remain.
    EXPECT_TRUE(script.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HostTouchScriptBadTest,
    ::testing::Values(
        BadScript{"TooFewFields", "0.5 began 1 480\n",
                  "touches.txt:1: expected \"TIME PHASE ID X Y\", found 4 fields"},
        BadScript{"TooManyFields", "# ok\n0.5 began 1 480 270 9\n",
                  "touches.txt:2: expected \"TIME PHASE ID X Y\", found 6 fields"},
        BadScript{"OneWord", "tap\n",
                  "touches.txt:1: expected \"TIME PHASE ID X Y\", found 1 field"},
        BadScript{"TimeWithUnit", "0.5s began 1 480 270\n",
                  "touches.txt:1: time \"0.5s\" is not a number of seconds >= 0"},
        BadScript{"NegativeTime", "-1 began 1 480 270\n",
                  "touches.txt:1: time \"-1\" is not a number of seconds >= 0"},
        BadScript{"NanTime", "nan began 1 480 270\n",
                  "touches.txt:1: time \"nan\" is not a number of seconds >= 0"},
        BadScript{"InfiniteTime", "inf began 1 480 270\n",
                  "touches.txt:1: time \"inf\" is not a number of seconds >= 0"},
        BadScript{"UnknownPhase", "\n\n0.5 tapped 1 480 270\n",
                  "touches.txt:3: phase \"tapped\" is not one of began, moved, ended, cancelled"},
        BadScript{"CapitalisedPhase", "0.5 Began 1 480 270\n",
                  "touches.txt:1: phase \"Began\" is not one of began, moved, ended, cancelled"},
        BadScript{"WordId", "0.5 began one 480 270\n",
                  "touches.txt:1: touch id \"one\" is not a whole number >= 0"},
        BadScript{"NegativeId", "0.5 began -2 480 270\n",
                  "touches.txt:1: touch id \"-2\" is not a whole number >= 0"},
        BadScript{"FractionalId", "0.5 began 1.5 480 270\n",
                  "touches.txt:1: touch id \"1.5\" is not a whole number >= 0"},
        BadScript{"HugeId", "0.5 began 99999999999 480 270\n",
                  "touches.txt:1: touch id \"99999999999\" is not a whole number >= 0"},
        BadScript{"CommaInX", "0.5 began 1 4,80 270\n",
                  "touches.txt:1: x \"4,80\" is not a number"},
        BadScript{"OverflowingY", "0.5 began 1 480 1e999\n",
                  "touches.txt:1: y \"1e999\" is not a number"},
        BadScript{"ControlBytesInY", "0.5 began 1 480 \x01\xff\n",
                  "touches.txt:1: y \"\\x01\\xff\" is not a number"},
        BadScript{"BeganTwice", "0.5 began 1 0 0\n0.6 began 1 0 0\n",
                  "touches.txt:2: touch 1 began while it is down"},
        BadScript{"MovedNotDown", "0.5 moved 3 0 0\n",
                  "touches.txt:1: touch 3 moved while it is not down"},
        BadScript{"CancelledAfterEnd", "0.5 began 3 0 0\n0.6 ended 3 0 0\n0.7 cancelled 3 0 0\n",
                  "touches.txt:3: touch 3 cancelled while it is not down"},
        BadScript{"TextWithoutQuotes", "1 text hello\n",
                  "touches.txt:1: expected TIME text \"WORDS\": the words go in double quotes"},
        BadScript{"TextUnclosed", "1 text \"hello\n",
                  "touches.txt:1: text: the closing quote is missing"},
        BadScript{"TextTrailing", "1 text \"a\" b\n",
                  "touches.txt:1: text: nothing may follow the closing quote but a comment"},
        BadScript{"TextUnknownEscape", "1 text \"a\\nb\"\n",
                  "touches.txt:1: text: only \\\" and \\\\ may follow a backslash"},
        BadScript{"TextControl", "1 text \"a\tb\"\n",
                  "touches.txt:1: text holds a control character"},
        BadScript{"TextBadTime", "soon text \"a\"\n",
                  "touches.txt:1: time \"soon\" is not a number of seconds >= 0"},
        BadScript{"ScreenshotWithoutName", "1 screenshot\n",
                  "touches.txt:1: expected \"TIME screenshot NAME\""},
        BadScript{"ScreenshotTwoNames", "1 screenshot a b\n",
                  "touches.txt:1: expected \"TIME screenshot NAME\""},
        BadScript{"ScreenshotPathName", "1 screenshot ../a\n",
                  "touches.txt:1: screenshot name \"../a\" is not 1 to 64 letters, digits, - or _"},
        BadScript{
            "ScreenshotLongName",
            "1 screenshot aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n",
            "touches.txt:1: screenshot name "
            "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\" is not 1 to 64 "
            "letters, digits, - or _"},
        BadScript{"ScreenshotBadTime", "later screenshot a\n",
                  "touches.txt:1: time \"later\" is not a number of seconds >= 0"},
        // Sorted first: the ended line comes before its began in time.
        BadScript{"EndedBeforeBeganInTime", "0.5 began 3 0 0\n0.4 ended 3 0 0\n",
                  "touches.txt:2: touch 3 ended while it is not down"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostTouchScriptTest, LoadReadsOnlyABoundedRegularFile) {
    hosttest::TempDir dir;
    hosttest::writeFile(dir / "ok.txt", "0.25 began 4 1 2\n");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // loader that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    { std::ofstream big(dir / "big.txt"); }
    // Sparse: as large as the bound allows plus one byte, without writing it.
    std::filesystem::resize_file(dir / "big.txt", TouchScript::MAX_BYTES + 1);
    // The two links differ only in their target, a regular file or a device that gives zero bytes
    // without end. The loader therefore has to judge what the link leads to, not the link.
    std::filesystem::create_symlink(dir / "ok.txt", dir / "link.txt");
    std::filesystem::create_symlink("/dev/zero", dir / "zero-link.txt");

    const std::string folder = dir.path().string();
    // An empty error doubles as the expected result: the loop takes it to mean that load returns
    // true and leaves the error string empty.
    const struct {
        std::string path;
        std::string error;  // "" when it loads
    } cases[] = {
        {dir / "ok.txt", ""},
        // A link the user names is followed to the regular file.
        {dir / "link.txt", ""},
        {dir / "none.txt",
         (dir / "none.txt") + ": cannot read the touch script: No such file or directory"},
        {folder, folder + ": is a folder, not a touch script"},
        // Neither blocks nor reads without end.
        {dir / "fifo", (dir / "fifo") + ": cannot read the touch script: is not a regular file"},
        {"/dev/zero", "/dev/zero: cannot read the touch script: is not a regular file"},
        {dir / "zero-link.txt",
         (dir / "zero-link.txt") + ": cannot read the touch script: is not a regular file"},
        {dir / "big.txt", (dir / "big.txt") + ": cannot read the touch script: is larger than " +
                              std::to_string(TouchScript::MAX_BYTES) + " bytes"},
    };
    for (const auto& c : cases) {
        TouchScript script;
        std::string error;
        const bool loaded = TouchScript::load(c.path, script, error);
        EXPECT_EQ(loaded, c.error.empty()) << c.path;
        EXPECT_EQ(error, c.error);
        // ok.txt holds one touch, with id 4, so a successful load gives one event, also through
        // the link, and a failed one gives none.
        EXPECT_EQ(script.events().size(), loaded ? 1u : 0u) << c.path;
        if (loaded) {
            EXPECT_EQ(script.events()[0].id, 4);
        }
    }
}

TEST(HostTouchScriptTest, TextLinesCarryTheQuotedWords) {
    TouchScript script;
    std::string error;
    ASSERT_TRUE(
        TouchScript::parse("1.5 text \"ロック #1\"   # the keyword\n"
                           "0.5 began 1 10 10\n"
                           "0.5 text \"say \\\"hi\\\" \\\\o/\"\n"
                           "2\ttext\t\"\"\n",
                           "t.txt", script, error))
        << error;
    // In time order the lines are 2, 3, 1, 4. The began and the first text share 0.5, so file
    // order puts the touch first.
    const auto& e = script.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].phase, Phase::BEGAN);
    EXPECT_EQ(e[1].phase, Phase::TEXT);
    EXPECT_EQ(e[1].text, "say \"hi\" \\o/");
    EXPECT_EQ(e[1].line, 3);
    EXPECT_EQ(e[2].text, "ロック #1");
    EXPECT_DOUBLE_EQ(e[2].time, 1.5);
    // Empty quotes are valid and still give an event, one with no words.
    EXPECT_EQ(e[3].text, "");
    EXPECT_STREQ(TouchScript::phaseName(Phase::TEXT), "text");
}

TEST(HostTouchScriptTest, ScreenshotLinesCarryTheirNameInTimeOrder) {
    TouchScript script;
    std::string error;
    // The name is written without quotes and ends up in the same text field that holds the words
    // of a text line. This one mixes letters, digits, _ and -, the characters a name may have.
    ASSERT_TRUE(
        TouchScript::parse("2 screenshot result_2-B  # after the count-up\n"
                           "0.5 began 1 10 10\n"
                           "1.25\tscreenshot play\n"
                           "1.5 ended 1 10 10\n",
                           "t.txt", script, error))
        << error;
    const auto& e = script.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[1].phase, Phase::SCREENSHOT);
    EXPECT_EQ(e[1].text, "play");
    EXPECT_DOUBLE_EQ(e[1].time, 1.25);
    EXPECT_EQ(e[3].phase, Phase::SCREENSHOT);
    EXPECT_EQ(e[3].text, "result_2-B");
    EXPECT_EQ(e[3].line, 1);
    EXPECT_STREQ(TouchScript::phaseName(Phase::SCREENSHOT), "screenshot");
}

}  // namespace
