/*
 * Keeps the play state of a sound against the virtual clock. Elapsed time is first gathered in
 * _pendingMs by _collectPlayedTime and reaches _positionMs only in _advance, which also handles
 * wrapping and the end. Pausing therefore collects first, so that time already played is counted
 * under the old state. play, stop and a natural end share _rewind.
 */
#include "platform/audio/CkSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioKitState.h"
#include "platform/audio/CkBank.h"
#include "platform/audio/CkMixer.h"
#include "platform/engine/base/VirtualClock.h"

using engine::AudioKitState;
using engine::AudioLogEntry;
using engine::VirtualClock;

CkSound* CkSound::newBankSound(CkBank* bank, const char* name) {
    AudioKitState* state = AudioKitState::instance();
    if (!state || !bank || !name) return nullptr;
    const CkBank::Entry* entry = bank->_find(name);
    return entry ? state->newSound(entry->name, false, entry->lengthMs) : nullptr;
}

CkSound* CkSound::newStreamSound(const char* path, CkPathType pathType, int offset, int length,
                                 const char* /*extension*/) {
    AudioKitState* state = AudioKitState::instance();
    if (!state || !path) return nullptr;
    if (offset != 0 || length != 0) {
        AudioKitState::logLoadFailed(path, "a region inside a file is not supported");
        return nullptr;
    }
    double lengthMs = 0.0;
    std::string why;
    if (!AudioKitState::readLengthMs(AudioKitState::resolve(path, pathType), lengthMs, why)) {
        AudioKitState::logLoadFailed(path, why);
        return nullptr;
    }
    return state->newSound(path, true, lengthMs);
}

void CkSound::play() {
    AudioKitState* state = AudioKitState::instance();
    // Rewinding drops time and loops left from an earlier play; setting _countedUntil to now keeps
    // the idle time before this call out of the position.
    _rewind();
    _playing = true;
    _countedUntil = VirtualClock::now();
    if (state) state->logSound(AudioLogEntry::Event::Play, *this);
}

void CkSound::stop() {
    AudioKitState* state = AudioKitState::instance();
    // Logged before the rewind, which would turn the position to 0.
    if (state) state->logSound(AudioLogEntry::Event::Stop, *this);
    _rewind();
}

void CkSound::setPaused(bool paused) {
    AudioKitState* state = AudioKitState::instance();
    _collectPlayedTime(VirtualClock::now());
    _paused = paused;
    if (state) {
        state->logSound(paused ? AudioLogEntry::Event::Pause : AudioLogEntry::Event::Unpause,
                        *this);
    }
}

void CkSound::setVolume(float volume) {
    _volume = AudioKitState::clampVolume(volume);
    if (AudioKitState* state = AudioKitState::instance()) {
        state->logSound(AudioLogEntry::Event::Volume, *this);
    }
}

float CkSound::getMixedVolume() const {
    return _volume * (_mixer ? _mixer->getMixedVolume() : 1.0f);
}

void CkSound::setMixer(CkMixer* mixer) { _mixer = mixer ? mixer : CkMixer::getMaster(); }

float CkSound::getPlayPositionMs() const {
    if (!_playing) return 0.0f;
    // With 20 ms blocks a position of 50 reads as 40.
    const double blockMs = AudioKitState::settings().blockMs;
    if (blockMs <= 0.0) return static_cast<float>(_positionMs);
    // The small nudge keeps a position that is a whole number of blocks, give or take
    // rounding, on that block.
    return static_cast<float>(std::floor(_positionMs / blockMs + 1e-9) * blockMs);
}

void CkSound::destroy() {
    if (AudioKitState* state = AudioKitState::instance()) state->destroySound(this);
}

void CkSound::_collectPlayedTime(double now) {
    AudioKitState* state = AudioKitState::instance();
    // The state at this moment is applied to the whole span since the last call. The span is
    // marked as counted even when the sound is not running, so a pause is not caught up later.
    const bool running = _playing && !_paused && !(state && state->isSuspended());
    if (running && now > _countedUntil) _pendingMs += (now - _countedUntil) * 1000.0;
    _countedUntil = now;
}

void CkSound::_advance(double now) {
    _collectPlayedTime(now);
    if (!_playing) {
        _pendingMs = 0.0;
        _jumpMs = 0.0;
        return;
    }
    // Held at 0 in case a negative jump exceeds the position.
    _positionMs = std::max(0.0, _positionMs + _pendingMs + _jumpMs);
    _pendingMs = 0.0;
    _jumpMs = 0.0;
    // Virtual time comes in sums of frame times; a sound played for exactly its length
    // must end even when the sum lands a rounding error short of it.
    constexpr double EPSILON_MS = 1e-6;
    if (_positionMs + EPSILON_MS < _lengthMs) return;
    if (_loopCount < 0) {
        // A position within the margin below the end passes fmod unchanged, so the next line sends
        // it to 0.
        _positionMs = std::fmod(_positionMs, _lengthMs);
        if (_positionMs + EPSILON_MS >= _lengthMs) _positionMs = 0.0;
        return;
    }
    // Several passes can be due at once. With length 1000, loop count 2 and position 3500, three
    // wraps are due but two allowed; 1500 is left, still past the end, so the sound ends. A loop
    // count lowered below _loopsDone makes take negative, and no wrap happens.
    const double wraps = std::floor((_positionMs + EPSILON_MS) / _lengthMs);
    const double take = std::min(wraps, static_cast<double>(_loopCount - _loopsDone));
    if (take > 0.0) {
        _positionMs = std::max(0.0, _positionMs - take * _lengthMs);
        _loopsDone += static_cast<int>(take);
    }
    if (_positionMs + EPSILON_MS >= _lengthMs) {
        AudioKitState* state = AudioKitState::instance();
        // Set to the exact length so that the log does not show the overshoot.
        _positionMs = _lengthMs;
        if (state) state->logSound(AudioLogEntry::Event::End, *this);
        _rewind();
    }
}

void CkSound::_rewind() {
    _playing = false;
    _paused = false;
    _loopsDone = 0;
    _positionMs = 0.0;
    _pendingMs = 0.0;
    _jumpMs = 0.0;
}
