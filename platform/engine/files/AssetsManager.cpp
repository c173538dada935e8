#include "platform/engine/files/AssetsManager.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/RegularFile.h"
#include "platform/json/JsonReader.h"

namespace engine {

namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isLowerHexMd5(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The parts of a valid version, leading zeros dropped ("01" is 1); false otherwise.
bool versionParts(const std::string& version, std::vector<std::string>& parts) {
    parts.clear();
    std::string part;
    bool digits = false;
    for (size_t i = 0; i <= version.size(); ++i) {
        if (i == version.size() || version[i] == '.') {
            if (!digits) return false;
            const size_t first = part.find_first_not_of('0');
            parts.push_back(first == std::string::npos ? "0" : part.substr(first));
            part.clear();
            digits = false;
        } else if (version[i] >= '0' && version[i] <= '9') {
            part += version[i];
            digits = true;
        } else {
            return false;
        }
    }
    return true;
}

// Two numbers without leading zeros, of any length.
int compareNumbers(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The staged file's bytes reach the disk before its name replaces the old file.
bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// What a name itself is, never following a link. OTHER: a link, FIFO, device or socket.
enum class Kind { MISSING, FILE, FOLDER, OTHER };

Kind kindOf(const std::string& path) {
    struct stat st;
    if (::lstat(withoutSlash(path).c_str(), &st) != 0) return Kind::MISSING;
    if (S_ISREG(st.st_mode)) return Kind::FILE;
    if (S_ISDIR(st.st_mode)) return Kind::FOLDER;
    return Kind::OTHER;
}

// Removes what is at the name: a folder with its tree, anything else unlinked (a link
// itself, never what it points at). True when nothing is there afterwards.
bool removeEntry(const std::string& path) {
    const std::string name = withoutSlash(path);
    switch (kindOf(name)) {
        case Kind::MISSING:
            return true;
        case Kind::FOLDER:
            FileUtils::getInstance()->removeDirectory(name);
            break;
        case Kind::FILE:
        case Kind::OTHER:
            ::unlink(name.c_str());
            FileUtils::getInstance()->purgeCachedEntries();
            break;
    }
    return kindOf(name) == Kind::MISSING;
}

// Makes root (ending in "/") and each folder of relative below it real folders: whatever
// else holds one of those names (a link, a file) is removed first, so nothing is ever
// written through a link. The folders above root are the host's and not checked.
bool makeOwnFolders(const std::string& root, const std::string& relative) {
    std::vector<std::string> chain = {withoutSlash(root)};
    size_t start = 0;
    while (start < relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        if (end > start) chain.push_back(root + relative.substr(0, end));
        start = end + 1;
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        const Kind kind = kindOf(chain[i]);
        if (kind == Kind::FOLDER) continue;
        if (kind != Kind::MISSING && !removeEntry(chain[i])) return false;
        if (i == 0 && !FileUtils::getInstance()->createDirectory(parentOf(chain[i]))) return false;
        if (::mkdir(chain[i].c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (kindOf(chain[i]) != Kind::FOLDER) return false;
    }
    return true;
}

const char* const MANIFEST_STAGED_NAME = "manifest";
const char* const FILES_STAGED_FOLDER = "files/";

}  // namespace

// ---- Manifest ----

bool Manifest::isSafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    bool first = true;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        // The updater's own files in the storage folder.
        if (first && (segment == ".staging" ||
                      (end == path.size() && segment == AssetsManager::APPLIED_MANIFEST_NAME)))
            return false;
        first = false;
        start = end + 1;
    }
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    return true;
}

bool Manifest::isValidVersion(const std::string& version) {
    std::vector<std::string> parts;
    return versionParts(version, parts);
}

int Manifest::compareVersions(const std::string& a, const std::string& b) {
    std::vector<std::string> pa, pb;
    const bool va = versionParts(a, pa), vb = versionParts(b, pb);
    if (!va || !vb) return va == vb ? 0 : va ? 1 : -1;
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int c = compareNumbers(i < pa.size() ? pa[i] : "0", i < pb.size() ? pb[i] : "0");
        if (c != 0) return c;
    }
    return 0;
}

bool Manifest::parse(const std::string& text, std::string* error) {
    *this = Manifest();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        *this = Manifest();
        return false;
    };
    if (text.size() > MAX_BYTES) return fail("larger than " + std::to_string(MAX_BYTES) + " bytes");
    picojson::value root;
    const json::Result read = json::parse(text, root);
    if (!read.ok()) return fail("not JSON: " + read.reason);
    if (!root.is<picojson::object>()) return fail("not a JSON object");
    const picojson::object& object = root.get<picojson::object>();
    auto textField = [&](const char* name, std::string& out) {
        auto it = object.find(name);
        if (it == object.end() || !it->second.is<std::string>()) return false;
        out = it->second.get<std::string>();
        return !out.empty();
    };
    if (!textField("version", _version)) return fail("no \"version\" text");
    if (!isValidVersion(_version)) return fail("refused version");
    if (!textField("remoteManifestUrl", _remoteManifestUrl))
        return fail("no \"remoteManifestUrl\" text");
    if (!textField("packageUrl", _packageUrl)) return fail("no \"packageUrl\" text");
    auto assets = object.find("assets");
    if (assets == object.end() || !assets->second.is<picojson::array>())
        return fail("no \"assets\" list");
    const picojson::array& list = assets->second.get<picojson::array>();
    if (list.size() > MAX_ASSETS)
        return fail("more than " + std::to_string(MAX_ASSETS) + " assets");
    _assets.reserve(list.size());
    for (const picojson::value& entry : list) {
        if (!entry.is<picojson::object>()) return fail("an asset that is not an object");
        const picojson::object& asset = entry.get<picojson::object>();
        auto path = asset.find("path");
        auto md5 = asset.find("md5");
        if (path == asset.end() || !path->second.is<std::string>())
            return fail("an asset without a \"path\" text");
        if (md5 == asset.end() || !md5->second.is<std::string>())
            return fail("an asset without an \"md5\" text");
        ManifestAsset item{path->second.get<std::string>(), md5->second.get<std::string>()};
        if (item.path.size() > MAX_PATH_BYTES) return fail("an asset path that is too long");
        if (!isSafeAssetPath(item.path)) return fail("refused asset path \"" + item.path + "\"");
        if (!isLowerHexMd5(item.md5)) return fail("bad MD5 for \"" + item.path + "\"");
        if (!_index.emplace(item.path, _assets.size()).second)
            return fail("\"" + item.path + "\" listed twice");
        _assets.push_back(std::move(item));
    }
    _text = text;
    _loaded = true;
    return true;
}

