#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "data/FileInfo.h"
#include "library/Singleton.h"

namespace engine {
class Downloader;
struct DownloadTask;
}  // namespace engine

namespace murex {

// Fetches the song and preview audio that the package lacks from the asset server into
// writable path + "Downloads/", checks each file against the master data's MD5 and keeps
// in the player's "music_hash" table the digest of the file on disk, so a file is fetched
// again only when the master data names another digest. The process-wide instance is made
// on first use and never released; it owns the engine's downloader. Main thread only: the
// callables run on the main thread, never inside the call that started a transfer unless
// the file is already current (then onSuccess runs at once).
//
// Decisions:
// - A file goes to its final path only by a rename of the verified ".tmp"; its digest is
//   recorded only after that rename succeeded. A failed rename ends in onError.
// - An empty digest never matches: an empty expected digest (or one the host cannot
//   compute) fails the download, and an empty stored or master digest means "fetch".
// - The progress fraction is received / expected, at most 1; when the server announces no
//   size it is received / (received + 256 KiB), which moves towards 1 and never divides by 0.
// - A request with no remote path, no expected digest, or a local path that is not a file
//   of the download folder (a name that is absolute or holds "..") fails through onError
//   on the next frame; nothing is fetched or written.
// - The error handler deletes its own task's ".tmp" only, never another transfer's file.
// - The verified ".tmp" is synced before its rename and the folder after, so a power cut
//   never leaves an empty or partial file under a recorded digest.
// - Below the writable path no folder is followed through a link, and the ".tmp" is never
//   written or moved through one: a planted link or special file fails the download and
//   nothing outside the writable folder is written, moved or deleted. The error handler
//   removes whatever non-folder sits at its ".tmp" name (a link itself, never its target),
//   so the next attempt starts clean; the rename replaces a link at the final name.
// - Bounds: a song's audio 64 MiB, a preview's 16 MiB, each transfer 5 minutes; past them
//   the transfer fails, its ".tmp" deleted (setBounds changes them, for a test).
class DownloadManager : public vexelLib::Singleton<DownloadManager> {
public:
    using Callback = std::function<void()>;
    using ProgressCallback = std::function<void(float)>;

    struct CallbackParams {
        std::string storagePath;
        std::string md5;
        Callback onSuccess;
        Callback onError;
        ProgressCallback onProgress;
    };

    static constexpr const char* TEMP_SUFFIX = ".tmp";
    static constexpr double UNKNOWN_SIZE_SCALE = 256.0 * 1024.0;

    struct Bounds {
        int64_t songBytes = 64LL * 1024 * 1024;
        int64_t previewBytes = 16LL * 1024 * 1024;
        double deadlineSeconds = 300;
    };
    void setBounds(const Bounds& bounds) { _bounds = bounds; }
    const Bounds& getBounds() const { return _bounds; }

    bool init() override;

    bool isNeedDownloadMusic(const FileInfo& info);
    void downloadMusic(const FileInfo& info, Callback onSuccess, Callback onError,
                       ProgressCallback onProgress);
    void downloadPreview(const FileInfo& info, Callback onSuccess, Callback onError,
                         ProgressCallback onProgress);
    // maxBytes 0: a song's bound.
    void download(const std::string& url, const std::string& md5, const std::string& storagePath,
                  Callback onSuccess, Callback onError, ProgressCallback onProgress,
                  int64_t maxBytes = 0);

    // The progress fraction of a report (see the decisions above).
    static float progressFraction(int64_t totalReceived, int64_t totalExpected);

    engine::Downloader* getDownloader() const { return downloader.get(); }

    ~DownloadManager() override;

private:
    friend class vexelLib::Singleton<DownloadManager>;
    DownloadManager();

    void _onTaskSuccess(const engine::DownloadTask& task);
    void _onTaskProgress(const engine::DownloadTask& task, int64_t totalReceived,
                         int64_t totalExpected);
    void _onTaskError(const engine::DownloadTask& task);
    CallbackParams& _entry(const std::string& identifier);

    std::unique_ptr<engine::Downloader> downloader;
    std::unordered_map<std::string, CallbackParams> callbacks;
    Bounds _bounds;
};

}  // namespace murex
