#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/events/EventCustom.h"

namespace engine {

class Downloader;
class EventListenerCustom;
struct DownloadTask;

// One file of a manifest: its path relative to the package address and to the storage
// folder, and its MD5 as lower-case hex (as SystemUtility and md5sum write it).
struct ManifestAsset {
    std::string path;
    std::string md5;
};

// The updater's manifest, our own JSON format:
//   {"version": "1.0.2",
//    "remoteManifestUrl": "https://host/assets/tessaroll.manifest",
//    "packageUrl": "https://host/assets/",
//    "assets": [{"path": "master.db", "md5": "0123...cdef"}, ...]}
// A value. Versions are dot-separated numbers compared part by part ("1.10" > "1.9"); a
// part that is not a number compares as text.
class Manifest {
public:
    // False (with the reason in error) when the text is not such a manifest: a field
    // missing or of the wrong kind, a path that is empty, absolute, has an empty, "." or
    // ".." segment, a backslash or a control character, a path listed twice, or an MD5
    // that is not 32 lower-case hex digits. A manifest that fails loads nothing.
    bool parse(const std::string& text, std::string* error = nullptr);
    bool isLoaded() const { return _loaded; }

    const std::string& getVersion() const { return _version; }
    const std::string& getRemoteManifestUrl() const { return _remoteManifestUrl; }
    const std::string& getPackageUrl() const { return _packageUrl; }
    const std::vector<ManifestAsset>& getAssets() const { return _assets; }
    // Null when the path is not listed.
    const ManifestAsset* find(const std::string& path) const;
    // The text it was parsed from (kept verbatim as the applied manifest).
    const std::string& getText() const { return _text; }

    static bool isSafeAssetPath(const std::string& path);
    // < 0, 0 or > 0 as a is older, the same or newer than b.
    static int compareVersions(const std::string& a, const std::string& b);

private:
    bool _loaded = false;
    std::string _version, _remoteManifestUrl, _packageUrl, _text;
    std::vector<ManifestAsset> _assets;
};

class AssetsManager;

// What the updater tells its listeners. Lives only for the dispatch.
class EventAssetsManager : public EventCustom {
public:
    enum EventCode : int {
        ERROR_NO_LOCAL_MANIFEST = 0,
        ERROR_DOWNLOAD_MANIFEST = 1,
        ERROR_PARSE_MANIFEST = 2,
        NEW_VERSION_FOUND = 3,
        ALREADY_UP_TO_DATE = 4,
        UPDATE_PROGRESSION = 5,
        ASSET_UPDATED = 6,
        ERROR_UPDATING = 7,
        UPDATE_FINISHED = 8,
        UPDATE_FAILED = 9,
        ERROR_DECOMPRESS = 10,  // never sent: the updater moves no archives
    };

    EventAssetsManager(const std::string& eventName, AssetsManager* manager, EventCode code,
                       std::string assetId, std::string message, float percent, float percentByFile)
        : EventCustom(eventName),
          _manager(manager),
          _code(code),
          _assetId(std::move(assetId)),
          _message(std::move(message)),
          _percent(percent),
          _percentByFile(percentByFile) {}

