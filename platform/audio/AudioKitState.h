#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioKitControl.h"
#include "platform/audio/AudioLogEntry.h"
#include "platform/audio/Ck.h"
#include "platform/audio/CkConfig.h"

class CkBank;
class CkMixer;
class CkSound;

namespace engine {

// Inside of the audio kit stand-in, not for the game: the one live kit (between CkInit
// and CkShutdown) owning every mixer, bank and sound, and the process-wide settings and
// log behind AudioKitControl. Main thread only.
class AudioKitState {
public:
    struct Settings {
        AudioKitControl::AssetResolver resolver;
        std::string packageRoot;
        double blockMs = 0.0;
        CkConfig config;
        std::vector<AudioLogEntry> log;
    };
    static Settings& settings();
    // Null while the kit is not initialised.
    static AudioKitState* instance() { return _instance(); }

    static bool init(const CkConfig* config);
    static void shutdown();
    void update();
    void suspend();
    void resume();
    bool isSuspended() const { return _suspended; }

    CkMixer* master() const { return _master; }
    CkMixer* newMixer(const char* name, CkMixer* parent);
    void destroyMixer(CkMixer* mixer);
    // Takes ownership of a bank made by CkBank::newBank.
    void addBank(CkBank* bank);
    void destroyBank(CkBank* bank);
    CkSound* newSound(std::string name, bool stream, double lengthMs);
    void destroySound(CkSound* sound);
    bool ownsSound(const CkSound* sound) const;

    // The full path a kit path opens, or "" when there is none.
    static std::string resolve(const std::string& path, CkPathType pathType);
    // Package and bank paths stay inside their folder: no absolute path, no ".." part.
    static bool isConfinedRelative(const std::string& path);
    // The length of an audio file from its header; false with the reason when it cannot
    // be read or holds no samples.
    static bool readLengthMs(const std::string& fullPath, double& lengthMs, std::string& why);

    // 0..1; NaN gives 0.
    static float clampVolume(float volume) {
        return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
    }

    void logSound(AudioLogEntry::Event event, const CkSound& sound);
    void logMixer(const CkMixer& mixer);
    void logKit(AudioLogEntry::Event event);
    static void logLoadFailed(const std::string& name, const std::string& note);

private:
    AudioKitState() = default;
    ~AudioKitState();
    AudioKitState(const AudioKitState&) = delete;
    AudioKitState& operator=(const AudioKitState&) = delete;
    static AudioKitState*& _instance() {
        static AudioKitState* state = nullptr;
        return state;
    }

    CkMixer* _master = nullptr;
    std::vector<CkMixer*> _mixers;  // not the master
    std::vector<CkBank*> _banks;
    std::vector<CkSound*> _sounds;  // in creation order, which is the update order
    bool _suspended = false;
};

}  // namespace engine
