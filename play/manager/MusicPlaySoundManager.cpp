/*
 * Maps note tags to music files, loads those files ahead of play and turns requests made during a
 * frame into calls on the audio manager. After reset(), addSound() registers files and prepare()
 * loads them. During play, requests only set a flag or join a queue, and update() carries them
 * out.
 */
#include "play/manager/MusicPlaySoundManager.h"

#include <regex>

#include "library/AudioManager.h"
#include "platform/engine/files/FileUtils.h"

namespace murex {

MusicPlaySoundManager* MusicPlaySoundManager::_instance = nullptr;

MusicPlaySoundManager* MusicPlaySoundManager::getInstance() {
    if (_instance == nullptr) _instance = new MusicPlaySoundManager();
    return _instance;
}

MusicPlaySoundManager::MusicPlaySoundManager()
    : audioManager(vexelLib::AudioManager::getInstance()) {}

// The preload counts must go together with the loaded music: a count left over would make
// preload() skip that path in the next play.
void MusicPlaySoundManager::reset() {
    isSeRequested = false;
    soundInfoMap.clear();
    preloadCountMap.clear();
    preloadList.clear();
    commandQueue.clear();
    audioManager->stopBgm();
    audioManager->unloadCurrentBgm();
}

void MusicPlaySoundManager::addSound(int tag, const std::string& fileName) {
    if (fileName.empty()) return;
    SoundInfo info;
    info.tag = tag;
    info.path = engine::FileUtils::getInstance()->fullPathForFilename(fileName);
    // Adding a tag again replaces its path but queues the tag twice; the path count in preload()
    // keeps the second pass from loading again.
    soundInfoMap[tag] = info;
    preloadList.push_back(tag);
}

void MusicPlaySoundManager::prepare() {
    while (!preloadList.empty()) {
        const int tag = preloadList.front();
        preloadList.pop_front();
        auto found = soundInfoMap.find(tag);
        if (found != soundInfoMap.end()) preload(found->second.path);
    }
}

bool MusicPlaySoundManager::preload(const std::string& path) {
    // Counts by path, not by tag, so two tags that share a file load it once.
    if (++preloadCountMap[path] != 1) return false;
    audioManager->loadBgm(path, true);
    return true;
}

void MusicPlaySoundManager::addPlayCommand(int tag) {
    Command command;
    command.type = 2;
    command.tag = tag;
    commandQueue.push_back(command);
}

void MusicPlaySoundManager::play(int tag) {
    auto found = soundInfoMap.find(tag);
    if (found == soundInfoMap.end()) return;
    audioManager->playBgm(found->second.path, false, true);
}

void MusicPlaySoundManager::update() {
    if (isSeRequested) {
        // However many notes asked during the frame, one flag gives one sound, and it plays before
        // any queued music starts.
        isSeRequested = false;
        audioManager->playNoteSe();
    }
    while (!commandQueue.empty()) {
        const Command command = commandQueue.front();
        commandQueue.pop_front();
        if (command.type == 2) play(command.tag);
    }
}

void MusicPlaySoundManager::pause() { audioManager->pauseBgm(); }
void MusicPlaySoundManager::resume() { audioManager->resumeBgm(); }

// Tags and preload counts stay, so preload() will not load the same path again until reset().
void MusicPlaySoundManager::unloadAll() {
    audioManager->stopBgm();
    audioManager->unloadCurrentBgm();
}

bool MusicPlaySoundManager::isPlayBgm() const { return audioManager->isPlayingBgm(); }

bool MusicPlaySoundManager::isBgm(std::string fileName) const {
    // Compiled once, on the first call. The match is case-sensitive: "song_bgm.mp3" passes,
    // "song_BGM.mp3" does not.
    static const std::regex pattern(".*bgm.*");
    return std::regex_match(fileName, pattern);
}

}  // namespace murex
