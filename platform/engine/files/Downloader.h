#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// How far one transfer may go: the most bytes its body may have and the wall time from its
// start to its end. A field left at 0 takes the downloader's hint.
struct DownloadLimits {
    int64_t maxBytes = 0;
    double deadlineSeconds = 0;
};

// One file transfer as the downloader's handlers see it. A value; the downloader keeps
// its own copy until the task's last handler has run.
struct DownloadTask {
    std::string identifier;
    std::string requestURL;
    std::string storagePath;
    // The bounds its transfer runs under, the hints filled in.
    DownloadLimits limits;
};

// How the downloader's transfers behave. A plain value copied at creation.
struct DownloaderHints {
    // Transfers running at once; more wait their turn in creation order.
    int maxConcurrentTasks = 6;
    // Giving up on a server that does not accept the connection.
    long connectTimeoutSeconds = 15;
    // A transfer that receives fewer than lowSpeedBytesPerSecond for lowSpeedSeconds in a
    // row fails, so a stalled server never hangs a task.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 30;
    long maxRedirects = 10;
    // Bounds of a task that names none: a body of 256 MiB at most, a transfer ended after
    // 10 minutes (a large file on a slow line still arrives), so neither an endless body
    // nor a server trickling bytes holds a task for good.
    int64_t maxBytes = 256LL * 1024 * 1024;
    double deadlineSeconds = 600;
};

// The engine's file downloader: HTTP and HTTPS transfers by libcurl on one worker thread,
// several at once, each written to its storage path. Create, destroy and call it on the
// main thread; the handlers are the owner's and run on the main thread, through the
// main-thread queue, never inside the call that created the task (at the earliest in the
// next drain of the queue). Destroying the downloader cancels every transfer and joins the
// worker; no handler runs after that, even for work already queued.
//
// Decisions:
// - A task writes its file from scratch: the storage path is truncated when its transfer
//   starts, never resumed or appended to. The folder must exist.
// - Only an answer of 200 to 299 succeeds; any other status is an error (ERROR_HTTP with
//   the status as the internal code) and its body is never written to the file.
// - Redirects are followed (up to maxRedirects), over http and https only; no other scheme
//   is ever fetched, not even through a redirect.
// - Progress reports follow each block written; totalBytesExpected is UNKNOWN_SIZE (-1)
//   when the server announces no length.
// - A task for a storage path that a live task (created, its end not yet delivered) of the
//   same URL writes joins that transfer: no second transfer starts. With the same
//   identifier too, createDownloadFileTask returns the live task itself, so its handlers
//   run once; with another identifier the joined task gets its own handler calls, in the
//   order the tasks were made. A task for a live storage path with another URL waits until
//   the live one's end has been delivered, so two transfers never write one file.
// - Every end (success or error) is delivered after the task's last progress report; a
//   task's end is delivered before a task that waited for its storage path starts.
// - Files of transfers cancelled by destruction are left as they are (a later task for
//   the same path starts from scratch).
// - A body past the task's maxBytes fails as soon as it is announced or received
//   (ERROR_NETWORK, internal CURLE_FILESIZE_EXCEEDED); a transfer still running at its
//   deadline fails (ERROR_NETWORK, internal CURLE_OPERATION_TIMEDOUT). A joined task shares
//   the running transfer's bounds.
// - A failed transfer deletes the file it wrote (a partial body is never resumed); a file
//   it could not open is left alone.
// - Below the writable path every folder of the storage path is opened without following a
//   link, and the file is never opened through a link or as a special file: such a name
//   fails the task (ERROR_FILE) and nothing outside is written. The folders above the
//   writable path (the host's), and those of a path outside it, are taken as they are.
class Downloader {
public:
    enum ErrorCode : int {
        ERROR_FILE = -1,     // the storage file cannot be opened or written (internal: errno)
        ERROR_NETWORK = -2,  // the transfer failed (internal: the CURLcode)
        ERROR_HTTP = -3,     // the server answered outside 2xx (internal: the status)
        ERROR_INVALID = -4,  // an empty URL or storage path
    };
    static constexpr int64_t UNKNOWN_SIZE = -1;

    using SuccessHandler = std::function<void(const DownloadTask& task)>;
    using ProgressHandler =
        std::function<void(const DownloadTask& task, int64_t bytesReceived,
                           int64_t totalBytesReceived, int64_t totalBytesExpected)>;
    using ErrorHandler = std::function<void(const DownloadTask& task, int errorCode,
                                            int errorCodeInternal, const std::string& message)>;

    Downloader();
    explicit Downloader(const DownloaderHints& hints);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Empty handlers are skipped.
    SuccessHandler onFileTaskSuccess;
    ProgressHandler onTaskProgress;
    ErrorHandler onTaskError;

    // Starts (or joins, or queues) the transfer of url into storagePath. Never null.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url,
                                                               const std::string& storagePath,
                                                               const std::string& identifier = "",
                                                               const DownloadLimits& limits = {});
    // Tasks created whose end has not been delivered yet.
    size_t getLiveTaskCount() const { return _liveTaskCount; }
    const DownloaderHints& getHints() const { return _hints; }

    // Where a desktop host points the game's server addresses at a local server: a URL
    // that starts with `prefix` is fetched from `replacement` + the rest. The task keeps
    // the URL it was given. Thread-safe; the phone maps nothing. An empty replacement
    // removes the mapping.
    static void mapAddress(const std::string& prefix, const std::string& replacement);
    static void clearAddressMap();
    static std::string mappedAddress(const std::string& url);

    // One transfer's end as a watcher of the whole process sees it (a desktop host's
    // summary of what was fetched): the URL asked for, the storage path, whether it
    // succeeded and, on success, the bytes in the file.
    struct TransferEnd {
        std::string url;
        std::string storagePath;
        bool ok = false;
        int errorCode = 0;
        int64_t bytes = 0;
    };
    using TransferWatcher = std::function<void(const TransferEnd&)>;
    // Main thread only. Called once per transfer of any downloader, as its end is
    // delivered and before its tasks' handlers run (so the file is still where the
    // transfer wrote it). Empty: nobody watches (the phone's case).
    static void setTransferWatcher(TransferWatcher watcher);

    // Transfers of every downloader of the process that have started and whose end is not
    // yet queued for the main thread. Any thread. A host that runs frames on a virtual
    // clock waits for none in flight between frames, so a transfer ends in the frame after
    // it started whatever the network's speed, and every run does the same thing.
    static int getTransfersInFlight();
    // False when some are still in flight after that many seconds of wall time.
    static bool waitForTransfersInFlight(double seconds);

    struct Core;
    struct Job;

private:
    static std::atomic<int>& _transfersInFlight();
    void _start(const std::shared_ptr<Job>& job);
    void _deliverEnd(const std::shared_ptr<Job>& job, bool ok, int code, int internal,
                     const std::string& message);
    void _deliverProgress(const std::shared_ptr<Job>& job, int64_t bytes, int64_t total,
                          int64_t expected);
    void _enqueue(const std::shared_ptr<DownloadTask>& task);

    DownloaderHints _hints;
    std::shared_ptr<Core> _core;
    // Main thread only: the live job of each storage path.
    std::unordered_map<std::string, std::shared_ptr<Job>> _live;
    size_t _liveTaskCount = 0;
};

}  // namespace engine
