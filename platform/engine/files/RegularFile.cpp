/*
 * Opens, reads, appends to, moves and removes files, checking on the opened descriptor what kind
 * of file it got. For a path below the trusted folder, _walk goes down one open folder at a time,
 * and moveDurably and remove then act on the last name relative to the folder they hold, so
 * renaming a folder of that path meanwhile does not redirect them. A path elsewhere has its folder
 * opened directly. Failures come back as false or -1 with a short text in error. The only state
 * kept between calls is the sync watcher, guarded by its mutex.
 */
#include "platform/engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// O_NOFOLLOW makes open fail with ELOOP when the last name is a link, hence that wording.
std::string _reason(int error) {
    if (error == ELOOP) return "is a link";
    // A FIFO without a reader, opened for writing without blocking.
    if (error == ENXIO) return "is not a regular file";
    return std::strerror(error);
}

// The descriptor is closed and error set unless it is a regular file.
bool _isRegular(int fd, std::string& error, struct stat* info = nullptr) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = _reason(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file";
        ::close(fd);
        return false;
    }
    // The size that read checks comes from this same fstat, so it belongs to the file that was
    // opened, whatever the name points to by now.
    if (info) *info = st;
    return true;
}

}  // namespace

int RegularFile::openForWriting(const std::string& path, Write how, std::string& error) {
    if (path.empty()) {
        error = "no file name";
        return -1;
    }
    // A link or a special file already there gets the clearer message before the open.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            error = "is a link";
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            error = "is not a regular file";
            return -1;
        }
    }
    // The lstat above only improves the message: the name can change before the open, so
    // O_NOFOLLOW and _isRegular decide. The mode matters only when the file is created, and the
    // umask narrows it.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                      (how == Write::APPEND ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = _reason(errno);
        return -1;
    }
    // _isRegular has already closed fd when it returns false; a second close could hit a
    // descriptor another thread has just been given.
    if (!_isRegular(fd, error)) return -1;
    return fd;
}

bool RegularFile::append(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = openForWriting(path, Write::APPEND, error);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked: of 10 bytes, if the first call takes 4, the next
    // starts at offset 4 and asks for 6. A failure part way leaves the bytes already written in
    // the file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as an I/O error, as retrying it could loop forever and errno says nothing
        // about it.
        if (n <= 0) {
            error = std::strerror(n < 0 ? errno : EIO);
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // close can report a late write error; testing ok keeps it from replacing an earlier one.
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

bool RegularFile::read(const std::string& path, size_t maxBytes, bool followLinks, std::string& out,
                       std::string& error) {
    // Emptied first and filled only at the very end, so a failed read never hands out partial
    // content.
    out.clear();
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        error = _reason(errno);
        return false;
    }
    struct stat st;
    if (!_isRegular(fd, error, &st)) return false;
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        error = tooLarge;
        return false;
    }
    // The file may grow while it is read: never more than the bound.
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // With maxBytes 100, a file of 60 bytes passes the size check; if it then grows to 150,
        // the sum goes past 100 and the read fails instead of returning a cut-off file. Exactly
        // 100 bytes is accepted.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            error = tooLarge;
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(bytes);
    return true;
}

namespace {

std::mutex syncWatcherMutex;
// Built on first use; callers hold syncWatcherMutex while they use the reference.
RegularFile::SyncWatcher& syncWatcher() {
    static RegularFile::SyncWatcher watcher;
    return watcher;
}

// The watcher runs with the mutex held, so it must not call setSyncWatcher or moveDurably itself:
// the mutex is not recursive.
void _reportSync(const std::string& what) {
    std::lock_guard<std::mutex> lock(syncWatcherMutex);
    if (syncWatcher()) syncWatcher()(what);
}

// Whether path names something inside trusted (a folder path ending in "/").
bool _isBelow(const std::string& trusted, const std::string& path) {
    // The closing slash keeps "/w/" from matching "/wx/a", and the size test leaves out the folder
    // itself. This compares text only; a ".." further along is caught by _openChild.
    return !trusted.empty() && trusted.back() == '/' && path.size() > trusted.size() &&
           path.compare(0, trusted.size(), trusted) == 0;
}

// One folder below an open one, never through a link; -1 with error otherwise.
int _openChild(int parent, const std::string& name, std::string& error) {
    // ".." climbs without being a link, so O_NOFOLLOW would not stop it.
    if (name == "..") {
        error = "leaves its folder";
        errno = EINVAL;
        return -1;
    }
    const int fd = ::openat(parent, name.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved because the calls below may change errno, and _walk tests it for ENOENT.
        int e = errno;
        // A link to a folder is refused as a link, not as something else.
        struct stat st;
        if (e == ENOTDIR && ::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode))
            e = ELOOP;
        error = e == ENOTDIR ? "is not a folder" : _reason(e);
        errno = e;
    }
    return fd;
}

