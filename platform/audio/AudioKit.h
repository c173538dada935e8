#pragma once

// Everything of the audio kit in one include.
#include "platform/audio/AudioKitControl.h"
#include "platform/audio/AudioLogEntry.h"
#include "platform/audio/Ck.h"
#include "platform/audio/CkBank.h"
#include "platform/audio/CkConfig.h"
#include "platform/audio/CkMixer.h"
#include "platform/audio/CkSound.h"