const ManifestAsset* Manifest::find(const std::string& path) const {
    auto it = _index.find(path);
    return it == _index.end() ? nullptr : &_assets[it->second];
}

// ---- AssetsManager ----

std::string AssetsManager::md5OfFile(const std::string& path) {
    if (path.empty()) return "";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";
    struct stat st;
    EVP_MD_CTX* context = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(context = EVP_MD_CTX_new())) {
        ::close(fd);
        return "";
    }
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    char buffer[65536];
    bool readAll = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readAll = false;
        if (n <= 0) break;
        EVP_DigestUpdate(context, buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    EVP_MD_CTX_free(context);
    if (!readAll) return "";
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0xf];
    }
    return out;
}

AssetsManager* AssetsManager::create(const std::string& manifestFile,
                                     const std::string& storagePath) {
    auto* manager = new AssetsManager();
    if (!manager->_init(manifestFile, storagePath)) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

EventListenerCustom* AssetsManager::createListener(
    AssetsManager* manager, std::function<void(EventAssetsManager*)> callback) {
    if (!manager) return nullptr;
    return EventListenerCustom::create(manager->getEventName(),
                                       [callback = std::move(callback)](EventCustom* event) {
                                           if (callback)
                                               callback(static_cast<EventAssetsManager*>(event));
                                       });
}

bool AssetsManager::_init(const std::string& manifestFile, const std::string& storagePath) {
    if (storagePath.empty()) return false;
    static std::atomic<int> counter{0};
    _eventName = "__engine_assets_manager_" + std::to_string(++counter);
    _storagePath = withSlash(storagePath);
    _stagingPath = _storagePath + STAGING_FOLDER;
    makeOwnFolders(_storagePath, "");
    // The packaged manifest is read before storage joins the search paths: a downloaded
    // file of that name never stands in for it.
    _loadLocalManifest(manifestFile);
    FileUtils::getInstance()->addSearchPath(_storagePath, true);

    _downloader = std::make_unique<Downloader>();
    // Each handler holds the manager, so a listener that releases it cannot end it midway.
    _downloader->onFileTaskSuccess = [this](const DownloadTask& task) {
        retain();
        _onSuccess(task);
        release();
    };
    _downloader->onTaskProgress = [this](const DownloadTask& task, int64_t, int64_t total,
                                         int64_t expected) {
        retain();
        _onProgress(task, total, expected);
        release();
    };
    _downloader->onTaskError = [this](const DownloadTask& task, int, int,
                                      const std::string& message) {
        retain();
        _onError(task, message);
        release();
    };
    return true;
}

AssetsManager::~AssetsManager() { _downloader.reset(); }

void AssetsManager::_loadLocalManifest(const std::string& manifestFile) {
    FileUtils* files = FileUtils::getInstance();
    Manifest packaged;
    Manifest applied;
    std::string text;
    std::string error;
    const std::string packagedPath = files->fullPathForFilename(manifestFile);
    if (!packagedPath.empty() && files->readFileContents(packagedPath, text)) packaged.parse(text);
    const std::string appliedPath = _storagePath + APPLIED_MANIFEST_NAME;
    if (RegularFile::read(appliedPath, Manifest::MAX_BYTES, false, text, error))
        applied.parse(text);

    const bool useApplied =
        applied.isLoaded() &&
        (!packaged.isLoaded() ||
         Manifest::compareVersions(applied.getVersion(), packaged.getVersion()) >= 0);
    if (useApplied) {
        _local = applied;
        _completeMove(_local);
    } else {
        // No applied manifest, an unreadable one, or the app brought newer data than the
        // last download: nothing in storage is vouched for any more.
        _local = packaged;
        _removeFile(APPLIED_MANIFEST_NAME);
    }
    _keepOnlyVouched(useApplied ? &_local : nullptr);
    removeEntry(_stagingPath);
}

bool AssetsManager::_completeMove(const Manifest& applied) {
    if (kindOf(_stagingPath) != Kind::FOLDER) return true;
    bool ok = true;
    for (const ManifestAsset& asset : applied.getAssets()) {
        const std::string staged = _stagingPath + FILES_STAGED_FOLDER + asset.path;
        if (kindOf(staged) != Kind::FILE || md5OfFile(staged) != asset.md5) continue;
        ok = _moveIntoPlace(staged, asset.path) && ok;
    }
    return ok;
}

bool AssetsManager::_moveIntoPlace(const std::string& staged, const std::string& path) {
    const std::string target = _storagePath + path;
    _storedMd5.erase(path);  // hashed again when next needed
    if (!makeOwnFolders(_storagePath, parentOf(path))) return false;
    // A folder planted at the name would make the rename fail; a link is replaced itself.
    if (kindOf(target) == Kind::FOLDER && !removeEntry(target)) return false;
    std::string error;
    const bool moved = RegularFile::moveDurably(_storagePath, staged, target, error);
    FileUtils::getInstance()->purgeCachedEntries();
    return moved;
}

bool AssetsManager::_removeFile(const std::string& path) {
    _storedMd5.erase(path);
    std::string error;
    const bool removed = RegularFile::remove(_storagePath, _storagePath + path, error);
    FileUtils::getInstance()->purgeCachedEntries();
    return removed;
}

void AssetsManager::_keepOnlyVouched(const Manifest* vouching) {
    _storedMd5.clear();
    bool removed = false;
    std::function<void(const std::string&)> walk = [&](const std::string& relative) {
        DIR* dir = ::opendir((_storagePath + relative).c_str());
        if (!dir) return;
        std::vector<std::string> names;
        while (struct dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        for (const std::string& name : names) {
            // The updater's own record and staging folder are dealt with on their own.
            if (relative.empty() && (name == APPLIED_MANIFEST_NAME || name + "/" == STAGING_FOLDER))
                continue;
            const std::string path = relative + name;
            const Kind kind = kindOf(_storagePath + path);
            if (kind == Kind::FOLDER) {
                walk(path + "/");
                ::rmdir((_storagePath + path).c_str());  // only when it is empty
                continue;
            }
            const ManifestAsset* asset = vouching ? vouching->find(path) : nullptr;
            if (kind == Kind::FILE && asset && md5OfFile(_storagePath + path) == asset->md5) {
                _storedMd5[path] = asset->md5;
                continue;
            }
            ::unlink((_storagePath + path).c_str());
            removed = true;
        }
    };
    walk("");
    if (removed) FileUtils::getInstance()->purgeCachedEntries();
}

void AssetsManager::_dispatch(EventAssetsManager::EventCode code, const std::string& assetId,
                              const std::string& message, float percent) {
    const float byFile = _total == 0 ? 0.0f : 100.0f * static_cast<float>(_done) / _total;
    EventAssetsManager event(_eventName, this, code, assetId, message, percent, byFile);
    retain();  // a listener may release the manager
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    release();
}

void AssetsManager::_postEvent(EventAssetsManager::EventCode code, const std::string& message) {
    retain();
    MainThreadQueue::getInstance().post([this, code, message] {
        _dispatch(code, "", message);
        release();
    });
}

void AssetsManager::update() {
    if (_state == State::DOWNLOADING_MANIFEST || _state == State::UPDATING) return;
    if (!_local.isLoaded()) {
        _state = State::FAILED;
        _postEvent(EventAssetsManager::ERROR_NO_LOCAL_MANIFEST, "no local manifest");
        return;
    }
    _state = State::DOWNLOADING_MANIFEST;
    _total = _done = 0;
    _running.clear();
    _failed.clear();
    // An earlier update of this manager whose manifest is stored but whose files could not
    // all be moved: they go into place before the staging folder is cleared.
    if (_manifestStored) _completeMove(_local);
    _verified.clear();
    _applyPending = _manifestStored = false;
    removeEntry(_stagingPath);
    makeOwnFolders(_storagePath, STAGING_FOLDER);
    // A manifest is a few KiB of text: Manifest::MAX_BYTES and a minute are far past any real one.
    _downloader->createDownloadFileTask(
        _local.getRemoteManifestUrl(), _stagingPath + MANIFEST_STAGED_NAME, MANIFEST_ID,
        DownloadLimits{static_cast<int64_t>(Manifest::MAX_BYTES), 60});
}

void AssetsManager::downloadFailedAssets() {
    if (_state != State::FAILED || !_remote.isLoaded()) return;
    if (_failed.empty()) {
        if (!_applyPending) return;
        // Every asset verified but the update could not be put in place: try that again,
        // with its event on a later frame as always.
        _state = State::UPDATING;
        retain();
        MainThreadQueue::getInstance().post([this] {
            _finishIfDone();
            release();
        });
        return;
    }
    std::vector<ManifestAsset> again;
    for (const std::string& path : _failed)
        if (const ManifestAsset* asset = _remote.find(path)) again.push_back(*asset);
    _failed.clear();
    _state = State::UPDATING;
    _total = again.size();
    _done = 0;
    makeOwnFolders(_storagePath, STAGING_FOLDER);
    _startAssets(again);
}

void AssetsManager::_onProgress(const DownloadTask& task, int64_t total, int64_t expected) {
    const float fraction =
        expected > 0 ? std::min(1.0f, static_cast<float>(total) / static_cast<float>(expected))
                     : 0.0f;
    if (task.identifier == MANIFEST_ID) {
        if (_state == State::DOWNLOADING_MANIFEST)
            _dispatch(EventAssetsManager::UPDATE_PROGRESSION, MANIFEST_ID, "", 100.0f * fraction);
        return;
    }
    auto it = _running.find(task.identifier);
    if (it == _running.end()) return;
    it->second = fraction;
    _dispatch(EventAssetsManager::UPDATE_PROGRESSION, task.identifier, "", _percent());
}

float AssetsManager::_percent() const {
    if (_total == 0) return 100.0f;
    float sum = static_cast<float>(_done);
    for (const auto& entry : _running) sum += entry.second;
    return 100.0f * sum / static_cast<float>(_total);
}

void AssetsManager::_onError(const DownloadTask& task, const std::string& message) {
    FileUtils::getInstance()->removeFile(task.storagePath);
    if (task.identifier == MANIFEST_ID) {
        if (_state != State::DOWNLOADING_MANIFEST) return;
        _state = State::FAILED;
        _dispatch(EventAssetsManager::ERROR_DOWNLOAD_MANIFEST, MANIFEST_ID, message);
        return;
    }
    _assetEnded(task.identifier, false, message);
}

void AssetsManager::_onSuccess(const DownloadTask& task) {
    if (task.identifier == MANIFEST_ID) {
        if (_state == State::DOWNLOADING_MANIFEST) _onManifestArrived(task.storagePath);
        return;
    }
    if (_running.find(task.identifier) == _running.end()) return;
    const ManifestAsset* asset = _remote.find(task.identifier);
    if (!asset) {
        _assetEnded(task.identifier, false, "not in the manifest");
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    const bool verified =
        _verify ? _verify(task.storagePath, *asset) : md5OfFile(task.storagePath) == asset->md5;
    if (!verified) {
        files->removeFile(task.storagePath);
        _assetEnded(task.identifier, false, "verification failed");
        return;
    }
    // Staged until every asset of the update verified; flushed now so that a start after
    // a crash can move it into place.
    if (kindOf(task.storagePath) != Kind::FILE || !syncFile(task.storagePath)) {
        files->removeFile(task.storagePath);
        _assetEnded(task.identifier, false, "cannot keep the staged file");
        return;
    }
    _verified.insert(task.identifier);
    _assetEnded(task.identifier, true, "");
}

void AssetsManager::_onManifestArrived(const std::string& stagedPath) {
    std::string text;
    std::string error;
    Manifest remote;
    const bool read = RegularFile::read(stagedPath, Manifest::MAX_BYTES, false, text, error);
    FileUtils::getInstance()->removeFile(stagedPath);
    if (!read || !remote.parse(text, &error)) {
        _state = State::FAILED;
        _dispatch(EventAssetsManager::ERROR_PARSE_MANIFEST, MANIFEST_ID,
                  read ? error : "cannot read the manifest: " + error);
        return;
    }
    const int order = Manifest::compareVersions(remote.getVersion(), _local.getVersion());
    // What the game would read now (storage, which holds only vouched files, then the
    // package) decides, never what the local manifest says it should be.
    std::vector<ManifestAsset> changed;
    FileUtils* files = FileUtils::getInstance();
    if (order >= 0)
        for (const ManifestAsset& asset : remote.getAssets()) {
            const std::string full = files->fullPathForFilename(asset.path);
            const auto known =
                full == _storagePath + asset.path ? _storedMd5.find(asset.path) : _storedMd5.end();
            const std::string md5 = known != _storedMd5.end() ? known->second : md5OfFile(full);
            if (md5 != asset.md5) changed.push_back(asset);
        }
    if (order < 0 || (order == 0 && changed.empty())) {
        _state = State::UP_TO_DATE;
        _dispatch(EventAssetsManager::ALREADY_UP_TO_DATE, "", "");
        return;
    }
    _remote = remote;
    _state = State::UPDATING;
    _dispatch(EventAssetsManager::NEW_VERSION_FOUND, "", _remote.getVersion());
    if (_state != State::UPDATING) return;  // a listener started over
    _total = changed.size();
    _done = 0;
    _startAssets(changed);
    if (changed.empty()) _finishIfDone();
}

void AssetsManager::_startAssets(const std::vector<ManifestAsset>& assets) {
    for (const ManifestAsset& asset : assets) {
        const std::string staged = _stagingPath + FILES_STAGED_FOLDER + asset.path;
        makeOwnFolders(_storagePath,
                       std::string(STAGING_FOLDER) + FILES_STAGED_FOLDER + parentOf(asset.path));
        _verified.erase(asset.path);
        _running[asset.path] = 0.0f;
        // The manifest states no sizes: an asset takes the downloader's bounds.
        _downloader->createDownloadFileTask(_remote.getPackageUrl() + asset.path, staged,
                                            asset.path);
    }
}

void AssetsManager::_assetEnded(const std::string& path, bool ok, const std::string& message) {
    if (_running.erase(path) == 0) return;
    ++_done;
    if (ok) {
        _dispatch(EventAssetsManager::ASSET_UPDATED, path, "", _percent());
    } else {
        _failed.insert(path);
        _dispatch(EventAssetsManager::ERROR_UPDATING, path, message, _percent());
    }
    _finishIfDone();
}

void AssetsManager::_finishIfDone() {
    if (_state != State::UPDATING || !_running.empty()) return;
    FileUtils* files = FileUtils::getInstance();
    if (!_failed.empty()) {
        _state = State::FAILED;
        _dispatch(EventAssetsManager::UPDATE_FAILED, "",
                  std::to_string(_failed.size()) + " asset(s) failed");
        return;
    }
    // The applied manifest is the switch: before it is stored the old set is in use, after
    // it the new one (a start after a crash moves what is still staged).
    _applyPending = true;
    if (!_manifestStored &&
        !files->writeStringToFile(_remote.getText(), _storagePath + APPLIED_MANIFEST_NAME)) {
        _state = State::FAILED;
        _dispatch(EventAssetsManager::UPDATE_FAILED, "", "cannot store the manifest");
        return;
    }
    if (!_manifestStored) {
        _manifestStored = true;
        _dropAfterMove.clear();
        for (const ManifestAsset& old : _local.getAssets())
            if (!_remote.find(old.path)) _dropAfterMove.push_back(old.path);
        _local = _remote;
    }
    for (auto it = _verified.begin(); it != _verified.end();) {
        if (!_moveIntoPlace(_stagingPath + FILES_STAGED_FOLDER + *it, *it)) {
            _state = State::FAILED;
            _dispatch(EventAssetsManager::UPDATE_FAILED, *it, "cannot move the file into place");
            return;
        }
        it = _verified.erase(it);
    }
    for (const std::string& path : _dropAfterMove) _removeFile(path);
    _dropAfterMove.clear();
    removeEntry(_stagingPath);
    _applyPending = false;
    _manifestStored = false;
    _state = State::FINISHED;
    _dispatch(EventAssetsManager::UPDATE_FINISHED, "", "");
}

}  // namespace engine
