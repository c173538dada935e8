/*
 * Turns file names into full paths, reads whole files, replaces files atomically, and creates,
 * renames and removes files and folders through POSIX calls. The search paths, the resource root,
 * the writable path and a cache of resolved names are shared state, guarded by one mutex. Reads by
 * name go through fullPathForFilename to readAll, while both write methods end in
 * _writeAtomically. Changing a path setting clears the cache, and so does writing, renaming or
 * removing. purgeCachedEntries takes the mutex itself, so it must be called without the lock held.
 */
#include "platform/engine/files/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// stat follows links, so a link to a regular file passes here; isOwnFile uses lstat to refuse one.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat looks at the name itself, so folders and even links whose target is gone count as
// existing.
bool existsAtAll(const std::string& path) {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

// An empty path stays empty: turning it into "/" would make an unset folder mean the file system's
// root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// "a/b/c" -> "a/b"; "c" -> "."; "/c" -> "/".
std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An atomic write's temporary file: this prefix, then six random characters.
constexpr size_t TEMPORARY_SUFFIX_LENGTH = 6;
// The writer and removeInterruptedWrites both build the name here, so they must keep agreeing.
// "save.dat" gives ".save.dat.tmp."; the longest result is 1 + 200 + 5 = 206 bytes, 212 with the
// random suffix.
std::string temporaryPrefix(std::string base) {
    // Keep the temporary name within the file-name limit.
    if (base.size() > 200) base = base.substr(0, 200);
    return "." + base + ".tmp.";
}

// Makes a rename or a new file in the folder durable.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure is not reported: by now the rename or removal has already taken effect, and only its
    // durability was being asked for.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// write may take fewer bytes than offered, so the loop advances by what was taken: of 10 bytes, a
// first call taking 4 leaves 6 for the next. A call interrupted by a signal is repeated.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Non-blocking, so that a FIFO is opened at once and then refused as not regular.
bool readAll(const std::string& path, std::string& out, int extraFlags = 0) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
    if (fd < 0) return false;
    struct stat st;
    // The type is checked on the open descriptor, so the file examined is the very one read, even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size only saves reallocations. The loop reads until end of file, so a file that grew
    // after fstat is still read to its end.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// lstat keeps a link to a folder from being entered: the link is unlinked and its target's
// contents stay.
bool removeTree(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return false;
    bool ok = true;
    while (struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        // The recursive call stands left of && so that it still runs after an earlier entry
        // failed; the rest is removed and the result stays false.
        ok = removeTree(path + "/" + entry->d_name) && ok;
    }
    ::closedir(dir);
    return ::rmdir(path.c_str()) == 0 && ok;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // The instance is never deleted, so code running during static destruction can still use it.
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::_reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    _resourceRoot.clear();
    _writablePath.clear();
    _fullPathCache.clear();
}

// Order is search priority. Duplicates are compared after the slash is added, so "res" and "res/"
// are one entry and the first position wins.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const std::string& path : paths) {
        std::string normalized = withSlash(path);
        if (std::find(_searchPaths.begin(), _searchPaths.end(), normalized) == _searchPaths.end()) {
            _searchPaths.push_back(normalized);
        }
    }
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string normalized = withSlash(path);
    auto existing = std::find(_searchPaths.begin(), _searchPaths.end(), normalized);
    if (existing != _searchPaths.end()) {
        // Nothing changed, so the cache stays valid. With front set, the entry is instead moved to
        // the head.
        if (!front) return;
        _searchPaths.erase(existing);
    }
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), normalized);
    } else {
        _searchPaths.push_back(normalized);
    }
    // A cached name may now be shadowed by a file in the new path.
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::setResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withSlash(path);
    _fullPathCache.clear();
}

std::string FileUtils::getResourceRootPath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

// Plain joining works because the root is either empty or ends in a slash. Callers hold _mutex, as
// this reads _resourceRoot without locking.
std::string FileUtils::_resolveSearchPath(const std::string& searchPath) const {
    return isAbsolutePath(searchPath) ? searchPath : _resourceRoot + searchPath;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // An absolute path skips the search and the cache, and may name a folder; a relative name
    // resolves to regular files only.
    if (isAbsolutePath(filename)) return existsAtAll(filename) ? filename : "";

    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _fullPathCache.find(filename);
    if (cached != _fullPathCache.end()) {
        // A hit is checked again on disk, since files can vanish without passing through this
        // class. Misses are not cached, so a file created later is found.
        if (isRegularFile(cached->second)) return cached->second;
        _fullPathCache.erase(cached);
    }
    for (const std::string& searchPath : _searchPaths) {
        // With root "/app/" and search path "res/", "a.png" is tried as "/app/res/a.png". The
        // first match wins.
        std::string candidate = _resolveSearchPath(searchPath) + filename;
        if (isRegularFile(candidate)) {
            _fullPathCache[filename] = candidate;
            return candidate;
        }
    }
    return "";
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // Until a writable path is set, the current folder serves, asked for anew at each call.
    if (!_writablePath.empty()) return _writablePath;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return "./";
    return withSlash(cwd);
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string normalized = withSlash(path);
    if (!normalized.empty() && !isAbsolutePath(normalized)) {
        char cwd[PATH_MAX];
        // Made absolute once, so a later change of the current folder does not move the writable
        // path.
        if (::getcwd(cwd, sizeof cwd) != nullptr) normalized = withSlash(cwd) + normalized;
    }
    createDirectory(normalized);
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = normalized;
    _fullPathCache.clear();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    // fullPathForFilename accepts anything that exists at an absolute path, so the regular-file
    // test is made here.
    if (isAbsolutePath(filename)) return isRegularFile(filename);
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isFolder(path);
    std::lock_guard<std::mutex> lock(_mutex);
    for (const std::string& searchPath : _searchPaths) {
        if (isFolder(_resolveSearchPath(searchPath) + path)) return true;
    }
    return false;
}

