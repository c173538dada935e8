/*
 * Downloads files over HTTP and HTTPS on one worker thread per downloader and reports back on the
 * main thread. The main thread turns each request into a task, groups tasks for the same path into
 * a job and puts the job in an inbox; the worker takes it from there, runs it as a libcurl
 * transfer and writes the body straight to the file. Progress and the end travel back through
 * MainThreadQueue, where the task handlers are called. Worker, downloader and queued work share
 * one Core, which may outlive the downloader; its owner pointer tells late work whether anyone is
 * left to hear it. The inbox and the stop flag are the only fields of Core that its mutex guards.
 * The address map and the count of transfers in flight are shared by all downloaders.
 */
#include "platform/engine/files/Downloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>

#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/RegularFile.h"

namespace engine {

namespace {

// Guards the address map: it is changed by callers and read on every worker when a transfer
// starts.
std::mutex addressMutex;
std::vector<std::pair<std::string, std::string>>& addressMap() {
    static std::vector<std::pair<std::string, std::string>> map;
    return map;
}

// Runs before the first worker exists, because curl_easy_init would otherwise do the global set-up
// itself on whichever thread came first.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isSuccessStatus(long status) { return status >= 200 && status <= 299; }

}  // namespace

// One transfer and the tasks it serves. Tasks with the same URL and path share it, so the file is
// fetched once and each task gets its own events.
struct Downloader::Job {
    // Fixed at creation; the worker reads them.
    std::string url;
    std::string path;
    std::string writable;  // below it no folder of the path is a link
    DownloadLimits limits;
    // Main thread only.
    std::vector<std::shared_ptr<DownloadTask>> tasks;
    // Tasks for the same path but another URL. They must not write the file while this transfer
    // does, so _deliverEnd queues them again afterwards.
    std::vector<std::shared_ptr<DownloadTask>> waiting;
};

// Held by shared_ptr from the downloader, the worker and every queued callback, so a callback that
// runs after the downloader's destruction can still read owner and find it null.
struct Downloader::Core {
    DownloaderHints hints;
    // Created before the worker starts and cleaned up after it is joined. In between, other
    // threads may only call curl_multi_wakeup on it; libcurl allows no other concurrent use.
    CURLM* multi = nullptr;
    std::thread worker;

    std::mutex mutex;  // guards inbox and stopping
    std::deque<std::shared_ptr<Job>> inbox;
    bool stopping = false;

    // Main thread only: null once the downloader is gone, so queued work does nothing.
    Downloader* owner = nullptr;

