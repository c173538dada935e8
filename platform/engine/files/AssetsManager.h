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
// A value, read through the bounded JSON reader (any text is refused, never a crash).
//
// Decisions:
// - A version is one or more dot-separated non-negative integers ("1", "1.0.2", "2.10");
//   parts compare as numbers of any length, a missing part counts as 0 ("1.0" == "1.0.0").
//   A manifest with any other version ("v1.0", "1.a", "1..2", "-1", "") is refused whole.
// - At most MAX_ASSETS assets (the game ships a few; a catalogue of songs goes through the
//   download manager, not here) and MAX_PATH_BYTES per path; a manifest beyond is refused.
// - The text is at most MAX_BYTES (read as such from the storage folder); its download is
//   bounded by the same size and a deadline of one minute.
class Manifest {
public:
    static constexpr size_t MAX_ASSETS = 4096;
    static constexpr size_t MAX_PATH_BYTES = 1024;
    static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;

    // False (with the reason in error) when the text is not such a manifest: not JSON (or
    // beyond the JSON reader's bounds), a field missing or of the wrong kind, a version that
    // is not dot-separated numbers, more than MAX_ASSETS assets, a path that is empty,
    // longer than MAX_PATH_BYTES, absolute, has an empty, "." or ".." segment, a backslash
    // or a control character, a path listed twice, or an MD5 that is not 32 lower-case hex
    // digits. A manifest that fails loads nothing.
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
    static bool isValidVersion(const std::string& version);
    // < 0, 0 or > 0 as a is older, the same or newer than b. An invalid version is older
    // than every valid one and the same as any other invalid one (a total order).
    static int compareVersions(const std::string& a, const std::string& b);

private:
    bool _loaded = false;
    std::string _version, _remoteManifestUrl, _packageUrl, _text;
    std::vector<ManifestAsset> _assets;
    std::map<std::string, size_t> _index;  // path -> position in _assets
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
// storage folder, fetches the remote manifest, downloads the assets whose files differ into
// a staging folder, and puts the update in place whole once every one verified. A
// reference-counted engine object (create returns it self-releasing); main thread only;
// events go to the listeners made by createListener, from the main-thread queue or from
// the downloader's handlers, never inside update() or downloadFailedAssets(). Releasing
// the last reference cancels the transfers; no event follows.
//
// Decisions:
// - The storage folder is put first on the search paths at creation, after it was made to
//   hold only what the applied manifest vouches for: a file it names with the MD5 the file
//   really has. Anything else there (a leftover of an update that never completed, a file
//   whose bytes changed, a link, a FIFO) is removed at creation, so the package's file or a
//   fresh download takes its place.
// - The local manifest is the applied one in storage ("project.manifest") unless the
//   package's manifest is newer (the app was updated): then nothing in storage is vouched
//   for and the package's manifest is local. A missing or unreadable applied manifest
//   counts as absent. The packaged manifest is never read from storage.
// - A remote version newer than the local one is an update; the same version is one too
//   when a file it names is not there with its MD5 (fetched again); an older one is 4
//   (never a downgrade). An asset is fetched when the file the game would read now (storage,
//   then the package) lacks its MD5.
// - Staged files live in storage + ".staging/files/"; a file that fails its check is
//   deleted. Nothing moves until every asset of the update verified (9 otherwise, and
//   downloadFailedAssets() fetches just the failed ones again, keeping the verified ones).
// - Putting in place: the remote manifest is stored as the applied one (atomically; that is
//   the switch from the old set to the new), then each staged file is flushed and renamed
//   into place, then files of assets it no longer lists are removed. A start after a crash
//   in between moves every staged file that the applied manifest names with its MD5; a
//   crash before the switch leaves the old set. So every start sees one whole set.
// - When the applied manifest cannot be stored (a full disk, a folder at its name) or a
//   file cannot be moved, 9 comes with no failed asset; downloadFailedAssets() then tries
//   the putting in place again (its event on a later frame).
// - Without a verification callback an asset verifies when its MD5 equals the manifest's.
// - Links and special files are never written through, renamed or followed by the updater
//   on its own paths: such an entry at the storage folder, the staging folder or a folder
//   of an asset path is removed (the link itself) and a real folder made in its place.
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
    // Moves the staged files that the applied manifest names with their MD5; false when
    // one could not be moved.
    bool _completeMove(const Manifest& applied);
    bool _moveIntoPlace(const std::string& staged, const std::string& path);
    // Removes the storage file at path (a link itself, never a folder); true when none is left.
    bool _removeFile(const std::string& path);
    // Removes from storage every entry that vouching (null: none) does not name with the
    // MD5 the file has; the applied manifest and the staging folder are left alone.
    void _keepOnlyVouched(const Manifest* vouching);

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
    // Verified and staged, not yet in place.
    std::set<std::string> _verified;
    // Every asset verified; putting in place has not completed. _manifestStored: the applied
    // manifest is written (the new set is the one in use; _local is it already).
    bool _applyPending = false;
    bool _manifestStored = false;
    std::vector<std::string> _dropAfterMove;
    // The MD5 each file kept in storage had when it was vouched for at creation, so the
    // check against a remote manifest hashes each file once; a file the updater moves or
    // removes is dropped from it (hashed again when needed).
    std::map<std::string, std::string> _storedMd5;
};

}  // namespace engine
