#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioLogEntry.h"
#include "platform/audio/CkConfig.h"

class CkSound;

namespace engine {

// The host's and the tests' side of the audio kit, which the phone's kit does not have:
// where package assets are found, what the kit logged, and hooks that make play positions
// behave like a real device's. Settings and log live for the whole process (CkShutdown
// keeps them). Main thread only.
class AudioKitControl {
public:
    // Maps a package asset path to a full file path, or to "" when it is not there.
    using AssetResolver = std::function<std::string(const std::string& assetPath)>;

    // The host sets this to the engine's file utilities (resource search paths). An empty
    // function restores the default: the path under the package root. Either way a path
    // that is absolute or has a ".." part is refused before the resolver sees it.
    static void setAssetResolver(AssetResolver resolver);
    // The default resolver's folder; "" (the default) means the working directory.
    static void setPackageRoot(const std::string& folder);
    // The full path the kit would open for a package asset, or "".
    static std::string resolveAsset(const std::string& assetPath);

    // Positions advance in whole blocks of this many milliseconds, like a device that
    // reports the position per mixed buffer. 0 (the default) means smooth. Applies to
    // every sound at once; the sound's true position and its end are not quantised.
    static void setPositionBlockMs(double blockMs);
    // At the next CkUpdate the sound's position jumps by this much on top of the time it
    // played (negative values take time back, not below 0; a jump may wrap or end the
    // sound). Ignored when the sound does not play then. Jumps add up.
    static void jumpPlayPosition(CkSound* sound, double deltaMs);

    static bool isInitialised();
    static bool isSuspended();
    // The config given to CkInit (the defaults before it).
    static CkConfig config();

    static const std::vector<AudioLogEntry>& log();
    static void clearLog();
};

}  // namespace engine