    void run(const std::shared_ptr<Core>& self);
};

namespace {

// One running transfer; worker thread only.
struct Transfer {
    std::shared_ptr<Downloader::Job> job;
    std::shared_ptr<Downloader::Core> core;
    CURL* easy = nullptr;
    int fd = -1;
    // The file's folder and name, and the file itself, so a failure deletes that file only.
    int folder = -1;
    std::string name;
    dev_t device = 0;
    ino_t inode = 0;
    int64_t received = 0;
    // Set by onWrite just before it aborts. libcurl then reports only a general write error, so
    // refusedStatus, fileErrno and tooLarge carry the real reason to finish.
    long refusedStatus = 0;
    int fileErrno = 0;
    bool tooLarge = false;
    // libcurl keeps a pointer to this buffer, so it has to stay in place as long as the easy
    // handle lives.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace

// The worker's loop: take new jobs, fill free slots, let libcurl work, finish what ended, then
// sleep until there is activity. The argument self is this same Core as a shared_ptr, for the
// callbacks to hold.
void Downloader::Core::run(const std::shared_ptr<Core>& self) {
    std::deque<std::shared_ptr<Job>> waiting;
    // A list, because each easy handle stores the address of its Transfer; adding or removing
    // others must not move it.
    std::list<Transfer> active;

    auto post = [self](std::function<void(Downloader*)> fn) {
        MainThreadQueue::getInstance().post([self, fn = std::move(fn)] {
            if (self->owner) fn(self->owner);
        });
    };
    // Each started job passes here once unless it is cancelled. The end is queued before the count
    // drops, so whoever sees the count reach zero knows that the end is already in the main
    // thread's queue.
    auto postEnd = [&post](const std::shared_ptr<Job>& job, bool ok, int code, int internal,
                           std::string message) {
        post([job, ok, code, internal, message = std::move(message)](Downloader* owner) {
            owner->_deliverEnd(job, ok, code, internal, message);
        });
        // Queued for the main thread: no longer in flight.
        _transfersInFlight().fetch_sub(1);
    };

    // The leading plus turns the lambda into a plain function pointer, which the variadic
    // curl_easy_setopt needs. Returning anything but the number of bytes received makes libcurl
    // abort the transfer.
    auto onWrite = +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        // An error page is never written into the file.
        if (!isSuccessStatus(status)) {
            t->refusedStatus = status;
            return 0;
        }
        // Counts what really arrives, since a server may announce no length. With a bound of 10
        // and 8 bytes received, a chunk of 2 is written, while a chunk of 3 is refused whole.
        if (t->received + static_cast<int64_t>(bytes) > t->job->limits.maxBytes) {
            t->tooLarge = true;
            return 0;
        }
        size_t done = 0;
        // write may take only part of the data or be interrupted by a signal, so it is repeated
        // until the chunk is stored.
        while (done < bytes) {
            const ssize_t n = ::write(t->fd, data + done, bytes - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                t->fileErrno = errno;
                return 0;
            }
            done += static_cast<size_t>(n);
        }
        t->received += static_cast<int64_t>(bytes);
        // libcurl gives -1 when the server sent no length; listeners then see UNKNOWN_SIZE.
        curl_off_t length = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const int64_t expected = length >= 0 ? static_cast<int64_t>(length) : UNKNOWN_SIZE;
        const int64_t total = t->received;
        const int64_t chunk = static_cast<int64_t>(bytes);
        std::shared_ptr<Job> job = t->job;
        std::shared_ptr<Core> core = t->core;
        MainThreadQueue::getInstance().post([core, job, chunk, total, expected] {
            if (core->owner) core->owner->_deliverProgress(job, chunk, total, expected);
        });
        return bytes;
    };

    // Opens the target before any network work, so an unwritable path costs no request. A failure
    // here ends the job through postEnd and adds nothing to active, so it takes no slot.
    auto start = [&](const std::shared_ptr<Job>& job) {
        std::string name, why;
        const int folder = RegularFile::openFolderOf(job->writable, job->path, name, why);
        int fd = -1;
        if (folder >= 0) {
            fd = RegularFile::openForWritingAt(folder, name, RegularFile::Write::TRUNCATE, why);
        }
        struct stat st;
        if (fd >= 0 && ::fstat(fd, &st) != 0) {
            why = std::strerror(errno);
            ::close(fd);
            fd = -1;
        }
        if (fd < 0) {
            const int error = errno;
            if (folder >= 0) ::close(folder);
            postEnd(job, false, ERROR_FILE, error, "cannot write " + job->path + ": " + why);
            return;
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            ::close(fd);
            ::close(folder);
            postEnd(job, false, ERROR_NETWORK, CURLE_FAILED_INIT, "cannot start a transfer");
            return;
        }
        // The entry goes into the list first, because the options below hand its final address to
        // libcurl.
        active.emplace_back();
        Transfer& t = active.back();
        t.job = job;
        t.core = self;
        t.easy = easy;
        t.fd = fd;
        t.folder = folder;
        t.name = name;
        t.device = st.st_dev;
        t.inode = st.st_ino;
        const std::string url = mappedAddress(job->url);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
        // Keeps libcurl from using signals for its timeouts, which does not suit a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, hints.maxRedirects);
        // Both lists are needed: the first covers the requested URL, the second the targets of
        // redirects, so neither can lead to another scheme such as file.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, hints.connectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, hints.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, hints.lowSpeedSeconds);
        // A length announced past the bound fails before a byte is written.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(job->limits.maxBytes));
        // A deadline of 60 seconds becomes 60000. The cap of 2e9 ms keeps the value within a
        // 32-bit long, whose maximum is 2147483647.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::min(job->limits.deadlineSeconds * 1000.0, 2e9)));
        curl_multi_add_handle(multi, easy);
    };

