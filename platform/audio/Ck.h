#pragma once

// The audio kit's process-wide entry points and path types. Our headless stand-in: no
// sound is output; the kit keeps play state and positions on the virtual clock and logs
// what would be heard (see AudioKitControl.h).
//
// Threads: every kit call comes from the main thread, except CkInit, which the host
// activity may make on its own thread before anything else touches the kit.

class CkConfig;

// How a kit path is read.
enum CkPathType {
    // A path inside the game package's assets, resolved through the resource search
    // paths (AudioKitControl::setAssetResolver).
    kCkPathType_Asset,
    // A path in the device's file system, used as given (downloaded songs and previews).
    kCkPathType_FileSystem,
    kCkPathType_Default = kCkPathType_Asset,
};

// Starts the kit and creates the master mixer. A null config means the defaults. A second
// call while the kit runs changes nothing and returns true.
bool CkInit(const CkConfig* config);
inline bool CkInit(const CkConfig& config) { return CkInit(&config); }

// Once per frame: every sound that plays, is not paused and the kit not suspended moves on
// by the virtual time it played since the last update; once-sounds that reach their end
// stop, looped ones wrap. The only place where play positions change on their own.
void CkUpdate();

// While suspended no position advances; play, pause and volume state is kept.
void CkSuspend();
void CkResume();

// Destroys every sound, bank and mixer; every handle the kit gave is invalid afterwards.
// The log and the settings of AudioKitControl survive. CkInit may run again.
void CkShutdown();
