#pragma once

#include <cstddef>
#include <functional>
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

    // Names below a trusted folder (the writable path: the host's, taken as it is). Every
    // folder between it and the name is opened without following a link, so a link or a
    // special file planted at any of them is refused; ".." is refused. A path that is not
    // below trusted keeps its folders as they are (the caller's own).
    //
    // The folder that holds path, open for the *at calls (the caller closes it), and the
    // last name of path. -1 with error otherwise.
    static int openFolderOf(const std::string& trusted, const std::string& path, std::string& name,
                            std::string& error);
    // openForWriting of the name in an open folder.
    static int openForWritingAt(int folder, const std::string& name, Write how, std::string& error);
    // Creates folder and those above it up to trusted (which must hold it), none through a
    // link.
    static bool createFolders(const std::string& trusted, const std::string& folder,
                              std::string& error);
    // Moves the regular file `from` to `to` durably: from is synced, renamed (replacing a
    // file, a link or a special file at `to`, never what a link points to; a folder there
    // fails) and the folder of `to` synced after (and that of `from` when it differs).
    static bool moveDurably(const std::string& trusted, const std::string& from,
                            const std::string& to, std::string& error);
    // Removes the name unless it is a folder: a link itself goes, never what it points to.
    // True when nothing is left at the name.
    static bool remove(const std::string& trusted, const std::string& path, std::string& error);

    // Sees every sync moveDurably makes, in order ("file PATH", "folder PATH"): for a test
    // that a move is durable. Empty: nobody watches. Any thread.
    using SyncWatcher = std::function<void(const std::string& what)>;
    static void setSyncWatcher(SyncWatcher watcher);
};

}  // namespace engine