    // Settles one ended transfer: decides the outcome, deletes the file on failure and posts the
    // end. The caller still has to remove the entry from active.
    auto finish = [&](Transfer& t, CURLcode result) {
        curl_multi_remove_handle(multi, t.easy);
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Closed before the outcome is decided, because some file systems report a failed write
        // only at close; such a file must not count as a success.
        const bool closed = ::close(t.fd) == 0;
        const int closeErrno = closed ? 0 : errno;
        t.fd = -1;
        bool ok = false;
        int code = 0, internal = 0;
        std::string message;
        // The order of these tests matters, as an abort by onWrite also makes result an error. A
        // 404 with a body arrives as refusedStatus 404 plus a write error; a 404 without a body
        // never reaches onWrite and ends as CURLE_OK, so the status is checked here too.
        if (t.refusedStatus != 0 || (result == CURLE_OK && !isSuccessStatus(status))) {
            const long refused = t.refusedStatus != 0 ? t.refusedStatus : status;
            code = ERROR_HTTP;
            internal = static_cast<int>(refused);
            message = "the server answered " + std::to_string(refused);
        } else if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            code = ERROR_NETWORK;
            internal = CURLE_FILESIZE_EXCEEDED;
            message =
                "the body is larger than " + std::to_string(t.job->limits.maxBytes) + " bytes";
        } else if (t.fileErrno != 0 || !closed) {
            const int error = t.fileErrno != 0 ? t.fileErrno : closeErrno;
            code = ERROR_FILE;
            internal = error;
            message = "cannot write " + t.job->path + ": " + std::strerror(error);
        } else if (result != CURLE_OK) {
            code = ERROR_NETWORK;
            internal = static_cast<int>(result);
            message = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
        } else {
            ok = true;
        }
        if (!ok) {
            // The file this transfer made, not whatever has taken its name since.
            struct stat st;
            // Links are not followed, so a link that now has the name is compared as itself, does
            // not match and stays.
            if (::fstatat(t.folder, t.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                st.st_dev == t.device && st.st_ino == t.inode)
                ::unlinkat(t.folder, t.name.c_str(), 0);
        }
        ::close(t.folder);
        t.folder = -1;
        // Posted after the file was closed, and deleted on failure, so handlers find it in its
        // final state.
        postEnd(t.job, ok, code, internal, message);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    };

    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) break;
            while (!inbox.empty()) {
                waiting.push_back(std::move(inbox.front()));
                inbox.pop_front();
            }
        }
        // A job whose start fails leaves active unchanged, so the loop goes straight on to the
        // next one.
        while (!waiting.empty() && static_cast<int>(active.size()) < hints.maxConcurrentTasks) {
            std::shared_ptr<Job> job = std::move(waiting.front());
            waiting.pop_front();
            start(job);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        bool freed = false;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Copied before finish, since removing the handle from the multi invalidates the
            // message.
            const CURLcode result = message->data.result;
            finish(*done, result);
            active.remove_if([done](const Transfer& t) { return &t == done; });
            freed = true;
        }
        // A freed slot goes to the next waiting file at once, not after the next wait.
        if (freed && !waiting.empty()) continue;
        // Sleeps for up to a second unless a socket or a wakeup ends it sooner. A wakeup sent
        // while the worker is not polling makes the next poll return at once, so a job queued just
        // after the inbox was read is not delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Cancelled: nothing more is reported.
    {
        std::lock_guard<std::mutex> lock(mutex);
        // These jobs never reach postEnd, so their share of the process-wide count is given back
        // here. Jobs in all three places count, as _start adds each one before it enters the
        // inbox.
        _transfersInFlight().fetch_sub(
            static_cast<int>(active.size() + waiting.size() + inbox.size()));
        inbox.clear();
    }
    for (Transfer& t : active) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        if (t.fd >= 0) ::close(t.fd);
        if (t.folder >= 0) ::close(t.folder);
    }
}

Downloader::Downloader() : Downloader(DownloaderHints()) {}

