/*
 * Checks file moves, removals and folder creation that are confined to a trusted folder. The first
 * test runs a table of cases: each one gets a fresh pair of folders, plants files or links in
 * them, makes one call and compares its result. After every call the outside folder must still
 * hold its one file, unchanged, whatever the call returned. The second test looks at how a folder
 * is opened below a trusted one, and at where links are refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/files/RegularFile.h"
#include "tests/platform/TempDir.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using platformtest::readFile;
using platformtest::writeFile;

// Names below a trusted folder: the moves, removals and folders made there never reach
// through a link, and the victim outside the folder is never touched.
struct BelowCase {
    const char* name;
    // Prepares the two folders before the call. Both paths end in a slash, so a name is appended
    // to them directly.
    std::function<void(const std::string& w, const std::string& outside)> plant;
    std::function<bool(const std::string& w, std::string& error)> act;
    // The result expected from act; where it is false, the error text must be filled in as well.
    bool ok;
    // Runs after the checks common to all cases, so it looks only at what is particular to this
    // one.
    std::function<void(const std::string& w, const std::string& outside)> check;
};

TEST(RegularFileBelowTest, NothingOutsideTheTrustedFolderIsMovedRemovedOrMade) {
    const auto linkFolder = [](const std::string& w, const std::string& o) {
        // Makes w/sub lead to the outside folder, so that w/sub/victim names the victim itself.
        fs::create_directory_symlink(o, w + "sub");
    };
    const auto nothing = [](const std::string&, const std::string&) {};
    const std::vector<BelowCase> cases = {
        {"folders are made", nothing,
         [](const std::string& w, std::string& e) {
             // None of the three levels exists yet, so one call has to make them all.
             return RegularFile::createFolders(w, w + "a/b/c", e);
         },
         true,
         [](const std::string& w, const std::string&) {
             EXPECT_TRUE(fs::is_directory(w + "a/b/c"));
         }},
        {"no folder is made through a link", linkFolder,
         [](const std::string& w, std::string& e) {
             return RegularFile::createFolders(w, w + "sub/deeper/", e);
         },
         false,
         [](const std::string&, const std::string& o) { EXPECT_FALSE(fs::exists(o + "deeper")); }},
        {"no folder is made outside", nothing,
         [](const std::string& w, std::string& e) {
             // The path climbs out with "..", without any link, and names a neighbour of w. The
             // common checks look only into the outside folder, so this case checks that neighbour
             // itself.
             return RegularFile::createFolders(w, w + "../made", e);
         },
         false,
         [](const std::string& w, const std::string&) { EXPECT_FALSE(fs::exists(w + "../made")); }},
        {"a file moves, replacing a link at its new name",
         [](const std::string& w, const std::string& o) {
             writeFile(w + "f.tmp", "new");
             // The new name is taken by a link to the victim. A move that wrote through the link
             // would leave "new" in the victim and fail the common check.
             fs::create_symlink(o + "victim", w + "f");
         },
         [](const std::string& w, std::string& e) {
             return RegularFile::moveDurably(w, w + "f.tmp", w + "f", e);
         },
         true,
         [](const std::string& w, const std::string&) {
             // is_symlink() looks at the name itself without following it, so this shows that the
             // link was replaced by the file.
             EXPECT_FALSE(fs::is_symlink(w + "f"));
             EXPECT_EQ(readFile(w + "f"), "new");
             EXPECT_FALSE(fs::exists(w + "f.tmp"));
         }},
        {"a link is never moved",
         [](const std::string& w, const std::string& o) {
             // Here the source is the link. exists() follows links, so a link moved to f would
             // resolve to the victim, and the check below would notice it.
             fs::create_symlink(o + "victim", w + "f.tmp");
         },
         [](const std::string& w, std::string& e) {
             return RegularFile::moveDurably(w, w + "f.tmp", w + "f", e);
         },
         false,
         [](const std::string& w, const std::string&) { EXPECT_FALSE(fs::exists(w + "f")); }},
        {"a FIFO is never moved (nor waited on)",
         [](const std::string& w, const std::string&) {
             // Opening a FIFO for reading normally blocks until a writer appears, and none does
             // here, so a plain open of the source would hang the test.
             ASSERT_EQ(::mkfifo((w + "f.tmp").c_str(), 0600), 0);
         },
         [](const std::string& w, std::string& e) {
             return RegularFile::moveDurably(w, w + "f.tmp", w + "f", e);
         },
         false,
         [](const std::string& w, const std::string&) { EXPECT_FALSE(fs::exists(w + "f")); }},
        {"nothing moves into a linked folder",
         [](const std::string& w, const std::string& o) {
             writeFile(w + "f.tmp", "new");
             fs::create_directory_symlink(o, w + "sub");
         },
         [](const std::string& w, std::string& e) {
             // The target exists outside under this very name, so following the link would
             // overwrite it.
             return RegularFile::moveDurably(w, w + "f.tmp", w + "sub/victim", e);
         },
         false,
         [](const std::string& w, const std::string&) { EXPECT_EQ(readFile(w + "f.tmp"), "new"); }},
        {"nothing moves out of a linked folder", linkFolder,
         [](const std::string& w, std::string& e) {
             return RegularFile::moveDurably(w, w + "sub/victim", w + "taken", e);
         },
         false,
         [](const std::string& w, const std::string&) { EXPECT_FALSE(fs::exists(w + "taken")); }},
        {"a folder is never replaced",
         [](const std::string& w, const std::string&) {
             writeFile(w + "f.tmp", "new");
             // A file inside makes f a folder that is not empty, and its content shows afterwards
             // whether it was left alone.
             writeFile(w + "f/inside", "kept");
         },
         [](const std::string& w, std::string& e) {
             return RegularFile::moveDurably(w, w + "f.tmp", w + "f", e);
         },
         false,
         [](const std::string& w, const std::string&) {
             EXPECT_EQ(readFile(w + "f/inside"), "kept");
         }},
        {"a link is removed, not what it points to",
         [](const std::string& w, const std::string& o) {
             fs::create_symlink(o + "victim", w + "f.tmp");
         },
         [](const std::string& w, std::string& e) {
             return RegularFile::remove(w, w + "f.tmp", e);
         },
         true,
         [](const std::string& w, const std::string&) {
             EXPECT_FALSE(fs::is_symlink(w + "f.tmp"));
         }},
        {"nothing is removed through a linked folder", linkFolder,
         [](const std::string& w, std::string& e) {
             // No check of its own is needed: the common ones read the victim and count the
             // entries beside it.
             return RegularFile::remove(w, w + "sub/victim", e);
         },
         false, nothing},
        {"a folder is not removed",
         [](const std::string& w, const std::string&) { writeFile(w + "f/inside", "kept"); },
         [](const std::string& w, std::string& e) { return RegularFile::remove(w, w + "f", e); },
         false,
         [](const std::string& w, const std::string&) {
             EXPECT_EQ(readFile(w + "f/inside"), "kept");
         }},
        {"a missing name is already gone", nothing,
         [](const std::string& w, std::string& e) {
             // Even the folder on the way is missing, and the result is still success, so callers
             // can remove a name without first testing for it.
             return RegularFile::remove(w, w + "none/f", e);
         },
         true, nothing},
    };
    for (const BelowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, because the cases reuse the names f, f.tmp and sub.
        platformtest::TempDir world("regular-below");
        const std::string w = world / "w/";
        const std::string outside = world / "outside/";
        fs::create_directories(w);
        writeFile(outside + "victim", "precious");
        c.plant(w, outside);
        std::string error;
        EXPECT_EQ(c.act(w, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
        EXPECT_EQ(readFile(outside + "victim"), "precious");
        // The victim must be the only entry, so a file or folder made outside under any name is
        // caught too.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
        c.check(w, outside);
    }
}

TEST(RegularFileBelowTest, AFolderLinkIsRefusedAsALink) {
    platformtest::TempDir world("regular-below");
    fs::create_directories(world / "w/real");
    fs::create_directory_symlink(world / "w/real", world / "w/linked");
    std::string name, error;
    // The link leads to w/real, which is itself below the trusted folder, and is refused all the
    // same: what counts is that a link lies on the way, not where it ends.
    EXPECT_EQ(RegularFile::openFolderOf(world / "w/", world / "w/linked/f", name, error), -1);
    EXPECT_EQ(error, "is a link");
    // The trusted folder itself may lie under a link (the host's own).
    const int fd =
        RegularFile::openFolderOf(world / "w/linked/", world / "w/linked/f", name, error);
    // The same link is accepted as the trusted folder, since only the part below that folder is
    // held to the rule. The last part comes back in name and need not exist: no f was ever made.
    EXPECT_GE(fd, 0);
    EXPECT_EQ(name, "f");
    // The descriptor belongs to the caller, who has to close it.
    if (fd >= 0) ::close(fd);
}

}  // namespace
}  // namespace engine::testing
