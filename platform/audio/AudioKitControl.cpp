/*
 * Forwards the host's calls to AudioKitState. Settings and log are reached without a live kit, so
 * they work before CkInit and after CkShutdown; only the jump and the two state queries look at
 * the live instance, and they cope with its absence.
 */
#include "platform/audio/AudioKitControl.h"

#include "platform/audio/AudioKitState.h"
#include "platform/audio/CkSound.h"

namespace engine {

void AudioKitControl::setAssetResolver(AssetResolver resolver) {
    AudioKitState::settings().resolver = std::move(resolver);
}

void AudioKitControl::setPackageRoot(const std::string& folder) {
    AudioKitState::settings().packageRoot = folder;
}

std::string AudioKitControl::resolveAsset(const std::string& assetPath) {
    return AudioKitState::resolve(assetPath, kCkPathType_Asset);
}

// Negative values and NaN fail the comparison and are stored as 0, which means smooth.
void AudioKitControl::setPositionBlockMs(double blockMs) {
    AudioKitState::settings().blockMs = blockMs > 0.0 ? blockMs : 0.0;
}

void AudioKitControl::jumpPlayPosition(CkSound* sound, double deltaMs) {
    AudioKitState* state = AudioKitState::instance();
    // Ownership is checked by comparing pointers before the sound is touched, so null or an
    // already destroyed sound is ignored.
    if (!state || !state->ownsSound(sound)) return;
    sound->_jumpMs += deltaMs;
}

bool AudioKitControl::isInitialised() { return AudioKitState::instance() != nullptr; }

bool AudioKitControl::isSuspended() {
    AudioKitState* state = AudioKitState::instance();
    return state && state->isSuspended();
}

CkConfig AudioKitControl::config() { return AudioKitState::settings().config; }

const std::vector<AudioLogEntry>& AudioKitControl::log() { return AudioKitState::settings().log; }

void AudioKitControl::clearLog() { AudioKitState::settings().log.clear(); }

}  // namespace engine
