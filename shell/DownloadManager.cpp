/*
 * Decides whether a local audio file matches the expected MD5, and if not, downloads it to a
 * ".tmp" beside its target, verifies it and moves it into place. downloadMusic and downloadPreview
 * check the stored digest, then hand over to download(), which files the caller's callables under
 * the URL and starts the task. The downloader's events come back through the handlers set in
 * init(), which find those callables again by the task's identifier. The success callable built
 * here records the new digest before it calls the caller's onSuccess.
 */
#include "shell/DownloadManager.h"

#include "data/MusicUtils.h"
#include "data/WriteThrough.h"
#include "data/tables/PrivateMusicHash.h"
#include "library/SystemUtility.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/RegularFile.h"

namespace murex {

namespace {

// Only a file of the download folder is ever written.
bool isInDownloadFolder(const std::string& path) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "Downloads/";
    // A path shorter than the folder compares unequal, so the substr after it runs only when the
    // prefix is really there. The name check then sees just the part behind "Downloads/".
    return path.compare(0, folder.size(), folder) == 0 &&
           MusicUtils::isSafeFileName(path.substr(folder.size()));
}

}  // namespace

DownloadManager::DownloadManager() = default;

DownloadManager::~DownloadManager() {
    // The handler goes first, so an error reported while the downloader is torn down cannot reach
    // this object. The explicit reset also ends the downloader while the callbacks map, declared
    // after it, still exists.
    if (downloader) downloader->onTaskError = nullptr;
    downloader.reset();
}

bool DownloadManager::init() {
    downloader = std::make_unique<engine::Downloader>();
    downloader->onFileTaskSuccess = [this](const engine::DownloadTask& task) {
        _onTaskSuccess(task);
    };
    downloader->onTaskProgress = [this](const engine::DownloadTask& task, int64_t,
                                        int64_t totalReceived, int64_t totalExpected) {
        _onTaskProgress(task, totalReceived, totalExpected);
    };
    downloader->onTaskError = [this](const engine::DownloadTask& task, int, int,
                                     const std::string&) { _onTaskError(task); };
    return true;
}

float DownloadManager::progressFraction(int64_t totalReceived, int64_t totalExpected) {
    if (totalReceived <= 0) return 0.0f;
    if (totalExpected > 0) {
        // Divided as doubles and capped: 512 KiB of 1 MiB gives 0.5, and a server that sends more
        // than it announced still gives 1.
        const double f = static_cast<double>(totalReceived) / static_cast<double>(totalExpected);
        return static_cast<float>(f < 1.0 ? f : 1.0);
    }
    const double received = static_cast<double>(totalReceived);
    // With no announced size, 256 KiB received gives 0.5 and 768 KiB gives 0.75.
    return static_cast<float>(received / (received + UNKNOWN_SIZE_SCALE));
}

// Not a pure query: it may write an adopted digest to the table. The adopted digest is compared at
// once, so a file that already matches the master data is not fetched, while one that differs is.
bool DownloadManager::isNeedDownloadMusic(const FileInfo& info) {
    const std::string path = info.getLocalPath();
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) return true;
    PrivateMusicHash* table = PrivateMusicHash::getInstance();
    MusicHashData record = table->get(info.id);
    if (record.music_hash.empty()) {
        // A file that arrived without a record is adopted once.
        const std::string digest = vexelLib::SystemUtility::getMD5(path);
        if (!digest.empty()) {
            record.id = info.id;
            record.music_hash = digest;
            writeThrough(*table, record);
        }
    }
    return info.hash.empty() || record.music_hash.empty() || record.music_hash != info.hash;
}

void DownloadManager::downloadMusic(const FileInfo& info, Callback onSuccess, Callback onError,
                                    ProgressCallback onProgress) {
    if (!isNeedDownloadMusic(info)) {
        if (onSuccess) onSuccess();
        return;
    }
    const int id = info.id;
    const std::string hash = info.hash;
    download(
        info.getRemotePath(), info.hash, info.getLocalPath(),
        [id, hash, onSuccess] {
            PrivateMusicHash* table = PrivateMusicHash::getInstance();
            // The row is read again when the transfer ends, not captured at its start, because it
            // also holds preview_hash, and a preview may have finished in between.
            MusicHashData record = table->get(id);
            record.id = id;
            record.music_hash = hash;
            writeThrough(*table, record);
            if (onSuccess) onSuccess();
        },
        std::move(onError), std::move(onProgress));
}

