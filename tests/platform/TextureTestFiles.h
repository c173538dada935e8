#pragma once

// Small files for the texture, sprite and label tests: a temporary folder per test and
// real PNGs written with libpng.

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/TextureCache.h"
#include "platform/engine/text/BMFontConfiguration.h"
#include "tests/platform/TempDir.h"

namespace texture_test {

// A fresh folder, removed with the object.
class TempDir {
public:
    std::string path(const std::string& name) const { return _dir / name; }

    void write(const std::string& name, const std::string& content) const {
        platformtest::writeFile(path(name), content);
    }

    // A real RGBA PNG of that size (flat grey).
    bool writePng(const std::string& name, int width, int height) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        FILE* file = std::fopen(path(name).c_str(), "wb");
        if (!file) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        std::vector<png_byte> row(static_cast<size_t>(width) * 4, 128);
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            std::fclose(file);
            return false;
        }
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, row.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return std::fclose(file) == 0;
    }

private:
    platformtest::TempDir _dir{"sprite-test"};
};

// Every cache of the layer's pictures and fonts empty, and the frame's self-releasing
// objects gone.
inline void resetCaches() {
    engine::AutoreleasePool::getInstance().clear();
    engine::BMFontConfiguration::resetForTest();
    engine::SpriteFrameCache::getInstance()->resetForTest();
    engine::TextureCache::getInstance()->resetForTest();
}

// How often `needle` occurs in `text`.
inline int countOf(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

}  // namespace texture_test
