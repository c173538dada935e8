#pragma once

#include <string>
#include <unordered_map>

#include "library/Singleton.h"

class CkBank;
class CkMixer;
class CkSound;

namespace vexelLib {

// The one place that talks to the audio kit: three mixers under the master ("bgm",
// "preview", "se"), the effect bank "SystemSound/Se/system_se.ckb" with its ten effects,
// the current music stream, the current preview stream and the player's two volumes.
//
// One process-wide instance (`instance`, library/Singleton.h), created, retained once and
// initialised by the first getInstance(); nothing in the game purges it. The kit must be
// initialised first (the host activity's initCricket, library/HostNatives.h). The manager holds
// plain handles to kit objects, which the kit owns; after shutdown() it holds none and every call
// does nothing. Music streams stay loaded until unloaded; at most one preview stream exists.
// Nothing is reported: a sound that cannot be made is simply not there. Main thread only.
class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* SE_BANK_PATH = "SystemSound/Se/system_se.ckb";

    using Singleton<AudioManager>::instance;

    ~AudioManager() override;

    // Creates the mixers and the bank and registers the effects; true.
    bool init() override;

    // A sound of the bank on the effect mixer at its own volume, stored under its name;
    // nothing is stored when the bank or the name is missing.
    void addSe(const char* name, float volume);
    // A name without a sound plays nothing.
    void playSe(const char* name);
    // Sets the effect's own volume (it stays for later plays), then plays it.
    void playSe(const char* name, float volume);

    void playBubuuSe();
    void playClickSe();
    void playLevelDownSe();
    void playLevelUpSe();
    void playMusicSelectSe();
    void playMusicSelectShortSe(float volume);
    void playNoteSe();
    void playNoteSe2();
    void playTitleButtonSe();
    void PlayUnlockSe();

    // The music mixer's and the effect mixer's volume.
    float getBgmVolume() const;
    float getSeVolume() const;
    // Music volume goes to both the music and the preview mixer.
    void setBgmVolume(float volume);
    void setSeVolume(float volume);
    // Applies the player's stored music and effect volumes.
    void updateVolume();

    // Stops the current music (it stays loaded), loads the path when needed, makes it the
    // current music and plays it, endlessly when loop is set. isFilePath: a file-system
    // path (downloaded song audio) rather than a package asset.
    void playBgm(const std::string& path, bool loop, bool isFilePath);
    // Opens the stream under its path unless one is loaded there; plays nothing.
    void loadBgm(const std::string& path, bool isFilePath);
    bool isPlayingBgm() const;
    // Seconds into the current music; 0 without one.
    float getPlayingPosition() const;
    // Destroys the stream loaded under the path; when it is the current music there is no
    // current music afterwards.
    void unloadBgm(const std::string& path);
    // Stops and unloads the music last started (the name is kept).
    void unloadCurrentBgm();
    // Stops the current music and forgets it; the stream stays loaded.
    void stopBgm();
    void pauseBgm();
    void resumeBgm();

    // Drops any loaded preview, then loads the file-system path and plays it.
    void playPreview(const std::string& path, bool loop);
    // Nothing when the path is the one last loaded (even if it failed to open).
    void loadPreview(const std::string& path);
    bool isPlayingPreview() const;
    void unloadCurrentPreview();
    void stopPreview();
    void pausePreview();
    void resumePreview();

    // The whole kit: suspend, resume, shut down.
    void pauseAll();
    void resumeAll();
    void shutdown();

    const std::string& getCurrentBgmName() const { return currentBgmName; }
    const std::string& getCurrentPreviewName() const { return currentPreviewName; }

#ifdef GAME_TEST_BUILD
    // The kit's sound of the current music (for the kit's position hooks), or null.
    CkSound* getCurrentBgmSoundForTests() const { return currentBgm; }
#endif

private:
    friend class Singleton<AudioManager>;
    AudioManager() = default;
    CkSound* _loaded(const std::string& name) const;
    void _dropPreview();
    void _forgetKitObjects();

    std::unordered_map<std::string, CkSound*> sounds;
    std::string currentBgmName;
    std::string currentPreviewName;
    CkMixer* bgmMixer = nullptr;
    CkMixer* previewMixer = nullptr;
    CkMixer* seMixer = nullptr;
    CkBank* seBank = nullptr;
    CkSound* currentBgm = nullptr;
    CkSound* currentPreview = nullptr;
};

}  // namespace vexelLib
