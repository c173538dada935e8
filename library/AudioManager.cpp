/*
 * Plays effects, music and previews through three mixers, with one map holding both bank effects
 * and music streams. Effects are registered once by init and then found by name; music is opened
 * on demand under its path and stays in the map until unloaded. The preview lives outside the map
 * and is replaced as a whole. Null handles mean "not there" throughout, which is how calls after
 * shutdown come to nothing.
 */
#include "library/AudioManager.h"

#include "data/tables/PrivateKVS.h"
#include "platform/audio/AudioKit.h"

namespace {

// The player's two volume settings: the only calls into the player data.
float storedBgmVolume() { return murex::PrivateKVS::getInstance()->getBgmVolume(); }
float storedSeVolume() { return murex::PrivateKVS::getInstance()->getSeVolume(); }

}  // namespace

namespace vexelLib {

AudioManager::~AudioManager() = default;

// The order matters: addSe returns early without the bank and puts its sound on seMixer, so both
// must exist before the first effect. The result is true even if the kit gave nothing; the effects
// are then silent.
bool AudioManager::init() {
    CkMixer* master = CkMixer::getMaster();
    bgmMixer = CkMixer::newMixer("bgm", master);
    previewMixer = CkMixer::newMixer("preview", master);
    seMixer = CkMixer::newMixer("se", master);
    seBank = CkBank::newBank(SE_BANK_PATH, kCkPathType_Asset, 0, 0);
    addSe("bubuu", 1.0f);
    addSe("click", 1.0f);
    addSe("level_down_se", 1.0f);
    addSe("level_up_se", 1.0f);
    addSe("music_select_se", 1.0f);
    addSe("music_select_short_se", 1.0f);
    addSe("note_se_01", 1.0f);
    addSe("note_se_03", 1.0f);
    // Starts at half volume and keeps it, since playTitleButtonSe uses the playSe overload that
    // leaves the volume alone.
    addSe("title_button", 0.5f);
    addSe("unlock", 1.0f);
    return true;
}

// Gives null both for a name never stored and for a stream that unloadBgm has emptied, so callers
// treat the two alike. Effects and music share these keys.
CkSound* AudioManager::_loaded(const std::string& name) const {
    auto found = sounds.find(name);
    return found == sounds.end() ? nullptr : found->second;
}

// ---- Effects ----

void AudioManager::addSe(const char* name, float volume) {
    if (!name || !seBank) return;
    CkSound* sound = CkSound::newBankSound(seBank, name);
    if (!sound) return;  // not in the bank: no entry that would play a dead sound
    sound->setMixer(seMixer);
    sound->setVolume(volume);
    sounds[name] = sound;
}

void AudioManager::playSe(const char* name) {
    if (!name) return;
    if (CkSound* sound = _loaded(name)) sound->play();
}

void AudioManager::playSe(const char* name, float volume) {
    if (!name) return;
    if (CkSound* sound = _loaded(name)) {
        sound->setVolume(volume);
        sound->play();
    }
}

void AudioManager::playBubuuSe() { playSe("bubuu"); }
void AudioManager::playClickSe() { playSe("click"); }
void AudioManager::playLevelDownSe() { playSe("level_down_se"); }
void AudioManager::playLevelUpSe() { playSe("level_up_se"); }
void AudioManager::playMusicSelectSe() { playSe("music_select_se"); }
void AudioManager::playMusicSelectShortSe(float volume) { playSe("music_select_short_se", volume); }
void AudioManager::playNoteSe() { playSe("note_se_01"); }
void AudioManager::playNoteSe2() { playSe("note_se_03"); }
void AudioManager::playTitleButtonSe() { playSe("title_button"); }
void AudioManager::PlayUnlockSe() { playSe("unlock"); }

// ---- Volumes ----

float AudioManager::getBgmVolume() const { return bgmMixer ? bgmMixer->getVolume() : 0.0f; }

float AudioManager::getSeVolume() const { return seMixer ? seMixer->getVolume() : 0.0f; }

void AudioManager::setBgmVolume(float volume) {
    if (bgmMixer) bgmMixer->setVolume(volume);
    if (previewMixer) previewMixer->setVolume(volume);
}

void AudioManager::setSeVolume(float volume) {
    if (seMixer) seMixer->setVolume(volume);
}

// init does not apply the stored settings, so this has to be called after it, and again whenever
// the stored values change.
void AudioManager::updateVolume() {
    setBgmVolume(storedBgmVolume());
    setSeVolume(storedSeVolume());
}

// ---- Music ----

void AudioManager::loadBgm(const std::string& path, bool isFilePath) {
    // Opening a loaded path again would overwrite its handle in the map, and the earlier stream
    // could no longer be destroyed through unloadBgm.
    if (_loaded(path) || !bgmMixer) return;
    CkSound* sound = CkSound::newStreamSound(
        path.c_str(), isFilePath ? kCkPathType_FileSystem : kCkPathType_Asset, 0, 0, nullptr);
    if (!sound) return;
    sound->setMixer(bgmMixer);
    sounds[path] = sound;
}

void AudioManager::playBgm(const std::string& path, bool loop, bool isFilePath) {
    // The old music stops before the new path is looked up. If that path cannot be opened, the old
    // stream stays current but stopped, and currentBgmName is unchanged.
    if (currentBgm) currentBgm->stop();
    // isFilePath matters only here; a path that is already loaded plays from its existing stream
    // whatever the flag says.
    if (!_loaded(path)) loadBgm(path, isFilePath);
    CkSound* sound = _loaded(path);
    if (!sound) return;
    currentBgm = sound;
    // -1 repeats without end, 0 plays the stream once.
    currentBgm->setLoopCount(loop ? -1 : 0);
    currentBgm->play();
    currentBgmName = path;
}

void AudioManager::stopBgm() {
    if (currentBgm) currentBgm->stop();
    // currentBgmName is left alone, so unloadCurrentBgm can still find the stream after a stop.
    currentBgm = nullptr;
}

void AudioManager::pauseBgm() {
    if (currentBgm) currentBgm->setPaused(true);
}

void AudioManager::resumeBgm() {
    if (currentBgm) currentBgm->setPaused(false);
}

bool AudioManager::isPlayingBgm() const { return currentBgm && currentBgm->isPlaying(); }

float AudioManager::getPlayingPosition() const {
    // The kit counts in milliseconds: 1500 becomes 1.5 seconds.
    return currentBgm ? currentBgm->getPlayPositionMs() * 0.001f : 0.0f;
}

void AudioManager::unloadBgm(const std::string& path) {
    auto found = sounds.find(path);
    if (found == sounds.end() || !found->second) return;
    // Never leave the current music pointing at a destroyed stream.
    if (found->second == currentBgm) currentBgm = nullptr;
    found->second->destroy();
    // The entry stays with a null handle. _loaded reports it as absent, so loadBgm can fill it
    // again, and a second unload returns early.
    found->second = nullptr;
}

void AudioManager::unloadCurrentBgm() {
    if (currentBgmName.empty()) return;
    stopBgm();
    unloadBgm(currentBgmName);
}

// ---- Preview ----

void AudioManager::_dropPreview() {
    if (!currentPreview) return;
    // Without this, loadPreview would take the same path for one already loaded and return,
    // leaving playPreview with nothing to play.
    currentPreviewName.clear();
    currentPreview->stop();
    currentPreview->destroy();
    currentPreview = nullptr;
}

void AudioManager::loadPreview(const std::string& path) {
    if (path == currentPreviewName) return;
    currentPreviewName = path;
    if (!previewMixer) return;
    CkSound* sound = CkSound::newStreamSound(path.c_str(), kCkPathType_FileSystem, 0, 0, nullptr);
    if (!sound) return;
    sound->setMixer(previewMixer);
    currentPreview = sound;
}

void AudioManager::playPreview(const std::string& path, bool loop) {
    _dropPreview();
    loadPreview(path);
    if (!currentPreview) return;
    currentPreview->setLoopCount(loop ? -1 : 0);
    currentPreview->play();
}

void AudioManager::unloadCurrentPreview() { _dropPreview(); }

void AudioManager::stopPreview() {
    // Unlike stopBgm, this keeps the handle, so the preview remains loaded until it is dropped.
    if (currentPreview) currentPreview->stop();
}

void AudioManager::pausePreview() {
    if (currentPreview) currentPreview->setPaused(true);
}

void AudioManager::resumePreview() {
    if (currentPreview) currentPreview->setPaused(false);
}

bool AudioManager::isPlayingPreview() const {
    return currentPreview && currentPreview->isPlaying();
}

// ---- The whole kit ----

void AudioManager::pauseAll() { CkSuspend(); }

void AudioManager::resumeAll() { CkResume(); }

void AudioManager::shutdown() {
    // The kit goes first and the handles are dropped straight after, before any other call can use
    // them.
    CkShutdown();
    _forgetKitObjects();
}

// The kit destroyed everything it gave; holding on to it would be a use after free.
void AudioManager::_forgetKitObjects() {
    sounds.clear();
    // With these null, loadBgm, loadPreview and addSe return before asking the kit for new sounds.
    bgmMixer = previewMixer = seMixer = nullptr;
    seBank = nullptr;
    currentBgm = nullptr;
    currentPreview = nullptr;
}

}  // namespace vexelLib
