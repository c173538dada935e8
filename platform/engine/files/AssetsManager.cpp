#include "platform/engine/files/AssetsManager.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <picojson.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerCustom.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/files/FileUtils.h"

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

std::vector<std::string> splitVersion(const std::string& version) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : version) {
        if (c == '.') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool isNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The staged file's bytes reach the disk before its name replaces the old file.
bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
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

int Manifest::compareVersions(const std::string& a, const std::string& b) {
    const std::vector<std::string> pa = splitVersion(a), pb = splitVersion(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const std::string x = i < pa.size() ? pa[i] : "0";
        const std::string y = i < pb.size() ? pb[i] : "0";
        if (isNumber(x) && isNumber(y)) {
            const long nx = std::stol(x), ny = std::stol(y);
            if (nx != ny) return nx < ny ? -1 : 1;
        } else if (x != y) {
            return x < y ? -1 : 1;
        }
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
    picojson::value root;
    const std::string parseError = picojson::parse(root, text);
    if (!parseError.empty()) return fail("not JSON: " + parseError);
    if (!root.is<picojson::object>()) return fail("not a JSON object");
    const picojson::object& object = root.get<picojson::object>();
    auto textField = [&](const char* name, std::string& out) {
        auto it = object.find(name);
        if (it == object.end() || !it->second.is<std::string>()) return false;
        out = it->second.get<std::string>();
        return !out.empty();
    };
    if (!textField("version", _version)) return fail("no \"version\" text");
    if (!textField("remoteManifestUrl", _remoteManifestUrl))
        return fail("no \"remoteManifestUrl\" text");
    if (!textField("packageUrl", _packageUrl)) return fail("no \"packageUrl\" text");
    auto assets = object.find("assets");
    if (assets == object.end() || !assets->second.is<picojson::array>())
        return fail("no \"assets\" list");
    std::set<std::string> seen;
    for (const picojson::value& entry : assets->second.get<picojson::array>()) {
        if (!entry.is<picojson::object>()) return fail("an asset that is not an object");
        const picojson::object& asset = entry.get<picojson::object>();
        auto path = asset.find("path");
        auto md5 = asset.find("md5");
        if (path == asset.end() || !path->second.is<std::string>())
            return fail("an asset without a \"path\" text");
        if (md5 == asset.end() || !md5->second.is<std::string>())
            return fail("an asset without an \"md5\" text");
        ManifestAsset item{path->second.get<std::string>(), md5->second.get<std::string>()};
        if (!isSafeAssetPath(item.path)) return fail("refused asset path \"" + item.path + "\"");
        if (!isLowerHexMd5(item.md5)) return fail("bad MD5 for \"" + item.path + "\"");
        if (!seen.insert(item.path).second) return fail("\"" + item.path + "\" listed twice");
        _assets.push_back(std::move(item));
    }
    _text = text;
    _loaded = true;
    return true;
}

const ManifestAsset* Manifest::find(const std::string& path) const {
    for (const ManifestAsset& asset : _assets)
        if (asset.path == path) return &asset;
    return nullptr;
}

// ---- AssetsManager ----

std::string AssetsManager::md5OfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context) return "";
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        if (in.gcount() > 0) EVP_DigestUpdate(context, buffer, static_cast<size_t>(in.gcount()));
    }
    const bool readAll = in.eof();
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
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(_storagePath);
    files->addSearchPath(_storagePath, true);
    _loadLocalManifest(manifestFile);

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
    const std::string packagedPath = files->fullPathForFilename(manifestFile);
    if (!packagedPath.empty() && files->readFileContents(packagedPath, text)) packaged.parse(text);
    const std::string appliedPath = _storagePath + APPLIED_MANIFEST_NAME;
    if (files->readFileContents(appliedPath, text)) applied.parse(text);

    if (applied.isLoaded() &&
        (!packaged.isLoaded() ||
         Manifest::compareVersions(applied.getVersion(), packaged.getVersion()) >= 0)) {
        _local = applied;
        return;
    }
    if (applied.isLoaded()) {
        // The app brought newer data than the last download: the old files must not shadow it.
        files->removeDirectory(_storagePath);
        files->createDirectory(_storagePath);
    }
    _local = packaged;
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
    FileUtils::getInstance()->removeDirectory(_stagingPath);
    FileUtils::getInstance()->createDirectory(_stagingPath);
    // A manifest is a few KiB of text: 4 MiB and a minute are far past any real one.
    _downloader->createDownloadFileTask(_local.getRemoteManifestUrl(),
                                        _stagingPath + MANIFEST_STAGED_NAME, MANIFEST_ID,
                                        DownloadLimits{4LL * 1024 * 1024, 60});
}

