/*
 * Turns a preview request into sound in two steps: play() records the file as current and requests
 * its download, then the completion callback passes the local path to _play(). During a pause
 * _play() parks the path in waitingPath, and resume() sends it through _play() again. stop() and
 * unload() forget the name, so a download finishing later no longer matches.
 */
#include "select/scene/PreviewManager.h"

#include <utility>

#include "data/FileInfo.h"
#include "data/MusicUtils.h"
#include "library/AudioManager.h"
#include "platform/engine/files/FileUtils.h"
#include "shell/DownloadManager.h"

namespace vexelLib {

PreviewManager* PreviewManager::instance = nullptr;

PreviewManager* PreviewManager::getInstance() {
    if (!instance) {
        instance = new PreviewManager();
        instance->init();
    }
    return instance;
}

PreviewManager::~PreviewManager() = default;

bool PreviewManager::init() {
    enabled = true;
    return true;
}

void PreviewManager::play(int songId, int chartId) {
    if (!enabled) return;
    const murex::FileInfo info = murex::MusicUtils::getPreviewFileInfo(songId, chartId);
    if (info.hash == currentHash) return;
    // Recorded before the download call, so the comparison in the callback holds even if that runs
    // at once.
    currentName = info.fileName;
    currentHash = info.hash;
    // The manager lives for the whole run, so the callback may hold it plainly.
    murex::DownloadManager::getInstance()->downloadPreview(
        info,
        [this, name = info.fileName] {
            if (currentName != name) return;
            _play(engine::FileUtils::getInstance()->getWritablePath() + "Downloads/" + name);
        },
        {}, {});
}

void PreviewManager::_play(const std::string& path) {
    // Tested again because the player may have been disabled while the file was loading.
    if (!enabled) return;
    if (paused) {
        waitingPath = path;
        return;
    }
    AudioManager::getInstance()->playPreview(path, true);
}

void PreviewManager::stop() {
    waitingPath.clear();
    currentName.clear();
    currentHash.clear();
    AudioManager::getInstance()->stopPreview();
}

void PreviewManager::unload() {
    waitingPath.clear();
    currentName.clear();
    currentHash.clear();
    AudioManager::getInstance()->unloadCurrentPreview();
}

void PreviewManager::pause() {
    paused = true;
    AudioManager::getInstance()->pausePreview();
}

void PreviewManager::resume() {
    // Lifted before _play() is called below, which would otherwise park the path again.
    paused = false;
    if (!enabled) {
        waitingPath.clear();
        return;
    }
    if (!waitingPath.empty()) {
        const std::string path = std::move(waitingPath);
        // A moved-from string has unspecified content, so it is emptied explicitly.
        waitingPath.clear();
        _play(path);
        return;
    }
    AudioManager::getInstance()->resumePreview();
}

}  // namespace vexelLib
