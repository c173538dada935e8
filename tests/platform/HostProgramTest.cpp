/*
 * Runs the host program with chosen command-line options and judges it from outside: exit code,
 * printed output, log file and the folders it leaves behind. Each test works in its own temporary
 * directory, which the fixture fills with a resources folder and a touch script before the test
 * body starts. Tests of complete runs compare text exactly where the order or wording matters, and
 * tests of refused input also check which message comes out.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/HostTestUtil.h"

namespace fs = std::filesystem;
using hosttest::readFile;
using hosttest::runHost;
using hosttest::TempDir;
using hosttest::writeFile;

namespace {

class HostProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program refuses a resources folder that does not exist, so this one is made first.
        // The player folder is left unmade on purpose: the malformed-script test relies on its
        // absence.
        fs::create_directories(dir / "resources");
        // Fields are time in seconds, phase, touch id, x and y. The cancel at 0.700 falls between
        // the background at 0.5 and the foreground at 1.0 that the first test asks for.
        writeFile(dir / "touches.txt",
                  "# a tap, then a slide that the background cuts short\n"
                  "0.100 began 1 480 270\n"
                  "0.150 ended 1 480 270\n"
                  "0.300 began 2 100 50.5\n"
                  "0.400 moved 2 150 60\n"
                  "0.700 cancelled 2 150 60\n");
    }
    // Extra arguments go after the common ones, so a test names only what it varies.
    std::vector<std::string> options(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--writable",      dir / "player", "--resources",
                                         dir / "resources", "--log",        dir / "run.log"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    TempDir dir;
};

TEST_F(HostProgramTest, RunsTheGivenFramesOfAnEmptySceneTheSameWayEveryTime) {
    const std::vector<std::string> args =
        options({"--empty-scene", "--frames", "90", "--touches", dir / "touches.txt",
                 "--background-at", "0.5", "--foreground-at", "1.0"});
    const auto first = runHost(dir, args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Read before the second run, which writes to the same path. The comparison below would also
    // fail if the log were appended to instead of replaced.
    const std::string firstLog = readFile(dir / "run.log");
    const auto second = runHost(dir, args);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(readFile(dir / "run.log"), firstLog);
    EXPECT_EQ(second.out, first.out);

    // Without an application nothing stops the animation: every slot runs a frame.
    EXPECT_EQ(first.out,
              "game-host: ran 90 frames, 1.500 s of virtual time\n"
              "game-host: screens entered: Scene at 0.017 s\n"
              "game-host: saved: nothing\n"
              "game-host: downloaded: nothing\n"
              "game-host: player data in " +
                  (dir / "player") +
                  "/\n"
                  "game-host: log in " +
                  (dir / "run.log") + "\n");
    EXPECT_EQ(first.err, "");
    // What happened, in order.
    const char* expected[] = {
        "0.000 host start: writable ",
        // The game defines the native, so the host activity's call reaches it.
        "0.000 jni native jp/vexel/tessaroll/AppActivity.initCricket(Landroid/content/Context;)V",
        "0.000 host no application: an empty scene\n",
        "0.017 host scene entered: engine::Scene\n",
        "0.083 host touch began 1 480.00 270.00\n",
        "0.133 host touch ended 1 480.00 270.00\n",
        "0.283 host touch began 2 100.00 50.50\n",
        "0.383 host touch moved 2 150.00 60.00\n",
        "0.483 host background\n",
        "0.683 host touch cancelled 2 150.00 60.00\n",
        "0.983 host foreground\n",
        "1.500 host end: 90 frames, 1.500 s of virtual time\n",
    };
    // Each search starts where the previous match began, so a line found only earlier in the log
    // counts as missing. Other lines may stand between the expected ones. Two equal neighbours in
    // the list would match the same log line, so entries must differ.
    size_t at = 0;
    for (const char* line : expected) {
        const size_t found = firstLog.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\nin:\n"
                                            << firstLog;
        at = found;
    }
}

TEST_F(HostProgramTest, WithoutEmptySceneTheProgramStartsTheLinkedGame) {
    const auto run = runHost(dir, options({"--frames", "5"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = readFile(dir / "run.log");
    EXPECT_NE(log.find("0.000 host application launch\n"), std::string::npos) << log;
    // The first test expects this phrase in the log of an empty scene; here it must be absent.
    EXPECT_EQ(log.find("no application"), std::string::npos) << log;
}

TEST_F(HostProgramTest, AMalformedTouchScriptFailsWithExitCodeTwoNamingTheLine) {
    writeFile(dir / "bad.txt", "0.1 began 1 480 270\n# fine so far\n0.2 tapped 1 480 270\n");
    const auto run = runHost(dir, options({"--frames", "10", "--touches", dir / "bad.txt"}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "game-host: " + (dir / "bad.txt") +
                           ":3: phase \"tapped\" is not one of began, moved, ended, cancelled\n");
    EXPECT_EQ(run.out, "");
    // Refused before anything was made.
    EXPECT_FALSE(fs::exists(dir / "player"));
    EXPECT_FALSE(fs::exists(dir / "run.log"));
}

TEST_F(HostProgramTest, BadOptionsAndFoldersFailWithExitCodeTwo) {
    // These arguments are passed as they stand, without the fixture's common options, so each case
    // holds everything its run gets.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--frames", "x"}, "game-host: --frames wants a whole number >= 0, not \"x\"\n"},
        {{"--bogus"}, "game-host: unknown option \"--bogus\" (see --help)\n"},
        {{"--writable", dir / "p", "--resources", dir / "none"},
         "game-host: --resources " + (dir / "none") + ": no such folder\n"},
        {{"--writable", dir / "touches.txt", "--resources", dir / "resources"},
         "game-host: cannot use " + (dir / "touches.txt") + "/ as the writable directory\n"},
    };
    for (const Case& c : cases) {
        const auto run = runHost(dir, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(HostProgramTest, HelpPrintsTheUsage) {
    const auto run = runHost(dir, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // output begins with the usage line.
    EXPECT_EQ(run.out.rfind("usage: game-host [options]\n", 0), 0u);
    EXPECT_NE(run.out.find("--touches FILE"), std::string::npos);
}

TEST_F(HostProgramTest, PlayerDataGoesUnderTheUsersDataDirectoryByDefault) {
    // No writable folder is given. With XDG_DATA_HOME empty, the path is built from HOME, and the
    // program must create the missing parent folders as well.
    const auto run = runHost(dir, {"--frames", "1", "--resources", dir / "resources"},
                             {"HOME=" + (dir / "home"), "XDG_DATA_HOME="});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string writable = (dir / "home") + "/.local/share/tessaroll/";
    EXPECT_NE(run.out.find("game-host: player data in " + writable + "\n"), std::string::npos)
        << run.out;
    EXPECT_TRUE(fs::is_directory(writable));

    // With both variables set, XDG_DATA_HOME wins over HOME, and the game's folder sits directly
    // beneath it.
    const auto xdg = runHost(dir, {"--frames", "1", "--resources", dir / "resources"},
                             {"HOME=" + (dir / "home"), "XDG_DATA_HOME=" + (dir / "xdg")});
    ASSERT_EQ(xdg.exitCode, 0) << xdg.err;
    EXPECT_NE(xdg.out.find("game-host: player data in " + (dir / "xdg") + "/tessaroll/\n"),
              std::string::npos)
        << xdg.out;
}

}  // namespace
