/*
 * Checks how command-line arguments become a HostOptions value, or a refusal with an exact
 * message. Parsing is a plain function of its arguments: the result carries ok, help, error and
 * options, and each call starts again from the defaults. Accepted arguments are tested in groups,
 * refused ones through a table with one named test for each row. The last test covers how the
 * default folders are derived from two environment values passed in as parameters.
 */
#include <gtest/gtest.h>

#include "platform/host/HostOptions.h"

using engine::HostOptions;

namespace {

// The declared parameter type lets the tests pass a braced list, an empty one included, which then
// becomes a vector of strings.
HostOptions::Parsed parse(std::vector<std::string> args) { return HostOptions::parse(args); }

TEST(HostOptionsTest, DefaultsRunThreeSecondsAsFastAsPossible) {
    const auto p = parse({});
    ASSERT_TRUE(p.ok);
    EXPECT_FALSE(p.help);
    EXPECT_EQ(p.options.length, HostOptions::Length::SECONDS);
    EXPECT_DOUBLE_EQ(p.options.seconds, 3.0);
    EXPECT_FALSE(p.options.realtime);
    EXPECT_FALSE(p.options.emptyScene);
    EXPECT_TRUE(p.options.writablePath.empty());
    EXPECT_TRUE(p.options.resourcePaths.empty());
    EXPECT_TRUE(p.options.lifecycle.empty());
}

TEST(HostOptionsTest, ReadsEveryOptionInBothForms) {
    // Mixes "--name value" with "--name=value". --resources is given once in each form to show
    // that repeats add to the list in order instead of replacing it.
    const auto p = parse({"--writable", "/w", "--resources=/r1", "--resources", "/r2", "--cloud=/c",
                          "--asset-server", "http://127.0.0.1:8080/assets/", "--realtime",
                          "--frames=120", "--touches", "t.txt", "--log=l.txt", "--background-at",
                          "1.5", "--foreground-at=2", "--background-at", "0.25"});
    ASSERT_TRUE(p.ok) << p.error;
    const HostOptions& o = p.options;
    EXPECT_EQ(o.writablePath, "/w");
    EXPECT_EQ(o.resourcePaths, (std::vector<std::string>{"/r1", "/r2"}));
    EXPECT_EQ(o.cloudPath, "/c");
    EXPECT_EQ(o.assetServer, "http://127.0.0.1:8080/assets/");
    EXPECT_TRUE(o.realtime);
    // Giving --frames sets the kind of length as well as the number, in place of the default three
    // seconds.
    EXPECT_EQ(o.length, HostOptions::Length::FRAMES);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.touchScriptPath, "t.txt");
    EXPECT_EQ(o.logPath, "l.txt");
    // Lifecycle entries keep the order of the command line and are not sorted by time: 1.5, 2,
    // then 0.25.
    ASSERT_EQ(o.lifecycle.size(), 3u);
    EXPECT_DOUBLE_EQ(o.lifecycle[0].time, 1.5);
    EXPECT_EQ(o.lifecycle[0].kind, HostOptions::Lifecycle::BACKGROUND);
    EXPECT_DOUBLE_EQ(o.lifecycle[1].time, 2.0);
    EXPECT_EQ(o.lifecycle[1].kind, HostOptions::Lifecycle::FOREGROUND);
    EXPECT_DOUBLE_EQ(o.lifecycle[2].time, 0.25);

    EXPECT_EQ(parse({"--until-quit"}).options.length, HostOptions::Length::UNTIL_QUIT);
    EXPECT_TRUE(parse({"--empty-scene"}).options.emptyScene);
    EXPECT_EQ(parse({"--screenshots", "shots"}).options.screenshotsPath, "shots");
    EXPECT_EQ(parse({"--screenshots=/s"}).options.screenshotsPath, "/s");
    EXPECT_TRUE(parse({}).options.screenshotsPath.empty());
    EXPECT_EQ(parse({"--font", "/f.ttf"}).options.fontPath, "/f.ttf");
    EXPECT_EQ(parse({}).options.fontPath, HostOptions::DEFAULT_FONT);
    // A flag refuses any value, even one that would agree with it.
    EXPECT_FALSE(parse({"--empty-scene=yes"}).ok);
    EXPECT_DOUBLE_EQ(parse({"--seconds", "0.5"}).options.seconds, 0.5);
    EXPECT_TRUE(parse({"--writable", "/w", "--help"}).help);
}

