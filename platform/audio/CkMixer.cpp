/*
 * Creates and frees mixers through AudioKitState and works out loudness on request. No product is
 * cached, so a new volume on one mixer shows at once in everything below it.
 */
#include "platform/audio/CkMixer.h"

#include "platform/audio/AudioKitState.h"

using engine::AudioKitState;

CkMixer* CkMixer::getMaster() {
    AudioKitState* state = AudioKitState::instance();
    return state ? state->master() : nullptr;
}

CkMixer* CkMixer::newMixer(const char* name, CkMixer* parent) {
    AudioKitState* state = AudioKitState::instance();
    return state ? state->newMixer(name, parent) : nullptr;
}

void CkMixer::setVolume(float volume) {
    _volume = AudioKitState::clampVolume(volume);
    if (AudioKitState* state = AudioKitState::instance()) state->logMixer(*this);
}

// A mixer at 0.5 under one at 0.5 under a master at 1 gives 0.25.
float CkMixer::getMixedVolume() const {
    float mixed = _volume;
    for (const CkMixer* up = _parent; up; up = up->_parent) mixed *= up->_volume;
    return mixed;
}

void CkMixer::destroy() {
    if (AudioKitState* state = AudioKitState::instance()) state->destroyMixer(this);
}