Downloader::Downloader(const DownloaderHints& hints) : _hints(hints) {
    // With no slot at all the worker would never start a job.
    if (_hints.maxConcurrentTasks < 1) _hints.maxConcurrentTasks = 1;
    if (_hints.maxBytes <= 0) _hints.maxBytes = DownloaderHints().maxBytes;
    // Written as a negation so that NaN is replaced as well as zero and negative values.
    if (!(_hints.deadlineSeconds > 0)) _hints.deadlineSeconds = DownloaderHints().deadlineSeconds;
    initCurlOnce();
    _core = std::make_shared<Core>();
    _core->hints = _hints;
    _core->owner = this;
    _core->multi = curl_multi_init();
    std::shared_ptr<Core> core = _core;
    _core->worker = std::thread([core] { core->run(core); });
}

// Main thread only, as owner is read there without a lock. Clearing it first silences callbacks
// already queued; the wakeup then spares the join the rest of a poll.
Downloader::~Downloader() {
    _core->owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(_core->mutex);
        _core->stopping = true;
    }
    curl_multi_wakeup(_core->multi);
    if (_core->worker.joinable()) _core->worker.join();
    curl_multi_cleanup(_core->multi);
    _core->multi = nullptr;
    _core->inbox.clear();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(
    const std::string& url, const std::string& storagePath, const std::string& identifier,
    const DownloadLimits& limits) {
    DownloadLimits bounds = limits;
    if (bounds.maxBytes <= 0) bounds.maxBytes = _hints.maxBytes;
    if (!(bounds.deadlineSeconds > 0)) bounds.deadlineSeconds = _hints.deadlineSeconds;
    auto task = std::make_shared<DownloadTask>(DownloadTask{identifier, url, storagePath, bounds});
    // Rejected through the queue rather than at once, so the caller holds the returned task before
    // its error handler runs. The job enters neither _live nor the count of transfers in flight.
    if (url.empty() || storagePath.empty()) {
        auto job = std::make_shared<Job>();
        job->url = url;
        job->path = storagePath;
        job->tasks.push_back(task);
        ++_liveTaskCount;
        std::shared_ptr<Core> core = _core;
        MainThreadQueue::getInstance().post([core, job] {
            if (core->owner)
                core->owner->_deliverEnd(job, false, ERROR_INVALID, 0,
                                         "a task needs a URL and a storage path");
        });
        return task;
    }
    // Asking again for the same URL, path and identifier returns the task already running, which
    // keeps its own limits and reports once.
    auto live = _live.find(storagePath);
    if (live != _live.end() && live->second->url == url) {
        for (const std::shared_ptr<DownloadTask>& running : live->second->tasks)
            if (running->identifier == identifier) return running;
    }
    _enqueue(task);
    return task;
}

// Keeps to one transfer per path. If A fetches URL 1 into a file, B with URL 1 joins A's job under
// A's limits, while C with URL 2 waits until that job has ended.
void Downloader::_enqueue(const std::shared_ptr<DownloadTask>& task) {
    ++_liveTaskCount;
    auto live = _live.find(task->storagePath);
    if (live != _live.end()) {
        if (live->second->url == task->requestURL)
            live->second->tasks.push_back(task);
        else
            live->second->waiting.push_back(task);
        return;
    }
    auto job = std::make_shared<Job>();
    job->url = task->requestURL;
    job->path = task->storagePath;
    job->writable = FileUtils::getInstance()->getWritablePath();
    job->limits = task->limits;
    job->tasks.push_back(task);
    _live[job->path] = job;
    _start(job);
}

void Downloader::_start(const std::shared_ptr<Job>& job) {
    _transfersInFlight().fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(_core->mutex);
        _core->inbox.push_back(job);
    }
    curl_multi_wakeup(_core->multi);
}

void Downloader::_deliverProgress(const std::shared_ptr<Job>& job, int64_t bytes, int64_t total,
                                  int64_t expected) {
    // Keeps Core alive for the check after each handler, when this object may already be gone.
    std::shared_ptr<Core> core = _core;
    // Iterates over a copy, because a handler may create a task that joins this job and so grows
    // the vector.
    for (const std::shared_ptr<DownloadTask>& task : std::vector(job->tasks)) {
        // Called through a copy, so a handler may replace onTaskProgress while it runs.
        ProgressHandler handler = onTaskProgress;
        if (handler) handler(*task, bytes, total, expected);
        if (!core->owner) return;  // a handler destroyed the downloader
    }
}