void AssetsManager::downloadFailedAssets() {
    if (_state != State::FAILED || _failed.empty() || !_remote.isLoaded()) return;
    std::vector<ManifestAsset> again;
    for (const std::string& path : _failed)
        if (const ManifestAsset* asset = _remote.find(path)) again.push_back(*asset);
    _failed.clear();
    _state = State::UPDATING;
    _total = again.size();
    _done = 0;
    FileUtils::getInstance()->createDirectory(_stagingPath);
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
    const std::string target = _storagePath + asset->path;
    if (!syncFile(task.storagePath) || !files->createDirectory(parentOf(target)) ||
        !files->renameFile(task.storagePath, target)) {
        files->removeFile(task.storagePath);
        _assetEnded(task.identifier, false, "cannot move the file into place");
        return;
    }
    _assetEnded(task.identifier, true, "");
}

void AssetsManager::_onManifestArrived(const std::string& stagedPath) {
    std::string text;
    std::string error;
    Manifest remote;
    const bool read = FileUtils::getInstance()->readFileContents(stagedPath, text);
    FileUtils::getInstance()->removeFile(stagedPath);
    if (!read || !remote.parse(text, &error)) {
        _state = State::FAILED;
        _dispatch(EventAssetsManager::ERROR_PARSE_MANIFEST, MANIFEST_ID,
                  read ? error : "cannot read the manifest");
        return;
    }
    if (Manifest::compareVersions(remote.getVersion(), _local.getVersion()) <= 0) {
        _state = State::UP_TO_DATE;
        _dispatch(EventAssetsManager::ALREADY_UP_TO_DATE, "", "");
        return;
    }
    _remote = remote;
    _state = State::UPDATING;
    _dispatch(EventAssetsManager::NEW_VERSION_FOUND, "", _remote.getVersion());
    if (_state != State::UPDATING) return;  // a listener started over

    std::vector<ManifestAsset> changed;
    for (const ManifestAsset& asset : _remote.getAssets()) {
        const ManifestAsset* old = _local.find(asset.path);
        if (old && old->md5 == asset.md5) continue;
        if (md5OfFile(_storagePath + asset.path) == asset.md5) continue;
        changed.push_back(asset);
    }
    _total = changed.size();
    _done = 0;
    _startAssets(changed);
    if (changed.empty()) _finishIfDone();
}

void AssetsManager::_startAssets(const std::vector<ManifestAsset>& assets) {
    FileUtils* files = FileUtils::getInstance();
    for (const ManifestAsset& asset : assets) {
        const std::string staged = _stagingPath + FILES_STAGED_FOLDER + asset.path;
        files->createDirectory(parentOf(staged));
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
    if (!files->writeStringToFile(_remote.getText(), _storagePath + APPLIED_MANIFEST_NAME)) {
        _state = State::FAILED;
        _dispatch(EventAssetsManager::UPDATE_FAILED, "", "cannot store the manifest");
        return;
    }
    for (const ManifestAsset& old : _local.getAssets())
        if (!_remote.find(old.path)) files->removeFile(_storagePath + old.path);
    files->removeDirectory(_stagingPath);
    _local = _remote;
    _state = State::FINISHED;
    _dispatch(EventAssetsManager::UPDATE_FINISHED, "", "");
}

}  // namespace engine
