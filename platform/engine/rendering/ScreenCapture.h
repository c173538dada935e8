#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/rendering/Renderer.h"

namespace engine {

// Screen capture. No GPU: the "screen" is the last frame's draw list, drawn by a software
// rasteriser into a PNG of the window's pixel size (GLView frame size; the design size when
// there is no view), over opaque black. Main thread only. Decisions:
// - Each command's pieces show their textures' real pixels (decoded on first use and kept
//   with the texture), premultiplied, times the displayed colour, at the displayed opacity,
//   blended by the command's blend function onto an opaque screen; a colour layer (or any
//   COLOUR command) fills its quad with its colour.
// - Nearest-neighbour sampling, whatever the texture's filter; a pixel is drawn when its
//   centre lies inside a piece (half-open edges, so neighbouring pieces never overlap);
//   texture rectangles past the texture wrap or clamp as the texture's wrap mode says.
// - Quads are mapped exactly (rotation, scale, skew, flips as recorded); a projected
//   command (a user camera) maps its world quad through the recorded projection with
//   perspective-correct sampling, and a piece reaching behind the camera is skipped.
// - Clipping rectangles clip to their screen box (exact for the default camera).
// - TrueType and system-font letters are drawn by the GlyphRasterizer's font at their
//   size on the screen, anti-aliased, each glyph centred in its letter's box; without that
//   font (or for a character it lacks) with the built-in 5 x 7 TinyFont over the box (a
//   hollow box for a character outside ASCII).
// - Custom programs are not run: a node with one shows its texture as the default program.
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
    // picture, design units mapped through `scale` pixels per unit plus an offset. The
    // commands' textures must be alive; labels and nine slices show only when their pieces
    // were recorded (Renderer::beginRecordingPictures, which captureScreen holds for the
    // frame it captures).
    static std::vector<uint8_t> rasterize(const std::vector<DrawCommand>& drawList, int width,
                                          int height, float scale, float offsetX, float offsetY);
    // Writes 8-bit RGBA through FileUtils' atomic write. False on any failure.
    static bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                         int height);

    static std::string resolvePath(const std::string& filename);
};

}  // namespace engine
