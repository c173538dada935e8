/*
 * Keeps the single live kit and does its bookkeeping: mixers, banks and sounds are created into
 * lists, found there by pointer and deleted from there. Time comes from VirtualClock, read once
 * per update, suspend or resume so that the sounds in the list share one moment. Paths are
 * resolved and audio headers read by static functions that need no live kit. Log entries go into
 * the process-wide settings, which outlive the kit.
 */
#include "platform/audio/AudioKitState.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/CkBank.h"
#include "platform/audio/CkMixer.h"
#include "platform/audio/CkSound.h"
#include "platform/engine/base/VirtualClock.h"

namespace engine {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string defaultResolve(const std::string& assetPath, const std::string& root) {
    std::string full =
        root.empty() ? assetPath : (root.back() == '/' ? root + assetPath : root + "/" + assetPath);
    return isRegularFile(full) ? full : "";
}

}  // namespace

bool AudioKitState::isConfinedRelative(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    size_t start = 0;
    // Compares whole parts between slashes, so "a/../b" is refused while "a/..b" passes. The <=
    // lets the last part be checked too; after it start is size + 1 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

AudioKitState::Settings& AudioKitState::settings() {
    static Settings settings;
    return settings;
}

bool AudioKitState::init(const CkConfig* config) {
    // A second init succeeds but changes nothing: the running kit keeps its first config.
    if (_instance()) return true;
    settings().config = config ? *config : CkConfig();
    AudioKitState* state = new AudioKitState();
    state->_master = new CkMixer("master", nullptr);
    _instance() = state;
    return true;
}

void AudioKitState::shutdown() {
    // The pointer is cleared only after the destructor has run, so instance() still returns the
    // kit while its members are being deleted.
    delete _instance();
    _instance() = nullptr;
}

AudioKitState::~AudioKitState() {
    // Sounds point at mixers, and mixers lead up to the master, so sounds go first and the master
    // last.
    for (CkSound* sound : _sounds) delete sound;
    for (CkBank* bank : _banks) delete bank;
    for (CkMixer* mixer : _mixers) delete mixer;
    delete _master;
}

void AudioKitState::update() {
    const double now = VirtualClock::now();
    // The loop walks _sounds itself, so _advance must not create or destroy a sound: that would
    // invalidate the iteration.
    for (CkSound* sound : _sounds) sound->_advance(now);
}

void AudioKitState::suspend() {
    if (_suspended) return;
    const double now = VirtualClock::now();
    // The time played so far is collected before the flag changes, while the kit still counts as
    // running. A repeated suspend returns above and logs nothing.
    for (CkSound* sound : _sounds) sound->_collectPlayedTime(now);
    _suspended = true;
    logKit(AudioLogEntry::Event::Suspend);
}

void AudioKitState::resume() {
    if (!_suspended) return;
    const double now = VirtualClock::now();
    // Nothing was played while suspended: start counting again from now.
    for (CkSound* sound : _sounds) sound->_collectPlayedTime(now);
    _suspended = false;
    logKit(AudioLogEntry::Event::Resume);
}

CkMixer* AudioKitState::newMixer(const char* name, CkMixer* parent) {
    // A null parent means the master, so mixers made here start with a parent.
    CkMixer* mixer = new CkMixer(name, parent ? parent : _master);
    _mixers.push_back(mixer);
    return mixer;
}

void AudioKitState::destroyMixer(CkMixer* mixer) {
    if (!mixer || mixer == _master) return;
    auto it = std::find(_mixers.begin(), _mixers.end(), mixer);
    if (it == _mixers.end()) return;
    // Children and sounds move up to the removed mixer's parent before the delete, or they would
    // keep a dangling pointer. With master > A > B, destroying A leaves B directly under the
    // master.
    for (CkMixer* other : _mixers) {
        if (other->_parent == mixer) other->_parent = mixer->_parent;
    }
    for (CkSound* sound : _sounds) {
        if (sound->_mixer == mixer) sound->_mixer = mixer->_parent;
    }
    _mixers.erase(it);
    delete mixer;
}

void AudioKitState::addBank(CkBank* bank) { _banks.push_back(bank); }

void AudioKitState::destroyBank(CkBank* bank) {
    auto it = std::find(_banks.begin(), _banks.end(), bank);
    if (it == _banks.end()) return;
    // Taken off the list before the delete, so the kit no longer lists the bank while its
    // destructor runs.
    _banks.erase(it);
    delete bank;
}

CkSound* AudioKitState::newSound(std::string name, bool stream, double lengthMs) {
    CkSound* sound = new CkSound(std::move(name), stream, lengthMs, _master);
    _sounds.push_back(sound);
    return sound;
}

void AudioKitState::destroySound(CkSound* sound) {
    auto it = std::find(_sounds.begin(), _sounds.end(), sound);
    if (it == _sounds.end()) return;
    _sounds.erase(it);
    delete sound;
}

bool AudioKitState::ownsSound(const CkSound* sound) const {
    return std::find(_sounds.begin(), _sounds.end(), sound) != _sounds.end();
}

std::string AudioKitState::resolve(const std::string& path, CkPathType pathType) {
    if (path.empty()) return "";
    switch (pathType) {
        case kCkPathType_FileSystem:
            return path;
        case kCkPathType_Asset: {
            // Checked here, not left to the resolver: a package path never leaves the package.
            if (!isConfinedRelative(path)) return "";
            const Settings& s = settings();
            return s.resolver ? s.resolver(path) : defaultResolve(path, s.packageRoot);
        }
    }
    // Reached only for a value that is neither of the two path types.
    return "";
}

// On failure why is set and lengthMs keeps its old value; on success why is left alone.
bool AudioKitState::readLengthMs(const std::string& fullPath, double& lengthMs, std::string& why) {
    if (fullPath.empty()) {
        why = "not found";
        return false;
    }
    struct stat info;
    if (::stat(fullPath.c_str(), &info) != 0) {
        why = "not found: " + fullPath;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = "not a regular file: " + fullPath;
        return false;
    }
    // libsndfile expects the info to be zeroed before a file is opened for reading.
    SF_INFO format = {};
    SNDFILE* file = sf_open(fullPath.c_str(), SFM_READ, &format);
    if (!file) {
        // With a null handle sf_strerror describes the last failed open, as there is no file to
        // ask.
        why = std::string("not audio (") + sf_strerror(nullptr) + "): " + fullPath;
        return false;
    }
    sf_close(file);
    if (format.frames <= 0 || format.samplerate <= 0) {
        why = "no samples: " + fullPath;
        return false;
    }
    // The product is taken in double, so fractions of a millisecond survive: 66150 frames at 44100
    // Hz give 1500.0. The check above rules out a division by zero.
    lengthMs = static_cast<double>(format.frames) * 1000.0 / format.samplerate;
    return true;
}

void AudioKitState::logSound(AudioLogEntry::Event event, const CkSound& sound) {
    // The entry copies names and numbers as they are now, so it stays readable after the sound or
    // its mixer is destroyed.
    AudioLogEntry entry;
    entry.time = VirtualClock::now();
    entry.event = event;
    entry.name = sound._name;
    entry.mixer = sound._mixer ? sound._mixer->getName() : "";
    entry.volume = sound._volume;
    entry.mixedVolume = sound.getMixedVolume();
    entry.positionMs = sound.getPlayPositionMs();
    entry.loopCount = sound._loopCount;
    settings().log.push_back(std::move(entry));
}

void AudioKitState::logMixer(const CkMixer& mixer) {
    AudioLogEntry entry;
    entry.time = VirtualClock::now();
    entry.event = AudioLogEntry::Event::MixerVolume;
    entry.name = mixer.getName();
    entry.volume = mixer.getVolume();
    entry.mixedVolume = mixer.getMixedVolume();
    settings().log.push_back(std::move(entry));
}

void AudioKitState::logKit(AudioLogEntry::Event event) {
    AudioLogEntry entry;
    entry.time = VirtualClock::now();
    entry.event = event;
    settings().log.push_back(std::move(entry));
}

void AudioKitState::logLoadFailed(const std::string& name, const std::string& note) {
    // Also printed to stderr, unlike the other events, so a failed load shows without reading the
    // log.
    std::fprintf(stderr, "audio: cannot open %s: %s\n", name.c_str(), note.c_str());
    AudioLogEntry entry;
    entry.time = VirtualClock::now();
    entry.event = AudioLogEntry::Event::LoadFailed;
    entry.name = name;
    entry.note = note;
    settings().log.push_back(std::move(entry));
}

}  // namespace engine
