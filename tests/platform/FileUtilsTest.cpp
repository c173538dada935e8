/*
 * Checks path lookup, reading, writing, renaming and removal in FileUtils against real files in a
 * temporary folder made for each test. Tests build a small tree with make, point the search paths
 * at it, and compare resolved paths, contents and folder listings. FileUtils is one shared
 * instance, so it is reset before and after each test. Lookup answers are cached, so several tests
 * look a name up once before they change the paths or the files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/files/FileUtils.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fileutils-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters, so it needs a writable buffer,
        // and pattern holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The trailing slash lets tests write root + "a/x.txt", and expected paths are built the
        // same way.
        root = pattern + "/";
        files()->resetForTest();
    }
    void TearDown() override {
        files()->resetForTest();
        fs::remove_all(root);
    }

    static FileUtils* files() { return FileUtils::getInstance(); }

    // Writes with the standard library instead of FileUtils, so the lookup cache hears nothing of
    // the new file. FilesMadeBehindTheCacheShowAfterAPurge depends on that.
    std::string make(const std::string& relative, const std::string& content = "x") {
        fs::path path = fs::path(root) / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Sorted because directory iteration has no fixed order. Hidden names are listed too, so a
    // leftover temporary file shows up whatever it is called.
    std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root + folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root;
};

TEST_F(FileUtilsTest, NameResolvesToFirstMatchInSearchPathOrder) {
    make("a/both.txt", "from a");
    make("b/both.txt", "from b");
    make("b/only-b.txt");
    // One folder is given without a slash and one with; both must be stored with one, since names
    // are joined straight onto them.
    files()->setSearchPaths({root + "a", root + "b/"});

    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{root + "a/", root + "b/"}));
    EXPECT_EQ(files()->fullPathForFilename("both.txt"), root + "a/both.txt");
    EXPECT_EQ(files()->fullPathForFilename("only-b.txt"), root + "b/only-b.txt");
    EXPECT_EQ(files()->getStringFromFile("both.txt"), "from a");

    // b is already second in the list. Adding it with true moves it to the front instead of
    // listing it twice, so both.txt, just resolved to a, must now resolve to b.
    files()->addSearchPath(root + "b", true);
    EXPECT_EQ(files()->fullPathForFilename("both.txt"), root + "b/both.txt");
    files()->addSearchPath(root + "c");
    files()->addSearchPath(root + "a/");  // already there: no second entry
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{root + "b/", root + "a/", root + "c/"}));
}

TEST_F(FileUtilsTest, MissingNamesAndFoldersResolveToEmptyText) {
    make("pack/data/inner.txt");
    make("pack/Font/x.fnt");
    files()->setSearchPaths({root + "pack"});

    EXPECT_EQ(files()->fullPathForFilename("nothing.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
    // A folder of the name never matches a file look-up.
    EXPECT_EQ(files()->fullPathForFilename("data"), "");
    EXPECT_FALSE(files()->isFileExist("data"));
    // The relative name is found through the search paths here as well, so the two checks differ
    // only in the kind of entry they accept.
    EXPECT_TRUE(files()->isDirectoryExist("data"));
    EXPECT_TRUE(files()->isFileExist("Font/x.fnt"));
    // Absolute paths pass through only when they exist.
    EXPECT_EQ(files()->fullPathForFilename(root + "pack/data/inner.txt"),
              root + "pack/data/inner.txt");
    EXPECT_EQ(files()->fullPathForFilename(root + "pack/none.txt"), "");

    // Starts with old text to show that a failed read empties the output instead of leaving it
    // alone.
    std::string out = "stale";
    EXPECT_FALSE(files()->readFileContents("nothing.txt", out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(files()->getStringFromFile("nothing.txt"), "");
    EXPECT_TRUE(files()->getDataFromFile("nothing.txt").empty());
    // Missing is -1, not 0, so it can't be taken for an empty file.
    EXPECT_EQ(files()->getFileSize("nothing.txt"), -1);
}

TEST_F(FileUtilsTest, EmptyFileReadsAsSuccessWithNoBytes) {
    make("pack/empty.bin", "");
    // The length is passed because a string built from the literal alone would stop at the zero
    // byte and hold only "a".
    make("pack/bytes.bin", std::string("a\0b", 3));
    files()->setSearchPaths({root + "pack"});
    std::string out = "stale";
    // The return value is what tells an empty file from a missing one, as the text is empty in
    // both cases.
    EXPECT_TRUE(files()->readFileContents("empty.bin", out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(files()->getDataFromFile("bytes.bin"), (std::vector<unsigned char>{'a', 0, 'b'}));
    EXPECT_EQ(files()->getFileSize("bytes.bin"), 3);
}

TEST_F(FileUtilsTest, RelativeSearchPathsAreTakenFromTheResourceRoot) {
    make("pack/Downloads/song.ogg");
    make("pack/master.db");
    files()->setResourceRootPath(root + "pack");
    // The relative entry "Downloads/" is joined to the resource root, so song.ogg resolves to
    // pack/Downloads/song.ogg under the test folder.
    files()->setSearchPaths({"", "Downloads/"});
    EXPECT_EQ(files()->fullPathForFilename("master.db"), root + "pack/master.db");
    EXPECT_EQ(files()->fullPathForFilename("song.ogg"), root + "pack/Downloads/song.ogg");
}

TEST_F(FileUtilsTest, CacheIsClearedWhenPathsChange) {
    make("a/x.txt");
    make("b/x.txt");
    files()->setSearchPaths({root + "b"});
    // Fills the cache with the answer from b. Without this lookup the next check would pass even
    // if setSearchPaths kept old answers.
    ASSERT_EQ(files()->fullPathForFilename("x.txt"), root + "b/x.txt");
    files()->setSearchPaths({root + "a", root + "b"});
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), root + "a/x.txt");
    files()->setSearchPaths({root + "b"});
    ASSERT_EQ(files()->fullPathForFilename("x.txt"), root + "b/x.txt");
    // The same check for addSearchPath: x.txt is cached from b, and a goes in front of it.
    files()->addSearchPath(root + "a", true);
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), root + "a/x.txt");
}

TEST_F(FileUtilsTest, CacheIsClearedWhenFilesAreWrittenOrRemoved) {
    make("b/x.txt", "b");
    // The folder must exist beforehand, because writeStringToFile fails when the target's folder
    // is missing.
    fs::create_directories(root + "a");
    files()->setSearchPaths({root + "a", root + "b"});
    ASSERT_EQ(files()->fullPathForFilename("x.txt"), root + "b/x.txt");

    // A download written ahead of the package shadows it at once.
    ASSERT_TRUE(files()->writeStringToFile("a", root + "a/x.txt"));
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), root + "a/x.txt");

    // Removal must drop the cached answer too, or the lookup would still return the deleted file
    // in a.
    ASSERT_TRUE(files()->removeFile(root + "a/x.txt"));
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), root + "b/x.txt");

    make("a/sub/y.txt");
    make("b/sub/y.txt");
    // The search path lies below the folder removed next, so the cached file disappears with its
    // parent tree and not by its own name.
    files()->setSearchPaths({root + "a/sub", root + "b/sub"});
    ASSERT_EQ(files()->fullPathForFilename("y.txt"), root + "a/sub/y.txt");
    ASSERT_TRUE(files()->removeDirectory(root + "a"));
    EXPECT_EQ(files()->fullPathForFilename("y.txt"), root + "b/sub/y.txt");
}

TEST_F(FileUtilsTest, FilesMadeBehindTheCacheShowAfterAPurge) {
    make("b/x.txt");
    fs::create_directories(root + "a");
    files()->setSearchPaths({root + "a", root + "b"});
    ASSERT_EQ(files()->fullPathForFilename("x.txt"), root + "b/x.txt");
    make("a/x.txt");
    // The file in a now exists and comes first, yet the cached answer from b is still expected.
    // Only the purge makes the lookup go to disk again.
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), root + "b/x.txt");
    files()->purgeCachedEntries();
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), root + "a/x.txt");
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    // Neither w nor deep exists yet, so both levels have to be created.
    files()->setWritablePath(root + "w/deep");
    EXPECT_EQ(files()->getWritablePath(), root + "w/deep/");
    EXPECT_TRUE(files()->isDirectoryExist(root + "w/deep"));
    files()->resetForTest();
    // With no writable path set after the reset, the current working directory is used.
    std::string fallback = files()->getWritablePath();
    EXPECT_EQ(fallback, fs::current_path().string() + "/");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFiles) {
    fs::create_directories(root + "w");
    std::string target = root + "w/data.db";
    // Much longer than the 3 bytes written next, so any remains of the old content would show in
    // the read below.
    ASSERT_TRUE(files()->writeStringToFile(std::string(10000, 'a'), target));
    ::chmod(target.c_str(), 0600);
    ASSERT_TRUE(files()->writeDataToFile({'n', 'e', 'w'}, target));
    EXPECT_EQ(files()->getStringFromFile(target), "new");
    EXPECT_EQ(namesIn("w"), std::vector<std::string>{"data.db"});
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits, leaving only the permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // permissions of the replaced file are kept
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFiles) {
    fs::create_directories(root + "w/folder");
    std::string target = root + "w/keep.txt";
    ASSERT_TRUE(files()->writeStringToFile("good", target));
    // The target is a folder: the rename fails and nothing changes.
    EXPECT_FALSE(files()->writeStringToFile("bad", root + "w/folder"));
    // The folder of the target does not exist.
    EXPECT_FALSE(files()->writeStringToFile("bad", root + "w/none/keep.txt"));
    EXPECT_FALSE(files()->writeStringToFile("bad", ""));
    EXPECT_EQ(files()->getStringFromFile(target), "good");
    // The first failed write got as far as the rename, so its temporary file had been made and had
    // to be removed again.
    EXPECT_EQ(namesIn("w"), (std::vector<std::string>{"folder", "keep.txt"}));
}

TEST_F(FileUtilsTest, RenameReplacesTheTarget) {
    std::string folder = root + "w";
    make("w/data.db.tmp", "downloaded");
    make("w/data.db", "old");
    // This form takes a folder, here without a trailing slash, and two names inside it; the form
    // with two arguments takes full paths.
    EXPECT_TRUE(files()->renameFile(folder, "data.db.tmp", "data.db"));
    EXPECT_EQ(files()->getStringFromFile(folder + "/data.db"), "downloaded");
    EXPECT_FALSE(files()->isFileExist(folder + "/data.db.tmp"));
    EXPECT_FALSE(files()->renameFile(folder + "/missing", folder + "/other"));
    EXPECT_TRUE(files()->renameFile(folder + "/data.db", folder + "/data.backup"));
    EXPECT_EQ(namesIn("w"), std::vector<std::string>{"data.backup"});
}

TEST_F(FileUtilsTest, FoldersAreCreatedRecursivelyAndRemovedAsTrees) {
    std::string deep = root + "w/Downloads/Preview";
    EXPECT_TRUE(files()->createDirectory(deep));
    EXPECT_TRUE(files()->createDirectory(deep));  // already there
    EXPECT_TRUE(files()->isDirectoryExist(deep));
    make("w/Downloads/Preview/p.ogg");
    make("outside/keep.txt");
    // A link inside the tree that points outside it. Following it during removal would delete
    // outside/keep.txt.
    fs::create_directory_symlink(root + "outside", root + "w/Downloads/link");

    EXPECT_TRUE(files()->removeDirectory(root + "w/Downloads/"));
    EXPECT_FALSE(files()->isDirectoryExist(root + "w/Downloads"));
    EXPECT_TRUE(files()->isFileExist(root + "outside/keep.txt"));  // the link was not followed
    EXPECT_FALSE(files()->removeDirectory(root + "w/Downloads"));
    EXPECT_FALSE(files()->removeDirectory(""));
    // The refusal must stay in place: this is the real root of the machine running the test.
    EXPECT_FALSE(files()->removeDirectory("/"));
    EXPECT_FALSE(files()->removeFile(root + "w"));  // a folder is not a file
}

}  // namespace
