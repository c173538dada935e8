#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Files and folders of the game: the package's resource search paths, the writable
// directory, whole-file reads and crash-safe whole-file writes.
// The singleton lives for the whole run. Every member is thread-safe (downloads and the
// asset updater touch files from worker threads).
//
// Decisions:
// - A relative name resolves to its first match on the search paths, in order; only
//   regular files match, so a folder of the same name never shadows a file.
// - An absolute name passes through when something exists there, else resolves to "".
// - A relative search path is taken relative to the resource root (the package folder,
//   set by the host); search paths are stored as given, each ending with "/". A path is
//   on the list once: adding it again at the back changes nothing, at the front moves it.
// - Look-ups that found a file are cached; the cache is cleared when the search paths or
//   the resource root change and whenever a file or folder is written, renamed or
//   removed through this class, and a cached answer whose file has gone is looked up anew.
// - Writes replace the target atomically: temporary file in the same folder, flush,
//   fsync, rename over the target, fsync the folder. A failed write leaves the old file.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    // front: put it before every other path (it wins), else after them.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    void setResourceRootPath(const std::string& path);
    std::string getResourceRootPath() const;

    // "" when the file does not exist.
    std::string fullPathForFilename(const std::string& filename) const;
    // Forgets every cached look-up (needed only when files change behind this class).
    void purgeCachedEntries();

    // Always ends with "/". Until the host sets it: the current working directory.
    std::string getWritablePath() const;
    // Set by the host before the game starts; the folder is created when missing. A
    // relative path is taken from the current working directory and stored absolute.
    void setWritablePath(const std::string& path);

    static bool isAbsolutePath(const std::string& path);
    // Absolute: a regular file is there. Relative: it resolves on the search paths.
    bool isFileExist(const std::string& filename) const;
    // Absolute: a folder is there. Relative: a folder of that name on some search path.
    bool isDirectoryExist(const std::string& path) const;
    // The name itself is a regular file: not a link (to anything), a FIFO or a device.
    static bool isOwnFile(const std::string& fullPath);
    // Bytes of the file; -1 when it does not exist.
    long long getFileSize(const std::string& filename) const;

    // Whole file through fullPathForFilename; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    // The same, telling a missing or unreadable file (false, out emptied) from an empty one.
    // Only regular files are read; a FIFO or a device is refused without blocking.
    bool readFileContents(const std::string& filename, std::string& out) const;
    // The file at fullPath only when that name itself is a regular file: a link (to
    // anything), a FIFO or a device there reads as missing, without blocking. For the
    // game's own files in the writable directory, which nothing else should replace.
    bool readOwnFile(const std::string& fullPath, std::string& out) const;

    // Replace (or create) the file at fullPath atomically; the folder must exist.
    bool writeStringToFile(const std::string& content, const std::string& fullPath);
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath);

    // Removes what interrupted writes of fullPath left in its folder (their temporary
    // files); gives how many. Only when no write of that file can be running (at start).
    int removeInterruptedWrites(const std::string& fullPath);

    // Renames within folder `path`; replaces an existing target.
    bool renameFile(const std::string& path, const std::string& oldName,
                    const std::string& newName);
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath);
    // Regular files only; false when there was none.
    bool removeFile(const std::string& fullPath);
    // Creates the missing parents too; true when the folder exists afterwards.
    bool createDirectory(const std::string& path);
    // Removes the whole tree (symbolic links are removed, never followed); false when
    // there was no folder. Refuses "" and "/".
    bool removeDirectory(const std::string& path);

#ifdef GAME_TEST_BUILD
    // Test builds only: back to the state of a fresh process.
    void resetForTest() { _reset(); }
#endif

private:
    FileUtils() = default;
    void _reset();
    std::string _resolveSearchPath(const std::string& searchPath) const;
    bool _writeAtomically(const char* bytes, size_t size, const std::string& fullPath);

    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
    std::string _resourceRoot;
    std::string _writablePath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