    AssetsManager* getAssetsManager() const { return _manager; }
    EventCode getEventCode() const { return _code; }
    // An asset's path, AssetsManager::MANIFEST_ID for the manifest, "" for the whole update.
    const std::string& getAssetId() const { return _assetId; }
    const std::string& getMessage() const { return _message; }
    // 0 to 100. For the manifest's own progress: of the manifest's bytes; for an asset's:
    // of the whole update, by files with the running ones' received fraction.
    float getPercent() const { return _percent; }
    // 0 to 100: finished files of the update.
    float getPercentByFile() const { return _percentByFile; }

private:
    AssetsManager* _manager;
    EventCode _code;
    std::string _assetId, _message;
    float _percent, _percentByFile;
};

// The engine's manifest-based asset updater. It keeps the newest applied manifest in its
// storage folder, fetches the remote manifest, downloads the assets whose MD5 changed into
// a staging folder, and moves each into the storage folder only once it verified. A
// reference-counted engine object (create returns it self-releasing); main thread only;
// events go to the listeners made by createListener, from the main-thread queue or from
// the downloader's handlers, never inside update() or downloadFailedAssets(). Releasing
// the last reference cancels the transfers; no event follows.
//
// Decisions:
// - The storage folder is created and put first on the search paths at creation, so an
//   earlier run's files win over the package's even when this run's update fails.
// - The local manifest is the applied one in storage ("project.manifest") unless the
//   package's manifest is newer (the app was updated): then the storage folder's files are
//   dropped and the package's manifest is local. A missing or unreadable applied manifest
//   counts as absent.
// - Only a remote version newer than the local one is an update (4 otherwise: never a
//   downgrade). An asset is fetched when its MD5 differs from the local manifest's and the
//   file in storage does not have it already.
// - Staged files live in storage + ".staging/"; a file that fails its check is deleted,
//   the old file is kept. A file that verified is flushed to disk and renamed into place.
// - Without a verification callback an asset verifies when its MD5 equals the manifest's.
// - 8 only when every asset verified: then the remote manifest becomes the applied one
//   and files of assets it no longer lists are removed from storage. Otherwise 9, and
//   downloadFailedAssets() fetches just the failed ones again.
class AssetsManager : public Ref {
public:
    static constexpr const char* MANIFEST_ID = "@manifest";
    static constexpr const char* APPLIED_MANIFEST_NAME = "project.manifest";
    static constexpr const char* STAGING_FOLDER = ".staging/";

    enum class State { UNCHECKED, DOWNLOADING_MANIFEST, UPDATING, UP_TO_DATE, FINISHED, FAILED };

    using VerifyCallback = std::function<bool(const std::string& path, const ManifestAsset&)>;

    // manifestFile: the packaged manifest's name on the search paths; storagePath: an
    // absolute folder (a "/" is added when missing).
    static AssetsManager* create(const std::string& manifestFile, const std::string& storagePath);

    // A custom-event listener for this manager's events (register it with the dispatcher;
    // the dispatcher owns it from then on). The event is an EventAssetsManager.
    static EventListenerCustom* createListener(AssetsManager* manager,
                                               std::function<void(EventAssetsManager*)> callback);
    const std::string& getEventName() const { return _eventName; }

    bool isLocalManifestLoaded() const { return _local.isLoaded(); }
    const Manifest& getLocalManifest() const { return _local; }
    const Manifest& getRemoteManifest() const { return _remote; }
    const std::string& getStoragePath() const { return _storagePath; }
    State getState() const { return _state; }

    void setVerifyCallback(VerifyCallback callback) { _verify = std::move(callback); }
    // Starts a check and update; ignored while one runs.
    void update();
    // After 9: fetches the failed assets again; ignored otherwise.
    void downloadFailedAssets();
    std::vector<std::string> getFailedAssets() const {
        return std::vector<std::string>(_failed.begin(), _failed.end());
    }

    // Lower-case hex MD5 of the file's bytes; "" when it cannot be read. Any thread.
    static std::string md5OfFile(const std::string& path);

    ~AssetsManager() override;

private:
    AssetsManager() = default;
    bool _init(const std::string& manifestFile, const std::string& storagePath);
    void _loadLocalManifest(const std::string& manifestFile);
    void _dispatch(EventAssetsManager::EventCode code, const std::string& assetId,
                   const std::string& message = "", float percent = 0.0f);
    void _postEvent(EventAssetsManager::EventCode code, const std::string& message);
    void _onSuccess(const DownloadTask& task);
    void _onProgress(const DownloadTask& task, int64_t total, int64_t expected);
    void _onError(const DownloadTask& task, const std::string& message);
    void _onManifestArrived(const std::string& stagedPath);
    void _startAssets(const std::vector<ManifestAsset>& assets);
    void _assetEnded(const std::string& path, bool ok, const std::string& message);
    void _finishIfDone();
    float _percent() const;

    std::string _eventName;
    std::string _storagePath;
    std::string _stagingPath;
    Manifest _local;
    Manifest _remote;
    State _state = State::UNCHECKED;
    VerifyCallback _verify;
    std::unique_ptr<Downloader> _downloader;

    // The running update: every asset of it, the ones still running with their received
    // fraction, the failed ones.
    size_t _total = 0;
    size_t _done = 0;
    std::map<std::string, float> _running;
    std::set<std::string> _failed;
};

}  // namespace engine