bool FileUtils::isOwnFile(const std::string& fullPath) {
    struct stat st;
    return !fullPath.empty() && ::lstat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long long FileUtils::getFileSize(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    struct stat st;
    // -1 marks a missing or non-regular file, keeping it apart from an empty file's 0.
    if (full.empty() || ::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

bool FileUtils::readFileContents(const std::string& filename, std::string& out) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        out.clear();
        return false;
    }
    return readAll(full, out);
}

bool FileUtils::readOwnFile(const std::string& fullPath, std::string& out) const {
    if (fullPath.empty()) {
        out.clear();
        return false;
    }
    // O_NOFOLLOW makes the open fail when the last part of the path is a link; links among the
    // parent folders are still followed.
    return readAll(fullPath, out, O_NOFOLLOW);
}

// A missing file and an empty one both give ""; readFileContents tells them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string content;
    readFileContents(filename, content);
    return content;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string content;
    readFileContents(filename, content);
    return std::vector<unsigned char>(content.begin(), content.end());
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) {
    return _writeAtomically(content.data(), content.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& fullPath) {
    return _writeAtomically(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

// Writes a temporary file, then renames it over the target, so a reader sees either the old
// content or the complete new one. The temporary file sits in the target's folder because rename
// cannot cross file systems.
bool FileUtils::_writeAtomically(const char* bytes, size_t size, const std::string& fullPath) {
    if (fullPath.empty() || fullPath.back() == '/') return false;
    const std::string folder = parentOf(fullPath);
    std::string base = baseNameOf(fullPath);
    std::string tempPath = folder + "/" + temporaryPrefix(base) + "XXXXXX";
    std::vector<char> pattern(tempPath.begin(), tempPath.end());
    // mkostemp fills in the X characters in place, so it needs a writable, terminated buffer.
    pattern.push_back('\0');

    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    tempPath = pattern.data();

    // The replacement keeps the permissions of the file it replaces (not of a link's target).
    struct stat st;
    mode_t mode =
        (::lstat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? (st.st_mode & 07777) : 0644;
    // The order matters: the bytes must reach the disk before the rename, or a crash could leave
    // the new name on incomplete content.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released after a failure too.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tempPath.c_str(), fullPath.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    syncFolder(folder);
    purgeCachedEntries();
    return true;
}

// Clears temporary files left by writes that never reached their rename, and returns how many
// went. A write to the same path still under way has a matching name, so the two must not overlap.
int FileUtils::removeInterruptedWrites(const std::string& fullPath) {
    if (fullPath.empty() || fullPath.back() == '/') return 0;
    const std::string folder = parentOf(fullPath);
    const std::string prefix = temporaryPrefix(baseNameOf(fullPath));
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The length must match exactly: for "save.dat" that is 14 + 6 = 20 characters.
        if (name.size() != prefix.size() + TEMPORARY_SUFFIX_LENGTH ||
            name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string path = folder + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
            ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    if (removed > 0) syncFolder(folder);
    return removed;
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldName,
                           const std::string& newName) {
    std::string folder = withSlash(path);
    return renameFile(folder + oldName, folder + newName);
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) {
    if (oldFullPath.empty() || newFullPath.empty()) return false;
    bool ok = ::rename(oldFullPath.c_str(), newFullPath.c_str()) == 0;
    if (ok) {
        syncFolder(parentOf(newFullPath));
        // A move between folders changes two directories, and each needs its own sync.
        if (parentOf(oldFullPath) != parentOf(newFullPath)) syncFolder(parentOf(oldFullPath));
    }
    purgeCachedEntries();
    return ok;
}

bool FileUtils::removeFile(const std::string& fullPath) {
    // For a link to a regular file, unlink removes the link and leaves the target.
    bool ok = isRegularFile(fullPath) && ::unlink(fullPath.c_str()) == 0;
    purgeCachedEntries();
    return ok;
}

// Creates each missing parent in turn: "/data/x" tries "/data", then "/data/x". The empty piece
// before a leading slash is skipped.
bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    if (isFolder(path)) return true;
    std::string partial;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        partial = path.substr(0, end);
        if (!partial.empty() && !isFolder(partial)) {
            // EEXIST is tolerated because another thread or process may create the folder between
            // the test and mkdir. The final isFolder decides whether a folder really stands there.
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return isFolder(path);
}

bool FileUtils::removeDirectory(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // Trailing slashes are trimmed first because lstat on "link/" would follow the link; without
    // them a link to a folder is refused below. "///" shrinks to "/" and is refused here.
    if (trimmed.empty() || trimmed == "/") return false;
    struct stat st;
    if (::lstat(trimmed.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    bool ok = removeTree(trimmed);
    purgeCachedEntries();
    return ok;
}

}  // namespace engine
