#pragma once

#include <string>
#include <utility>

#include "platform/audio/Ck.h"

class CkBank;
class CkMixer;

namespace engine {
class AudioKitControl;
class AudioKitState;
}  // namespace engine

// One playable sound: an effect from a bank or a stream from an audio file (Ogg Vorbis or
// WAV; only the length is read, from the file's header, and nothing is decoded).
//
// Sounds are owned by the kit: free them with destroy (or CkShutdown). Main thread only.
//
// State rules:
// - play starts from 0 and unpauses, also when the sound already plays (a restart).
// - stop ends play, rewinds to 0 and clears the pause.
// - A paused sound keeps its position and still counts as playing (isPlaying is true);
//   so does every playing sound while the kit is suspended.
// - The position moves only in CkUpdate (see Ck.h). At its end a sound wraps while loops
//   remain; otherwise it stops by itself: isPlaying becomes false and it is rewound to 0.
class CkSound {
public:
    // The effect of that name in the bank; null for a null bank, a name the bank does not
    // hold, or when the kit is not initialised. Each call makes a new, independent sound.
    static CkSound* newBankSound(CkBank* bank, const char* name);
    // Null when the kit is not initialised, the file cannot be found, is not a regular
    // file, is not audio libsndfile reads, or holds no samples. Offset and length (a region
    // inside a larger file) must be 0, 0, else null; the extension hint is not needed
    // (the format is read from the file's content) and is ignored.
    static CkSound* newStreamSound(const char* path, CkPathType pathType = kCkPathType_Default,
                                   int offset = 0, int length = 0, const char* extension = nullptr);

    void play();
    void stop();
    bool isPlaying() const { return _playing; }
    // Pausing a sound that does not play only sets the flag, which the next play or stop
    // clears.
    void setPaused(bool paused);
    bool isPaused() const { return _paused; }

    // -1 (any negative) loops endlessly, 0 plays once, n > 0 repeats n times after the
    // first pass. Counts from the start of the current play; 0 for a new sound.
    void setLoopCount(int loopCount) { _loopCount = loopCount < 0 ? -1 : loopCount; }
    int getLoopCount() const { return _loopCount; }

    // Clamped to 0..1, NaN taken as 0; 1 for a new sound. Logged.
    void setVolume(float volume);
    float getVolume() const { return _volume; }
    // Own volume times the volume of the mixer chain up to the master.
    float getMixedVolume() const;

    // Null means the master mixer. A new sound is on the master.
    void setMixer(CkMixer* mixer);
    CkMixer* getMixer() const { return _mixer; }

    // Milliseconds from the start of the sound; 0 while it does not play. Moves in coarse
    // blocks when the kit is told so (AudioKitControl::setPositionBlockMs).
    float getPlayPositionMs() const;
    float getLengthMs() const { return static_cast<float>(_lengthMs); }

    bool isStream() const { return _stream; }
    // The effect name for a bank sound, the path as given for a stream.
    const char* getName() const { return _name.c_str(); }

    void destroy();

private:
    friend class engine::AudioKitControl;
    friend class engine::AudioKitState;
    CkSound(std::string name, bool stream, double lengthMs, CkMixer* mixer)
        : _name(std::move(name)), _stream(stream), _lengthMs(lengthMs), _mixer(mixer) {}
    ~CkSound() = default;
    CkSound(const CkSound&) = delete;
    CkSound& operator=(const CkSound&) = delete;

    // Moves the time played since the last call into _pendingMs.
    void _collectPlayedTime(double now);
    // Applies the collected time at CkUpdate; wraps or ends the sound.
    void _advance(double now);
    void _rewind();

    std::string _name;
    bool _stream;
    double _lengthMs;
    CkMixer* _mixer;
    bool _playing = false;
    bool _paused = false;
    int _loopCount = 0;
    int _loopsDone = 0;
    float _volume = 1.0f;
    double _positionMs = 0.0;
    double _pendingMs = 0.0;
    double _jumpMs = 0.0;
    double _countedUntil = 0.0;
};
