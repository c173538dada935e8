/*
 * Reads a PNG in two stages: the header gives a texture its pixel size at creation, and the
 * picture is decoded when getPixels is first called. readPngSize checks a file and reports its
 * size through libpng's low-level reader; createWithImageFile builds on it, so a file that fails
 * there makes no texture. getPixels opens the file again by the stored path and keeps the result,
 * empty or not, for later calls.
 */
#include "platform/engine/rendering/Texture2D.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace engine {

namespace {

// libpng reports faults by calling this; jumping back keeps them from aborting.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// libpng prints warnings to stderr by default; this empty handler drops them and reading goes on.
void pngWarning(png_structp, png_const_charp) {}

}  // namespace

bool Texture2D::readPngSize(const std::string& fullPath, int& pixelsWide, int& pixelsHigh) {
    if (fullPath.empty()) return false;
    FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return false;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        std::fclose(file);
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Only plain values live across the jump.
    volatile bool ok = false;
    volatile png_uint_32 width = 0, height = 0;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // The eight signature bytes are already consumed, so libpng must be told, or it would look
        // for them in the header chunk.
        png_set_sig_bytes(png, sizeof signature);
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        ok = true;
    }
    // Reached after success and after a jump alike; null structures are accepted here, so a failed
    // creation needs no path of its own.
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    // libpng refuses sizes beyond its limits; anything left must fit an int.
    if (!ok || width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return false;
    pixelsWide = static_cast<int>(width);
    pixelsHigh = static_cast<int>(height);
    return true;
}

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
    int w = 0, h = 0;
    if (!readPngSize(fullPath, w, h)) return nullptr;
    Texture2D* texture = new Texture2D();
    texture->_path = fullPath;
    texture->_pixelsWide = w;
    texture->_pixelsHigh = h;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithSize(int pixelsWide, int pixelsHigh, const std::string& name) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return nullptr;
    Texture2D* texture = new Texture2D();
    texture->_path = name;
    texture->_pixelsWide = pixelsWide;
    texture->_pixelsHigh = pixelsHigh;
    texture->autorelease();
    return texture;
}

const std::vector<uint8_t>& Texture2D::getPixels() {
    if (_pixelsRead) return _pixels;
    // Set before decoding, so a failure is remembered as well: later calls return the empty vector
    // without opening the file again.
    _pixelsRead = true;
    if (_path.empty()) return _pixels;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, _path.c_str())) return _pixels;
    // The file may have changed since its header was read: only the size loaded counts.
    if (static_cast<int>(image.width) != _pixelsWide ||
        static_cast<int>(image.height) != _pixelsHigh) {
        png_image_free(&image);
        return _pixels;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return _pixels;
    }
    // Premultiplied, as the engine loads every picture.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Rounds to the nearest byte: a channel of 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100. Full alpha would change nothing and is skipped.
        const unsigned a = pixels[i + 3];
        if (a == 255) continue;
        for (int k = 0; k < 3; ++k)
            pixels[i + k] = static_cast<uint8_t>((pixels[i + k] * a + 127) / 255);
    }
    _pixels = std::move(pixels);
    return _pixels;
}

void Texture2D::setAliasTexParameters() {
    _params.minFilter = Filter::NEAREST;
    _params.magFilter = Filter::NEAREST;
}

void Texture2D::setAntiAliasTexParameters() {
    _params.minFilter = Filter::LINEAR;
    _params.magFilter = Filter::LINEAR;
}

}  // namespace engine
