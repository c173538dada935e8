#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vexelLib {

// Screenshots for sharing, through the engine's screen capture. Main thread only.
class ImageUtility {
public:
    // The number of the last screenshot name; 0 at start.
    static std::int32_t count;

    // Captures the next frame the director draws into "tessaroll_screenshot_<n>.png" in
    // the capture's writable directory, n cycling 1 to 9 and then 0. After that frame the
    // callback (skipped when empty) gets the file's full path, or the empty text when
    // nothing was written.
    static void saveScreenShot(std::function<void(std::string)> callback);
};

}  // namespace vexelLib