namespace {

Downloader::TransferWatcher& transferWatcher() {
    static Downloader::TransferWatcher watcher;
    return watcher;
}

}  // namespace

// One watcher serves all downloaders, and an empty function turns it off. It is read without a
// lock on the main thread, so set it there.
void Downloader::setTransferWatcher(TransferWatcher watcher) {
    transferWatcher() = std::move(watcher);
}

// Ends a job on the main thread: watcher first, then each task's handler, then the tasks that
// waited for the path.
void Downloader::_deliverEnd(const std::shared_ptr<Job>& job, bool ok, int code, int internal,
                             const std::string& message) {
    if (const TransferWatcher watcher = transferWatcher()) {
        TransferEnd end{job->url, job->path, ok, ok ? 0 : code, 0};
        std::error_code error;
        if (ok) end.bytes = static_cast<int64_t>(std::filesystem::file_size(job->path, error));
        if (error) end.bytes = 0;
        watcher(end);
    }
    auto live = _live.find(job->path);
    // Removed before the handlers run, so a handler that requests the same path gets a new
    // transfer instead of joining this ended one. The job is compared too: a task rejected for its
    // empty URL may name a path that another job is still using.
    if (live != _live.end() && live->second == job) _live.erase(live);
    // Waiting tasks are subtracted as well, since _enqueue counts them again. With two joined
    // tasks and one waiting, 3 go off here and 1 comes back below.
    _liveTaskCount -= job->tasks.size() + job->waiting.size();
    std::vector<std::shared_ptr<DownloadTask>> tasks = std::move(job->tasks);
    std::vector<std::shared_ptr<DownloadTask>> waiting = std::move(job->waiting);

    std::shared_ptr<Core> core = _core;
    for (const std::shared_ptr<DownloadTask>& task : tasks) {
        if (ok) {
            SuccessHandler handler = onFileTaskSuccess;
            if (handler) handler(*task);
        } else {
            ErrorHandler handler = onTaskError;
            if (handler) handler(*task, code, internal, message);
        }
        if (!core->owner) return;
    }
    // The first one starts a new job for the path; the others join it or wait behind it, depending
    // on their URL.
    for (const std::shared_ptr<DownloadTask>& task : waiting) _enqueue(task);
}

std::atomic<int>& Downloader::_transfersInFlight() {
    static std::atomic<int> count{0};
    return count;
}

int Downloader::getTransfersInFlight() { return _transfersInFlight().load(); }

// Blocks by polling and does not run the main-thread queue. True means that the ends are queued,
// not that handlers have been called; a wait of 0 just tests the count.
bool Downloader::waitForTransfersInFlight(double seconds) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(seconds));
    while (_transfersInFlight().load() > 0) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Replaces the entry with the same prefix, or removes it when replacement is empty. A replaced
// entry moves to the end, which matters because mappedAddress takes the first match.
void Downloader::mapAddress(const std::string& prefix, const std::string& replacement) {
    std::lock_guard<std::mutex> lock(addressMutex);
    auto& map = addressMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->first == prefix) {
            map.erase(it);
            break;
        }
    }
    if (!replacement.empty()) map.emplace_back(prefix, replacement);
}

void Downloader::clearAddressMap() {
    std::lock_guard<std::mutex> lock(addressMutex);
    addressMap().clear();
}

// Applied once, when the transfer starts: tasks keep the URL they were given, and the result is
// not mapped again. With "ab" mapped to "X", "abcd" becomes "Xcd". An empty prefix would match
// every URL, so it is skipped.
std::string Downloader::mappedAddress(const std::string& url) {
    std::lock_guard<std::mutex> lock(addressMutex);
    for (const auto& [prefix, replacement] : addressMap()) {
        if (!prefix.empty() && url.compare(0, prefix.size(), prefix) == 0)
            return replacement + url.substr(prefix.size());
    }
    return url;
}

}  // namespace engine
