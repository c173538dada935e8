#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Size.h"

namespace engine {

// A texture: an image's pixel size and how it is sampled. No GPU: loading reads only the
// PNG's signature and header chunk (libpng) for the size; the pixels are decoded on the
// first getPixels (a screen capture), then kept with the texture. Points equal pixels (no
// content scale). Main thread only.
//
// Ownership: create* returns an autoreleased texture; the texture cache retains what it
// loads, and every sprite frame, sprite or label that uses a texture retains it.
class Texture2D : public Ref {
public:
    enum class Filter { LINEAR, NEAREST };
    enum class Wrap { CLAMP_TO_EDGE, REPEAT };
    struct TexParams {
        Filter minFilter = Filter::LINEAR;
        Filter magFilter = Filter::LINEAR;
        Wrap wrapS = Wrap::CLAMP_TO_EDGE;
        Wrap wrapT = Wrap::CLAMP_TO_EDGE;
    };

    // nullptr when the file is missing or unreadable, is not a PNG, or its header is
    // damaged or gives a zero size. The texture's path is the given one.
    static Texture2D* createWithImageFile(const std::string& fullPath);
    // A texture of that pixel size without a file (art made in code, tests); nullptr for a
    // size that is not positive. The path is `name`.
    static Texture2D* createWithSize(int pixelsWide, int pixelsHigh, const std::string& name = "");

    // Reads only the header: true with the size for a readable PNG.
    static bool readPngSize(const std::string& fullPath, int& pixelsWide, int& pixelsHigh);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSize() const {
        return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh));
    }
    // The image file's full path (or the name given to createWithSize): what the draw list
    // reports as the texture.
    const std::string& getPath() const { return _path; }

    // The picture as premultiplied RGBA, rows top to bottom, getPixelsWide x getPixelsHigh,
    // decoded once. Empty for a texture made without a file, or when the file no longer
    // decodes (then a capture draws it as opaque white, i.e. as its colour alone).
    const std::vector<uint8_t>& getPixels();

    // Aliased: nearest-neighbour sampling both ways (pixel art kept sharp when stretched).
    // Linear filtering is the default. Clamping is the default wrap.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    bool isAliased() const { return _params.magFilter == Filter::NEAREST; }
    void setTexParameters(const TexParams& params) { _params = params; }
    const TexParams& getTexParameters() const { return _params; }

private:
    Texture2D() = default;

    std::string _path;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    TexParams _params;
    bool _pixelsRead = false;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
