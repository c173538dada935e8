#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/rendering/Renderer.h"

namespace engine {

// Screen capture. No GPU: the "screen" is the last frame's draw list, rasterised flat
// (each command's quad filled with its displayed colour at its displayed opacity over
// black, blended by its blend function, clipping rectangles honoured, no textures, so a
// flip changes no pixel) into a PNG of the window's pixel size
// (GLView frame size; the design size when there is no view). Main thread only.
class ScreenCapture {
public:
    // (success, full path of the file). The path is given on failure too.
    using Callback = std::function<void(bool succeeded, const std::string& fullPath)>;

    // Writes the next frame that the director draws to `filename` and then calls the
    // callback (which may be empty) in that frame's after-draw step. A relative name goes
    // into the writable directory; an absolute path is used as it is. The file is written
    // to a temporary name and renamed into place, so a failed write (no such folder, no
    // permission, an empty name) leaves no file and reports false.
    static void captureScreen(Callback callback, const std::string& filename);

    // The folder relative capture names go into: the engine's writable directory unless a
    // host or test sets another (ends with "/", added when missing).
    static void setWritableDirectory(const std::string& directory);
    static std::string getWritableDirectory();

    // The pieces, for tests and tools: RGBA rows top to bottom of a width x height
    // picture, design units mapped through `scale` pixels per unit plus an offset.
    static std::vector<uint8_t> rasterize(const std::vector<DrawCommand>& drawList, int width,
                                          int height, float scale, float offsetX, float offsetY);
    // Writes 8-bit RGBA through FileUtils' atomic write. False on any failure.
    static bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                         int height);

    static std::string resolvePath(const std::string& filename);
};

}  // namespace engine