// Opens trusted, then each of the names (none through a link).
int _walk(const std::string& trusted, const std::string& rest, bool create, std::string& error) {
    // The trusted folder may itself be reached through a link; only the names below it may not.
    // For rest "a//b/" the loop opens a, then b; an empty rest gives the trusted folder.
    int fd = ::open(trusted.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = _reason(errno);
        return -1;
    }
    size_t start = 0;
    while (start < rest.size()) {
        size_t slash = rest.find('/', start);
        if (slash == std::string::npos) slash = rest.size();
        const std::string part = rest.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        int child = _openChild(fd, part, error);
        if (child < 0 && create && errno == ENOENT) {
            // EEXIST means the name appeared since the failed open. It is opened by the same rules
            // as the others, so a link or a file there is still refused.
            if (::mkdirat(fd, part.c_str(), 0755) != 0 && errno != EEXIST) {
                error = _reason(errno);
                ::close(fd);
                return -1;
            }
            child = _openChild(fd, part, error);
        }
        ::close(fd);
        if (child < 0) return -1;
        // The parent could be closed only once the child was opened relative to it. Ownership
        // moves down, so a single descriptor is left for the caller.
        fd = child;
    }
    return fd;
}

}  // namespace

int RegularFile::openFolderOf(const std::string& trusted, const std::string& path,
                              std::string& name, std::string& error) {
    const size_t slash = path.find_last_of('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        error = "no file name";
        return -1;
    }
    if (_isBelow(trusted, path)) {
        // For trusted "/w/" and path "/w/saves/a.json", slash is 8 and end is 9, so _walk gets the
        // 6 characters "saves/". For "/w/a.json" it gets an empty rest.
        const size_t end = slash + 1;
        return _walk(trusted, path.substr(trusted.size(), end - trusted.size()), false, error);
    }
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) error = _reason(errno);
    return fd;
}

int RegularFile::openForWritingAt(int folder, const std::string& name, Write how,
                                  std::string& error) {
    struct stat st;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) {
            error = "is a link";
            errno = ELOOP;
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            error = "is not a regular file";
            errno = ENXIO;
            return -1;
        }
    }
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                      (how == Write::APPEND ? O_APPEND : O_TRUNC);
    const int fd = ::openat(folder, name.c_str(), flags, 0644);
    if (fd < 0) {
        // Kept across _reason, so the caller finds the cause of the failed open in errno as well
        // as in error.
        const int e = errno;
        error = _reason(e);
        errno = e;
        return -1;
    }
    if (!_isRegular(fd, error)) {
        errno = ENXIO;
        return -1;
    }
    return fd;
}

bool RegularFile::createFolders(const std::string& trusted, const std::string& folder,
                                std::string& error) {
    // With the slash added, "/w" equals the trusted "/w/" and succeeds without touching the disk.
    const std::string path = !folder.empty() && folder.back() != '/' ? folder + "/" : folder;
    if (path == trusted) return true;
    if (!_isBelow(trusted, path)) {
        error = "is not in the writable folder";
        return false;
    }
    const int fd = _walk(trusted, path.substr(trusted.size()), true, error);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool RegularFile::moveDurably(const std::string& trusted, const std::string& from,
                              const std::string& to, std::string& error) {
    std::string fromName, toName;
    const int fromFolder = openFolderOf(trusted, from, fromName, error);
    if (fromFolder < 0) return false;
    const int toFolder = openFolderOf(trusted, to, toName, error);
    if (toFolder < 0) {
        ::close(fromFolder);
        return false;
    }
    bool ok = false;
    const int fd =
        ::openat(fromFolder, fromName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = _reason(errno);
    } else if (_isRegular(fd, error)) {
        // Its bytes reach the disk before its name does, so a power cut never leaves an
        // empty or partial file under the final name.
        const bool synced = ::fsync(fd) == 0;
        if (!synced) error = std::strerror(errno);
        ::close(fd);
        if (synced) {
            _reportSync("file " + from);
            // Once this rename succeeds it is not undone: if the folder's sync then fails, the
            // result is false although the file already has its new name.
            if (::renameat(fromFolder, fromName.c_str(), toFolder, toName.c_str()) != 0) {
                error = _reason(errno);
            } else if (::fsync(toFolder) != 0) {
                error = std::strerror(errno);
            } else {
                _reportSync("folder " + to.substr(0, to.find_last_of('/') + 1));
                ok = true;
                struct stat a, b;
                // Two descriptors can stand for one folder, so device and inode are compared. A
                // second sync is needed only when the old name was in another folder, and its
                // failure does not change the result.
                const bool same = ::fstat(fromFolder, &a) == 0 && ::fstat(toFolder, &b) == 0 &&
                                  a.st_dev == b.st_dev && a.st_ino == b.st_ino;
                if (!same && ::fsync(fromFolder) == 0)
                    _reportSync("folder " + from.substr(0, from.find_last_of('/') + 1));
            }
        }
    }
    ::close(fromFolder);
    ::close(toFolder);
    return ok;
}

bool RegularFile::remove(const std::string& trusted, const std::string& path, std::string& error) {
    std::string name;
    const int folder = openFolderOf(trusted, path, name, error);
    if (folder < 0) return errno == ENOENT;
    struct stat st;
    bool ok = true;
    // A name that is already gone counts as removed, both here and when it vanishes before
    // unlinkat.
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        ok = errno == ENOENT;
        if (!ok) error = _reason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        error = "is a folder";
        ok = false;
    } else if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
        error = _reason(errno);
        ok = false;
    }
    ::close(folder);
    return ok;
}

void RegularFile::setSyncWatcher(SyncWatcher watcher) {
    std::lock_guard<std::mutex> lock(syncWatcherMutex);
    syncWatcher() = std::move(watcher);
}

}  // namespace engine
