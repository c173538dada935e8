#include "platform/engine/rendering/ScreenCapture.h"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Director.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/files/FileUtils.h"

namespace engine {

namespace {

std::string& writableDirectory() {
    static std::string directory;
    return directory;
}

float cross(const Vec2& a, const Vec2& b, const Vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool insideQuad(const Vec2 q[4], const Vec2& p) {
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        float c = cross(q[i], q[(i + 1) % 4], p);
        anyPositive = anyPositive || c > 0.0f;
        anyNegative = anyNegative || c < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

// One blend factor for one channel; the source premultiplied, the screen opaque.
double factor(BlendFactor f, double srcColor, double srcAlpha, double dstColor) {
    switch (f) {
        case BlendFactor::ZERO:
            return 0.0;
        case BlendFactor::ONE:
            return 1.0;
        case BlendFactor::SRC_COLOR:
            return srcColor;
        case BlendFactor::ONE_MINUS_SRC_COLOR:
            return 1.0 - srcColor;
        case BlendFactor::SRC_ALPHA:
            return srcAlpha;
        case BlendFactor::ONE_MINUS_SRC_ALPHA:
            return 1.0 - srcAlpha;
        case BlendFactor::DST_COLOR:
            return dstColor;
        case BlendFactor::ONE_MINUS_DST_COLOR:
            return 1.0 - dstColor;
        case BlendFactor::DST_ALPHA:
            return 1.0;
        case BlendFactor::ONE_MINUS_DST_ALPHA:
            return 0.0;
    }
    return 0.0;
}

uint8_t blendChannel(const BlendFunc& blend, uint8_t color, uint8_t opacity, uint8_t dst) {
    const double a = opacity / 255.0;
    const double s = color / 255.0 * a;
    const double d = dst / 255.0;
    const double out = s * factor(blend.src, s, a, d) + d * factor(blend.dst, s, a, d);
    return static_cast<uint8_t>(std::lround(std::clamp(out, 0.0, 1.0) * 255.0));
}

}  // namespace

void ScreenCapture::setWritableDirectory(const std::string& directory) {
    std::string& d = writableDirectory();
    d = directory;
    if (!d.empty() && d.back() != '/') d += '/';
}

std::string ScreenCapture::getWritableDirectory() {
    const std::string& d = writableDirectory();
    return d.empty() ? FileUtils::getInstance()->getWritablePath() : d;
}

std::string ScreenCapture::resolvePath(const std::string& filename) {
    if (filename.empty()) return std::string();
    if (filename[0] == '/') return filename;
    const std::string dir = getWritableDirectory();
    return dir.empty() ? std::string() : dir + filename;
}

void ScreenCapture::captureScreen(Callback callback, const std::string& filename) {
    std::string path = resolvePath(filename);
    Director::getInstance()->addAfterDrawCallback([callback = std::move(callback), path, filename] {
        Director* director = Director::getInstance();
        Size design = director->getWinSize();
        Size frame = design;
        float scale = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
        if (GLView* view = director->getOpenGLView()) {
            frame = view->getFrameSize();
            scale = view->getScale();
            offsetX = (frame.width - design.width * scale) * 0.5f;
            offsetY = (frame.height - design.height * scale) * 0.5f;
        }
        int width = std::max(1, static_cast<int>(std::lround(frame.width)));
        int height = std::max(1, static_cast<int>(std::lround(frame.height)));
        bool ok = false;
        if (!path.empty()) {
            std::vector<uint8_t> pixels =
                rasterize(director->getDrawList(), width, height, scale, offsetX, offsetY);
            ok = writePng(path, pixels, width, height);
        }
        if (callback) callback(ok, path.empty() ? filename : path);
    });
}

std::vector<uint8_t> ScreenCapture::rasterize(const std::vector<DrawCommand>& drawList, int width,
                                              int height, float scale, float offsetX,
                                              float offsetY) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    for (const DrawCommand& c : drawList) {
        const bool premultiplied = c.blendFunc == BLEND_ALPHA_PREMULTIPLIED;
        if (premultiplied && c.opacity == 0) continue;
        Vec2 q[4];
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            q[i] = Vec2(c.quad[i].x * scale + offsetX, c.quad[i].y * scale + offsetY);
            minX = std::min(minX, q[i].x);
            maxX = std::max(maxX, q[i].x);
            minY = std::min(minY, q[i].y);
            maxY = std::max(maxY, q[i].y);
        }
        if (c.clipped) {
            minX = std::max(minX, c.clipRect.getMinX() * scale + offsetX);
            maxX = std::min(maxX, c.clipRect.getMaxX() * scale + offsetX);
            minY = std::max(minY, c.clipRect.getMinY() * scale + offsetY);
            maxY = std::min(maxY, c.clipRect.getMaxY() * scale + offsetY);
        }
        // Pixels whose centres lie inside.
        int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
        int x1 = std::min(width - 1, static_cast<int>(std::floor(maxX - 0.5f)));
        int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
        int y1 = std::min(height - 1, static_cast<int>(std::floor(maxY - 0.5f)));
        if (x0 > x1 || y0 > y1) continue;
        const unsigned a = c.opacity;
        const uint8_t src[3] = {c.color.r, c.color.g, c.color.b};
        for (int y = y0; y <= y1; ++y) {
            uint8_t* row =
                &rgba[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4];
            for (int x = x0; x <= x1; ++x) {
                if (!insideQuad(q, Vec2(x + 0.5f, y + 0.5f))) continue;
                uint8_t* px = row + static_cast<size_t>(x) * 4;
                for (int k = 0; k < 3; ++k) {
                    px[k] = premultiplied
                                ? static_cast<uint8_t>((src[k] * a + px[k] * (255 - a) + 127) / 255)
                                : blendChannel(c.blendFunc, src[k], c.opacity, px[k]);
                }
            }
        }
    }
    return rgba;
}

namespace {

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// libpng reports errors by longjmp: nothing here changes after setjmp but what is read
// before it.
bool encodePng(std::vector<unsigned char>& out, const std::vector<png_const_bytep>& rows, int width,
               int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool ScreenCapture::writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                             int height) {
    if (path.empty() || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] =
            &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
    std::vector<unsigned char> bytes;
    return encodePng(bytes, rows, width, height) &&
           FileUtils::getInstance()->writeDataToFile(bytes, path);
}

}  // namespace engine
