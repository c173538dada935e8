/*
 * Forwards the kit's global calls to the single AudioKitState; update, suspend and resume do
 * nothing while no instance exists, so callers need not check first.
 */
#include "platform/audio/Ck.h"

#include "platform/audio/AudioKitState.h"

using engine::AudioKitState;

bool CkInit(const CkConfig* config) { return AudioKitState::init(config); }

void CkUpdate() {
    if (AudioKitState* state = AudioKitState::instance()) state->update();
}

void CkSuspend() {
    if (AudioKitState* state = AudioKitState::instance()) state->suspend();
}

void CkResume() {
    if (AudioKitState* state = AudioKitState::instance()) state->resume();
}

void CkShutdown() { AudioKitState::shutdown(); }
