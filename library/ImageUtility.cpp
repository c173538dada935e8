#include "library/ImageUtility.h"

#include <cstdio>

#include "platform/engine/rendering/ScreenCapture.h"

namespace vexelLib {

std::int32_t ImageUtility::count = 0;

void ImageUtility::saveScreenShot(std::function<void(std::string)> callback) {
    count = (count + 1) % 10;
    char name[64];
    std::snprintf(name, sizeof name, "tessaroll_screenshot_%d.png", static_cast<int>(count));
    engine::ScreenCapture::captureScreen(
        [callback = std::move(callback)](bool succeeded, const std::string& fullPath) {
            if (!callback) return;
            // A failed capture must not send the caller off to share a file that is not there.
            callback(succeeded ? fullPath : std::string());
        },
        name);
}

}  // namespace vexelLib
