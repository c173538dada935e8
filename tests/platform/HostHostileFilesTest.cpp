#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/platform/HostTestUtil.h"

namespace fs = std::filesystem;
using hosttest::readFile;
using hosttest::runHost;
using hosttest::TempDir;
using hosttest::writeFile;

namespace {

// game-host meets links and special files where it expects its log and its touch script:
// each is refused at once with exit code 2 and a message naming the file, nothing is
// written through a link, and nothing waits on a FIFO.
TEST(HostHostileFilesTest, LinksAndSpecialFilesAreRefusedWithExitCodeTwo) {
    TempDir dir;
    fs::create_directories(dir / "resources");
    writeFile(dir / "victim.txt", "precious");
    fs::create_symlink(dir / "victim.txt", dir / "log-link.txt");
    fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    writeFile(dir / "ok.txt", "0.1 began 1 10 10\n0.2 ended 1 10 10\n");

    const std::vector<std::string> base = {"--writable",      dir / "player", "--resources",
                                           dir / "resources", "--frames",     "20"};
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--log", dir / "log-link.txt"},
         "game-host: cannot write the log " + (dir / "log-link.txt") + ": is a link\n"},
        {{"--log", dir / "dangling.txt"},
         "game-host: cannot write the log " + (dir / "dangling.txt") + ": is a link\n"},
        {{"--log", dir / "fifo"},
         "game-host: cannot write the log " + (dir / "fifo") + ": is not a regular file\n"},
        {{"--log", "/dev/null"},
         "game-host: cannot write the log /dev/null: is not a regular file\n"},
        {{"--touches", "/dev/zero"},
         "game-host: /dev/zero: cannot read the touch script: is not a regular file\n"},
        {{"--touches", dir / "fifo"},
         "game-host: " + (dir / "fifo") +
             ": cannot read the touch script: is not a regular file\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = base;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = runHost(dir, args);
        EXPECT_EQ(run.exitCode, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(readFile(dir / "victim.txt"), "precious");
    EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));

    // A plain log and a script through a link the user named are fine.
    fs::create_symlink(dir / "ok.txt", dir / "script-link.txt");
    std::vector<std::string> args = base;
    for (const std::string& a :
         {std::string("--log"), dir / "run.log", std::string("--touches"), dir / "script-link.txt"})
        args.push_back(a);
    const auto run = runHost(dir, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(readFile(dir / "run.log").find("host touch began 1 10.00 10.00"), std::string::npos);
}

}  // namespace