struct BadArgs {
    // Used as the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadArgs.
// Failures then show the row's name in place of its raw bytes.
void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.name; }

class HostOptionsBadTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(HostOptionsBadTest, IsRefusedWithAReason) {
    const auto p = HostOptions::parse(GetParam().args);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, GetParam().error);
}

// Messages are compared in full, so a change of wording in the parser must be made here too.
// Several rows catch what a simple number parser lets through: "nan" is not less than zero, so a
// check for negative values alone would accept it, "-1" would wrap round in an unsigned
// conversion, and "1s" starts with a valid number.
INSTANTIATE_TEST_SUITE_P(
    Args, HostOptionsBadTest,
    ::testing::Values(
        BadArgs{"UnknownOption", {"--fast"}, "unknown option \"--fast\" (see --help)"},
        BadArgs{"StrayArgument", {"extra"}, "unknown option \"extra\" (see --help)"},
        BadArgs{"MissingValue", {"--writable"}, "--writable needs a value"},
        BadArgs{"EmptyValue", {"--log="}, "--log needs a non-empty value"},
        BadArgs{"ScreenshotsWithoutFolder", {"--screenshots"}, "--screenshots needs a value"},
        BadArgs{"FontWithoutFile", {"--font"}, "--font needs a value"},
        BadArgs{
            "WordFrames", {"--frames", "ten"}, "--frames wants a whole number >= 0, not \"ten\""},
        BadArgs{
            "NegativeFrames", {"--frames", "-1"}, "--frames wants a whole number >= 0, not \"-1\""},
        BadArgs{"NanSeconds",
                {"--seconds", "nan"},
                "--seconds wants a number of seconds >= 0, not \"nan\""},
        BadArgs{"NegativeSeconds",
                {"--seconds", "-2"},
                "--seconds wants a number of seconds >= 0, not \"-2\""},
        BadArgs{"SecondsWithUnit",
                {"--background-at", "1s"},
                "--background-at wants a number of seconds >= 0, not \"1s\""},
        BadArgs{"FramesAndSeconds",
                {"--frames", "5", "--seconds", "1"},
                "give only one of --seconds, --frames and --until-quit"},
        BadArgs{"UntilQuitAndFrames",
                {"--until-quit", "--frames", "5"},
                "give only one of --seconds, --frames and --until-quit"},
        BadArgs{"FlagWithValue", {"--realtime=yes"}, "--realtime takes no value"},
        BadArgs{"FtpServer",
                {"--asset-server", "ftp://x/"},
                "--asset-server wants an http:// or https:// address, not \"ftp://x/\""},
        BadArgs{"ServerWithSpace",
                {"--asset-server", "http://a b/"},
                "--asset-server wants an http:// or https:// address, not \"http://a b/\""},
        BadArgs{"ServerWithoutHost",
                {"--asset-server", "https://"},
                "--asset-server wants an http:// or https:// address, not \"https://\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The first argument wins if it is an absolute path; otherwise the second is used with
// "/.local/share" added. A trailing slash on the input is not doubled, and the result ends in
// exactly one.
TEST(HostOptionsTest, DefaultFoldersFollowTheUsersDataDirectory) {
    EXPECT_EQ(HostOptions::defaultWritablePath("/xdg", "/home/p"), "/xdg/tessaroll/");
    EXPECT_EQ(HostOptions::defaultWritablePath("/xdg/", "/home/p"), "/xdg/tessaroll/");
    // A relative XDG_DATA_HOME is not valid and is ignored.
    EXPECT_EQ(HostOptions::defaultWritablePath("rel", "/home/p"),
              "/home/p/.local/share/tessaroll/");
    EXPECT_EQ(HostOptions::defaultWritablePath(nullptr, "/home/p/"),
              "/home/p/.local/share/tessaroll/");
    // With neither value there is no default, and the empty string says so. Empty values count the
    // same as null ones.
    EXPECT_EQ(HostOptions::defaultWritablePath(nullptr, nullptr), "");
    EXPECT_EQ(HostOptions::defaultWritablePath("", ""), "");

    // The cloud folder sits beside the writable one, not inside it: the trailing slash, if there
    // is one, is dropped before "-cloud/" is added.
    EXPECT_EQ(HostOptions::defaultCloudPath("/home/p/.local/share/tessaroll/"),
              "/home/p/.local/share/tessaroll-cloud/");
    EXPECT_EQ(HostOptions::defaultCloudPath("/tmp/w"), "/tmp/w-cloud/");
}

}  // namespace
