#include "platform/engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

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
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                      (how == Write::APPEND ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = _reason(errno);
        return -1;
    }
    if (!_isRegular(fd, error)) return -1;
    return fd;
}

bool RegularFile::append(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = openForWriting(path, Write::APPEND, error);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(n < 0 ? errno : EIO);
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

bool RegularFile::read(const std::string& path, size_t maxBytes, bool followLinks, std::string& out,
                       std::string& error) {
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

}  // namespace engine