void DownloadManager::downloadPreview(const FileInfo& info, Callback onSuccess, Callback onError,
                                      ProgressCallback onProgress) {
    const std::string path = info.getLocalPath();
    if (!path.empty() && engine::FileUtils::getInstance()->isFileExist(path)) {
        PrivateMusicHash* table = PrivateMusicHash::getInstance();
        MusicHashData record = table->get(info.id);
        if (record.preview_hash.empty()) {
            const std::string digest = vexelLib::SystemUtility::getMD5(path);
            if (!digest.empty()) {
                record.id = info.id;
                record.preview_hash = digest;
                writeThrough(*table, record);
            }
        }
        // A digest that could not be computed leaves preview_hash empty, which cannot equal the
        // non-empty master digest, so the preview is fetched again.
        if (!info.hash.empty() && record.preview_hash == info.hash) {
            if (onSuccess) onSuccess();
            return;
        }
    }
    const int id = info.id;
    const std::string hash = info.hash;
    download(
        info.getRemotePath(), info.hash, path,
        [id, hash, onSuccess] {
            PrivateMusicHash* table = PrivateMusicHash::getInstance();
            MusicHashData record = table->get(id);
            record.id = id;
            record.preview_hash = hash;
            writeThrough(*table, record);
            if (onSuccess) onSuccess();
        },
        std::move(onError), std::move(onProgress), _bounds.previewBytes);
}

void DownloadManager::download(const std::string& url, const std::string& md5,
                               const std::string& storagePath, Callback onSuccess, Callback onError,
                               ProgressCallback onProgress, int64_t maxBytes) {
    if (url.empty() || md5.empty() || !isInDownloadFolder(storagePath)) {
        // Posted rather than called, so the caller's onError does not run before download() has
        // returned.
        engine::MainThreadQueue::getInstance().post([onError] {
            if (onError) onError();
        });
        return;
    }
    // The URL is also passed as the task's identifier below, which is how the handlers find this
    // entry. It must be stored before the task is created.
    callbacks[url] = CallbackParams{storagePath, md5, std::move(onSuccess), std::move(onError),
                                    std::move(onProgress)};
    // A folder that cannot be made (or is a link) fails the transfer's open, as it should.
    std::string why;
    // The folder part keeps its trailing slash: ".../Downloads/a.mp3" gives ".../Downloads/". A
    // slash is sure to be found, since the path passed the folder check above.
    engine::RegularFile::createFolders(engine::FileUtils::getInstance()->getWritablePath(),
                                       storagePath.substr(0, storagePath.find_last_of('/') + 1),
                                       why);
    engine::DownloadLimits limits;
    limits.maxBytes = maxBytes > 0 ? maxBytes : _bounds.songBytes;
    limits.deadlineSeconds = _bounds.deadlineSeconds;
    downloader->createDownloadFileTask(url, storagePath + TEMP_SUFFIX, url, limits);
}

DownloadManager::CallbackParams& DownloadManager::_entry(const std::string& identifier) {
    // An unknown identifier inserts an empty entry instead of failing. Its empty md5 then sends a
    // finished task down the error branch, and its unset callables are skipped.
    return callbacks[identifier];
}

void DownloadManager::_onTaskSuccess(const engine::DownloadTask& task) {
    // A copy, not a reference: a callable may start another download, and that can overwrite this
    // entry while its function is still running.
    const CallbackParams entry = _entry(task.identifier);
    const std::string digest = vexelLib::SystemUtility::getMD5(task.storagePath);
    // Unverifiable or wrong: the ".tmp" stays, the old file and the stored digest too.
    if (entry.md5.empty() || digest.empty() || digest != entry.md5 || entry.storagePath.empty()) {
        if (entry.onError) entry.onError();
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string why;
    const bool moved = engine::RegularFile::moveDurably(files->getWritablePath(), task.storagePath,
                                                        entry.storagePath, why);
    // Done before either callable runs and also after a failed move, so lookups made there do not
    // rely on entries cached earlier.
    files->purgeCachedEntries();
    if (!moved) {
        if (entry.onError) entry.onError();
        return;
    }
    if (entry.onSuccess) entry.onSuccess();
}

void DownloadManager::_onTaskProgress(const engine::DownloadTask& task, int64_t totalReceived,
                                      int64_t totalExpected) {
    const CallbackParams entry = _entry(task.identifier);
    if (entry.onProgress) entry.onProgress(progressFraction(totalReceived, totalExpected));
}

void DownloadManager::_onTaskError(const engine::DownloadTask& task) {
    const CallbackParams entry = _entry(task.identifier);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string why;
    // The ".tmp" is removed before onError runs, because onError may retry at once and the new
    // transfer uses the same temporary name.
    engine::RegularFile::remove(files->getWritablePath(), task.storagePath, why);
    files->purgeCachedEntries();
    if (entry.onError) entry.onError();
}

}  // namespace murex
