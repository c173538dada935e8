#include "select/scene/PreviewManager.h"

#include "library/AudioManager.h"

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

void PreviewManager::_play(const std::string& path) {
    if (!enabled) return;
    AudioManager::getInstance()->playPreview(path, true);
}

void PreviewManager::stop() {
    currentName.clear();
    currentHash.clear();
    AudioManager::getInstance()->stopPreview();
}

void PreviewManager::unload() {
    currentName.clear();
    currentHash.clear();
    AudioManager::getInstance()->unloadCurrentPreview();
}

void PreviewManager::pause() { AudioManager::getInstance()->pausePreview(); }

void PreviewManager::resume() {
    if (!enabled) return;
    AudioManager::getInstance()->resumePreview();
}

}  // namespace vexelLib
