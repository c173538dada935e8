#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Opening files in folders that someone else may have filled: a link at the file's name
// or a special file (a FIFO, a device) is refused instead of being written through or
// waited on. Every open is non-blocking and accepts only a regular file (checked on the
// opened descriptor, so a swap between the check and the open cannot slip through).
// Any thread; errors are one line ("is a link", "is not a regular file", ...).
class RegularFile {
public:
    enum class Write { APPEND, TRUNCATE };

    // A descriptor open for writing, the file created (mode 0644) when missing; a link at
    // the last component is refused. -1 with error otherwise; the caller closes it.
    static int openForWriting(const std::string& path, Write how, std::string& error);
    // Appends the bytes, whole, to the file (openForWriting with APPEND).
    static bool append(const std::string& path, const std::string& bytes, std::string& error);
    // The whole file, when it is a regular file of at most maxBytes. followLinks: a link
    // to a regular file is read (a path the user named); otherwise a link is refused.
    static bool read(const std::string& path, size_t maxBytes, bool followLinks, std::string& out,
                     std::string& error);
};

}  // namespace engine
