/*
 * Turns the renderer's draw list into a PNG, entirely on the CPU. A capture asks for pictures to
 * be recorded, waits for the after-draw callback, then rasterizes the list in order into an RGBA
 * buffer and writes it out. Each piece is treated as a unit square mapped to the screen by a 3 x 3
 * matrix; the inverse matrix tells, for each pixel centre, which point of the piece it shows.
 * Screen coordinates count y upwards, while the buffer and the PNG hold the top row first.
 */
#include "platform/engine/rendering/ScreenCapture.h"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Director.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/text/GlyphRasterizer.h"
#include "platform/engine/text/TinyFont.h"

namespace engine {

namespace {

// Empty means no directory was set, and FileUtils' writable path is used instead. Being a local
// static, it is built on first use.
std::string& writableDirectory() {
    static std::string directory;
    return directory;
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

}  // namespace

// The slash is added here because resolvePath simply joins the two strings: "shots" is kept as
// "shots/".
void ScreenCapture::setWritableDirectory(const std::string& directory) {
    std::string& d = writableDirectory();
    d = directory;
    if (!d.empty() && d.back() != '/') d += '/';
}

std::string ScreenCapture::getWritableDirectory() {
    const std::string& d = writableDirectory();
    return d.empty() ? FileUtils::getInstance()->getWritablePath() : d;
}

// An absolute path is returned as it is. An empty result means there is nowhere to write, and
// captureScreen then reports failure without rasterizing.
std::string ScreenCapture::resolvePath(const std::string& filename) {
    if (filename.empty()) return std::string();
    if (filename[0] == '/') return filename;
    const std::string dir = getWritableDirectory();
    return dir.empty() ? std::string() : dir + filename;
}

void ScreenCapture::captureScreen(Callback callback, const std::string& filename) {
    // Resolved now, so changing the writable directory before the frame is drawn does not move
    // this capture.
    std::string path = resolvePath(filename);
    // The frame captured records its pictures (labels' letters, nine slices).
    Director::getInstance()->getRenderer()->beginRecordingPictures();
    Director::getInstance()->addAfterDrawCallback([callback = std::move(callback), path, filename] {
        Director* director = Director::getInstance();
        // Pairs with the request made in captureScreen. The draw list already holds its pieces, so
        // recording can stop before they are rasterized.
        director->getRenderer()->endRecordingPictures();
        Size design = director->getWinSize();
        Size frame = design;
        float scale = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
        if (GLView* view = director->getOpenGLView()) {
            frame = view->getFrameSize();
            scale = view->getScale();
            // Centres the scaled design area in the frame. A 480 x 320 design at scale 1.875 in a
            // 1000 x 600 frame covers 900 x 600, so the offsets are 50 and 0. Without a view the
            // image is the design size, one pixel per unit.
            offsetX = (frame.width - design.width * scale) * 0.5f;
            offsetY = (frame.height - design.height * scale) * 0.5f;
        }
        // At least one pixel each way, since writePng refuses an empty image.
        int width = std::max(1, static_cast<int>(std::lround(frame.width)));
        int height = std::max(1, static_cast<int>(std::lround(frame.height)));
        bool ok = false;
        if (!path.empty()) {
            std::vector<uint8_t> pixels =
                rasterize(director->getDrawList(), width, height, scale, offsetX, offsetY);
            ok = writePng(path, pixels, width, height);
        }
        // Called on failure as well. When no path could be resolved, the caller gets back the name
        // it passed in.
        if (callback) callback(ok, path.empty() ? filename : path);
    });
}

namespace {

// A 3 x 3 projective map, row major, on column vectors (x, y, w).
struct Homography {
    // Starts as the identity, which drawPiece relies on for commands that have no camera
    // projection.
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The right-hand map is applied first: (a * b) takes a point through b, then through a.
    Homography operator*(const Homography& o) const {
        Homography r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i * 3 + j] =
                    m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
        return r;
    }
    // W is not divided out, so that callers can first check that the point is in front of the
    // camera.
    void apply(double x, double y, double& X, double& Y, double& W) const {
        X = m[0] * x + m[1] * y + m[2];
        Y = m[3] * x + m[4] * y + m[5];
        W = m[6] * x + m[7] * y + m[8];
    }
    // The matrix of cofactors divided by the determinant. Returns false, leaving `out` untouched,
    // when the map flattens the plane, as for a quad of zero width. The test is written negated so
    // that a NaN determinant fails too.
    bool inverse(Homography& out) const {
        const double* a = m;
        const double c0 = a[4] * a[8] - a[5] * a[7];
        const double c1 = a[5] * a[6] - a[3] * a[8];
        const double c2 = a[3] * a[7] - a[4] * a[6];
        const double det = a[0] * c0 + a[1] * c1 + a[2] * c2;
        if (!(std::fabs(det) > 1e-12)) return false;
        const double k = 1.0 / det;
        out.m[0] = c0 * k;
        out.m[1] = (a[2] * a[7] - a[1] * a[8]) * k;
        out.m[2] = (a[1] * a[5] - a[2] * a[4]) * k;
        out.m[3] = c1 * k;
        out.m[4] = (a[0] * a[8] - a[2] * a[6]) * k;
        out.m[5] = (a[2] * a[3] - a[0] * a[5]) * k;
        out.m[6] = c2 * k;
        out.m[7] = (a[1] * a[6] - a[0] * a[7]) * k;
        out.m[8] = (a[0] * a[4] - a[1] * a[3]) * k;
        return true;
    }
};

// What one pixel of a piece shows before the command's colour: premultiplied RGBA.
struct Texel {
    // Opaque white by default, so a colour fill or a piece without texture pixels shows just the
    // command's tint.
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A TrueType letter over its box: the TinyFont pattern with a row of space above and below
// (the box is a line high), or a hollow box for a character the font lacks.
bool letterPixel(char32_t c, double u, double t) {
    // u runs from the left and t from the top, both from 0 up to but not including 1. The two
    // extra rows make gy run from -1 to HEIGHT, and those two values are the blank rows.
    if (TinyFont::rows(c)) {
        const int gx = static_cast<int>(u * TinyFont::CELL_WIDTH);
        const int gy = static_cast<int>(t * (TinyFont::HEIGHT + 2)) - 1;
        return TinyFont::pixel(c, gx, gy);
    }
    // On an 8 x 8 grid the outline lies on cells 1 and 6, which leaves a ring of empty cells
    // around it.
    const int gx = static_cast<int>(u * 8.0), gy = static_cast<int>(t * 8.0);
    const bool inX = gx >= 1 && gx <= 6, inY = gy >= 1 && gy <= 6;
    return (inX && (gy == 1 || gy == 6)) || (inY && (gx == 1 || gx == 6));
}

// A TrueType letter drawn by the capture font: its glyph's coverage over the letter's box, the
// glyph centred across the box and its em centred in the box's line height (the box is the
// label's fixed metric, see Label). Null glyph: the TinyFont's letterPixel.
struct LetterGlyph {
    const GlyphRasterizer::Glyph* glyph = nullptr;
    double boxWidth = 0.0, boxHeight = 0.0;  // pixels
    double left = 0.0, top = 0.0;            // the glyph's top left in the box, pixels

    // Leaves the glyph null when there is no font, the em rounds to less than 1 pixel, or the font
    // returns no glyph; shade then uses letterPixel. A box 24 pixels high gives an em of 20.
    static LetterGlyph of(char32_t c, double boxWidth, double boxHeight) {
        LetterGlyph l;
        // The box is 1.2 em high (Label::TTF_LINE_HEIGHT).
        const int em = static_cast<int>(std::lround(boxHeight / 1.2));
        if (!GlyphRasterizer::hasFont() || em < 1) return l;
        const GlyphRasterizer::Line line = GlyphRasterizer::line(em);
        l.glyph = GlyphRasterizer::glyph(c, em);
        if (!l.glyph) return l;
        l.boxWidth = boxWidth, l.boxHeight = boxHeight;
        // With a box of 24, an ascender of 15 and a descender of 5, the baseline is (24 - 20) *
        // 0.5 + 15 = 17 pixels below the top. The offsets are floored so that the glyph starts on
        // a whole pixel of the box.
        const double baseline =
            (boxHeight - (line.ascender + line.descender)) * 0.5 + line.ascender;
        l.left = std::floor((boxWidth - l.glyph->advance) * 0.5) + l.glyph->left;
        l.top = std::floor(baseline) - l.glyph->top;
        return l;
    }
    // Coverage 0..255 at (u, t) of the box, t from the top.
    uint8_t at(double u, double t) const {
        // Call only with a glyph set. The box is usually larger than the glyph's bitmap, so points
        // outside the bitmap count as uncovered.
        const int x = static_cast<int>(std::floor(u * boxWidth - left));
        const int y = static_cast<int>(std::floor(t * boxHeight - top));
        if (x < 0 || y < 0 || x >= glyph->width || y >= glyph->height) return 0;
        return glyph->coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph->width) +
                               static_cast<size_t>(x)];
    }
};

// `size` must be above 0. The remainder of a negative index is negative in C++, hence the added
// size: with size 8, index -1 repeats to 7. Any other mode holds the edge, so -1 gives 0 and 8
// gives 7.
int wrapIndex(int i, int size, Texture2D::Wrap wrap) {
    if (wrap == Texture2D::Wrap::REPEAT) {
        i %= size;
        return i < 0 ? i + size : i;
    }
    return std::clamp(i, 0, size - 1);
}

struct Target {
    // A reference to the buffer that rasterize owns, so a Target must not outlive that call.
    std::vector<uint8_t>& rgba;
    int width;
    int height;
    Homography screenFromDesign;  // design units to pixels
};

// Paints one piece over what is already in the target. It works out the tint, the map to the
// screen and its inverse, the box of pixels to visit and the map to the texture, then walks the
// rows. Pieces that are flat, off the screen or clipped away return early.
void drawPiece(Target& target, const DrawCommand& c, const DrawPiece& piece, Texture2D* texture,
               const std::vector<uint8_t>* pixels) {
    // Products of two bytes are scaled back with (a * b + 127) / 255, which rounds to nearest and
    // makes 255 act as exactly one.
    const unsigned opacity = (static_cast<unsigned>(c.opacity) * piece.opacity + 127) / 255;
    const bool premultiplied = c.blendFunc == BLEND_ALPHA_PREMULTIPLIED;
    // Only premultiplied blending is sure to leave the screen alone at zero opacity. Another blend
    // may still change it, for instance with a destination factor of ZERO.
    if (premultiplied && opacity == 0) return;
    const unsigned colour[3] = {(static_cast<unsigned>(c.color.r) * piece.color.r + 127) / 255,
                                (static_cast<unsigned>(c.color.g) * piece.color.g + 127) / 255,
                                (static_cast<unsigned>(c.color.b) * piece.color.b + 127) / 255};

    // (u, v) over the piece (u along quad 0 -> 1, v along quad 0 -> 3) to pixels. The world
    // quad is a parallelogram: an affine image of the node's rectangle.
    const Vec2* q = piece.quad;
    // Corner 2 is not read, since it follows from the others. With corners 0, 1 and 3 at (10, 20),
    // (40, 20) and (10, 60), the point (1, 1) maps to (40, 60).
    Homography fromUnit;
    fromUnit.m[0] = q[1].x - q[0].x, fromUnit.m[1] = q[3].x - q[0].x, fromUnit.m[2] = q[0].x;
    fromUnit.m[3] = q[1].y - q[0].y, fromUnit.m[4] = q[3].y - q[0].y, fromUnit.m[5] = q[0].y;
    Homography world;
    if (c.screenFromWorld) {
        const Mat4& p = *c.screenFromWorld;
        // Nodes lie at z = 0, so the z column adds nothing, and the depth row is not needed to
        // place a pixel. Dropping both turns the 4 x 4 matrix into a 3 x 3 one.
        const int rows[3] = {0, 1, 3};
        for (int i = 0; i < 3; ++i) {
            world.m[i * 3] = p.at(rows[i], 0);
            world.m[i * 3 + 1] = p.at(rows[i], 1);
            world.m[i * 3 + 2] = p.at(rows[i], 3);
        }
    }
    // Kept apart from the piece's own map because the clipping rectangle is in world space and
    // needs only this part.
    const Homography toScreen = target.screenFromDesign * world;
    const Homography h = toScreen * fromUnit;
    Homography inv;
    if (!h.inverse(inv)) return;

    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners) {
        double X, Y, W;
        h.apply(corner[0], corner[1], X, Y, W);
        // One such corner drops the whole piece: dividing by a W of zero or less would throw the
        // corner to a meaningless place and spoil the box.
        if (!(W > 1e-9)) return;  // behind the camera
        minX = std::min(minX, X / W), maxX = std::max(maxX, X / W);
        minY = std::min(minY, Y / W), maxY = std::max(maxY, Y / W);
    }
    // The clip's corners are mapped like the piece's, and their upright bounding box in pixels is
    // what limits the drawing.
    if (c.clipped) {
        const Rect& r = c.clipRect;
        double cminX = 1e30, cminY = 1e30, cmaxX = -1e30, cmaxY = -1e30;
        const double clipCorners[4][2] = {{r.getMinX(), r.getMinY()},
                                          {r.getMaxX(), r.getMinY()},
                                          {r.getMaxX(), r.getMaxY()},
                                          {r.getMinX(), r.getMaxY()}};
        for (const auto& corner : clipCorners) {
            double X, Y, W;
            toScreen.apply(corner[0], corner[1], X, Y, W);
            if (!(W > 1e-9)) return;
            cminX = std::min(cminX, X / W), cmaxX = std::max(cmaxX, X / W);
            cminY = std::min(cminY, Y / W), cmaxY = std::max(cmaxY, Y / W);
        }
        minX = std::max(minX, cminX), maxX = std::min(maxX, cmaxX);
        minY = std::max(minY, cminY), maxY = std::min(maxY, cmaxY);
    }
    // Pixels whose centres lie inside.
    const int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5)));
    // With minX 10.2 and maxX 13.7, x0 is ceil(9.7) = 10 and x1 is floor(13.2) = 13, so the
    // centres 10.5 to 13.5 are visited.
    const int x1 = std::min(target.width - 1, static_cast<int>(std::floor(maxX - 0.5)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5)));
    const int y1 = std::min(target.height - 1, static_cast<int>(std::floor(maxY - 0.5)));
    // Also taken when the piece slips between pixel centres or the clip leaves nothing.
    if (x0 > x1 || y0 > y1) return;

    const int texW = texture ? texture->getPixelsWide() : 0;
    const int texH = texture ? texture->getPixelsHigh() : 0;
    // False for letters, which ignore the texture, and for textures without pixels, which draw as
    // white.
    const bool sampled = pixels && !pixels->empty() && piece.character == 0;
    const Texture2D::TexParams params =
        texture ? texture->getTexParameters() : Texture2D::TexParams{};
    // Texture pixels from (u, v): sx = s0 + su u + sv v, sy = t0 + tu u + tv v.
    const Rect& tr = piece.textureRect;
    // v grows upwards but texture rows grow downwards, so t starts at the rectangle's bottom edge.
    // For (100, 50) of 30 x 20, v = 0 reads row position 70 and v = 1 reads 50.
    double s0 = tr.origin.x, su = tr.size.width, sv = 0.0;
    double t0 = tr.origin.y + tr.size.height, tu = 0.0, tv = -tr.size.height;
    // For the same rectangle stored rotated, the picture's top left corner (u 0, v 1) reads (120,
    // 50), the top right of the stored area.
    if (piece.rotated) {
        // Stored turned clockwise: the picture's left edge is the stored top edge.
        su = 0.0, sv = tr.size.height;
        t0 = tr.origin.y, tu = tr.size.width, tv = 0.0;
    }
    const bool premultipliedBlend = premultiplied;
    // The cast cuts towards zero, so negative values need one less: -0.3 is cut to 0 and corrected
    // to -1.
    auto fastFloor = [](double d) {
        const int i = static_cast<int>(d);
        return i - (d < i);
    };

    // A letter's size on the screen: its box's edges mapped to pixels.
    LetterGlyph letter;
    if (piece.character != 0) {
        // Measures from corner 0 to (u, v) in pixels, so that the glyph is made at the size it has
        // on the screen. The divisions rely on the corner check above having passed.
        auto edge = [&](double u, double v) {
            double X0, Y0, W0, X1, Y1, W1;
            h.apply(0.0, 0.0, X0, Y0, W0);
            h.apply(u, v, X1, Y1, W1);
            return std::hypot(X1 / W1 - X0 / W0, Y1 / W1 - Y0 / W0);
        };
        letter = LetterGlyph::of(piece.character, edge(1.0, 0.0), edge(0.0, 1.0));
    }

    // Blends one pixel of the piece at (u, v). It serves letters, plain fills and unusual blends;
    // the loop for premultiplied textures below repeats its arithmetic, so the two must be changed
    // together.
    auto shade = [&](uint8_t* px, double u, double v) {
        Texel texel;
        if (letter.glyph) {
            const uint8_t coverage = letter.at(u, 1.0 - v);
            if (coverage == 0) return;
            // White at this coverage, already premultiplied; the tint is applied further down.
            texel = {coverage, coverage, coverage, coverage};
        } else if (piece.character != 0) {
            if (!letterPixel(piece.character, u, 1.0 - v)) return;
        } else if (sampled) {
            const int ix = wrapIndex(fastFloor(s0 + su * u + sv * v), texW, params.wrapS);
            const int iy = wrapIndex(fastFloor(t0 + tu * u + tv * v), texH, params.wrapT);
            const uint8_t* p = &(*pixels)[(static_cast<size_t>(iy) * static_cast<size_t>(texW) +
                                           static_cast<size_t>(ix)) *
                                          4];
            texel = {p[0], p[1], p[2], p[3]};
            // Skipped only for the premultiplied blend, as other factors may change the screen
            // even where the texel has no alpha.
            if (premultipliedBlend && texel.a == 0) return;
        }
        const uint8_t tex[3] = {texel.r, texel.g, texel.b};
        if (premultipliedBlend) {
            // out = colour x texel x opacity + screen x (1 - alpha), in 255ths.
            const unsigned alpha = (opacity * texel.a + 127) / 255;
            // Example: white tint, full opacity, a texel of 128 with alpha 128 over a screen value
            // of 100 gives (128 * 255 + 100 * 127 + 127) / 255 = 178. The minimum stops a texel
            // brighter than its alpha from wrapping round. The fourth byte is not written, so the
            // image stays opaque.
            for (int k = 0; k < 3; ++k) {
                const unsigned src = (colour[k] * tex[k] + 127) / 255 * opacity;
                px[k] =
                    static_cast<uint8_t>(std::min(255u, (src + px[k] * (255 - alpha) + 127) / 255));
            }
            return;
        }
        // The general blend works in 0 to 1. The source is premultiplied before its factor is
        // applied, and the sum is clamped so that it fits a byte.
        const double alpha = opacity / 255.0 * texel.a / 255.0;
        for (int k = 0; k < 3; ++k) {
            const double s = colour[k] / 255.0 * tex[k] / 255.0 * (opacity / 255.0);
            const double d = px[k] / 255.0;
            const double out =
                s * factor(c.blendFunc.src, s, alpha, d) + d * factor(c.blendFunc.dst, s, alpha, d);
            px[k] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0, 1.0) * 255.0));
        }
    };
    // Half-open, so that pieces sharing an edge draw each pixel once.
    auto inside = [](double u, double v) { return u >= 0.0 && u < 1.0 && v > 0.0 && v <= 1.0; };

    // Without a projection the map is affine: u and v move by constant steps along a row,
    // so each row's span is worked out first and no pixel divides.
    const bool affine = inv.m[6] == 0.0 && inv.m[7] == 0.0 && inv.m[8] != 0.0;
    for (int y = y0; y <= y1; ++y) {
        // y counts from the bottom, so in an image 600 high y = 0 is written to the last row, 599.
        uint8_t* row = &target.rgba[static_cast<size_t>(target.height - 1 - y) *
                                    static_cast<size_t>(target.width) * 4];
        const double py = y + 0.5;
        if (affine) {
            // The inverse's last row is constant here, so one division gives u = ua + ux * cx and
            // v = va + vx * cx for the whole row.
            const double k = 1.0 / inv.m[8];
            const double ua = (inv.m[1] * py + inv.m[2]) * k, ux = inv.m[0] * k;
            const double va = (inv.m[4] * py + inv.m[5]) * k, vx = inv.m[3] * k;
            // Pixel centres x + 0.5 where 0 <= a + d (x + 0.5) <= 1, a pixel wide each way.
            int xs = x0, xe = x1;
            bool empty = false;
            // Narrows xs and xe to where one coordinate is in range. With a0 = -0.5 and d = 0.1
            // the bounds are 5 and 15, giving pixels 4 to 15. The spare pixel at each end absorbs
            // rounding, and inside() makes the final choice.
            auto limit = [&](double a0, double d) {
                // The coordinate does not change along this row, so it rules out either the whole
                // row or nothing.
                if (d == 0.0) {
                    empty = empty || a0 < 0.0 || a0 > 1.0;
                    return;
                }
                double c0 = -a0 / d, c1 = (1.0 - a0) / d;
                // A negative step, as in a mirrored piece, gives the bounds in reverse order.
                if (c0 > c1) std::swap(c0, c1);
                xs = std::max(xs, static_cast<int>(std::floor(c0 - 0.5)));
                xe = std::min(xe, static_cast<int>(std::ceil(c1 - 0.5)));
            };
            limit(ua, ux);
            limit(va, vx);
            if (empty) continue;
            if (!(sampled && premultipliedBlend)) {
                for (int x = xs; x <= xe; ++x) {
                    const double cx = x + 0.5;
                    const double u = ua + ux * cx, v = va + vx * cx;
                    if (inside(u, v)) shade(row + static_cast<size_t>(x) * 4, u, v);
                }
                continue;
            }
            // The common case, kept tight: a texture drawn with premultiplied alpha.
            const bool plain =
                opacity == 255 && colour[0] == 255 && colour[1] == 255 && colour[2] == 255;
            const uint8_t* texels = pixels->data();
            // Joins the step from x to (u, v) with the one from (u, v) to the texture, so each
            // texel position is a start plus a step times cx.
            const double sa = s0 + su * ua + sv * va, sx = su * ux + sv * vx;
            const double ta0 = t0 + tu * ua + tv * va, tx = tu * ux + tv * vx;
            const bool clamped = params.wrapS == Texture2D::Wrap::CLAMP_TO_EDGE &&
                                 params.wrapT == Texture2D::Wrap::CLAMP_TO_EDGE;
            for (int x = xs; x <= xe; ++x) {
                const double cx = x + 0.5;
                const double u = ua + ux * cx, v = va + vx * cx;
                if (!inside(u, v)) continue;
                int ix = fastFloor(sa + sx * cx), iy = fastFloor(ta0 + tx * cx);
                // Gives the same result as wrapIndex, written out for speed. A sample exactly on
                // the far edge has index texW and must read the last column.
                if (clamped) {
                    ix = ix < 0 ? 0 : ix >= texW ? texW - 1 : ix;
                    iy = iy < 0 ? 0 : iy >= texH ? texH - 1 : iy;
                } else {
                    ix = wrapIndex(ix, texW, params.wrapS);
                    iy = wrapIndex(iy, texH, params.wrapT);
                }
                const uint8_t* p = texels + (static_cast<size_t>(iy) * static_cast<size_t>(texW) +
                                             static_cast<size_t>(ix)) *
                                                4;
                const unsigned ta = p[3];
                if (ta == 0) continue;
                uint8_t* px = row + static_cast<size_t>(x) * 4;
                // With no tint and an opaque texel, the blend below would return the texel's own
                // bytes, so they are copied.
                if (plain && ta == 255) {
                    px[0] = p[0], px[1] = p[1], px[2] = p[2];
                    continue;
                }
                const unsigned alpha = (opacity * ta + 127) / 255;
                for (int k = 0; k < 3; ++k) {
                    const unsigned src = (colour[k] * p[k] + 127) / 255 * opacity;
                    px[k] = static_cast<uint8_t>(
                        std::min(255u, (src + px[k] * (255 - alpha) + 127) / 255));
                }
            }
            continue;
        }
        // Under a projection u and v do not move evenly along a row, but a, b and w do. They start
        // at the first pixel centre, grow by the inverse's first column, and are divided at each
        // pixel.
        double a = inv.m[0] * (x0 + 0.5) + inv.m[1] * py + inv.m[2];
        double b = inv.m[3] * (x0 + 0.5) + inv.m[4] * py + inv.m[5];
        double w = inv.m[6] * (x0 + 0.5) + inv.m[7] * py + inv.m[8];
        for (int x = x0; x <= x1; ++x, a += inv.m[0], b += inv.m[3], w += inv.m[6]) {
            const double u = a / w, v = b / w;
            if (inside(u, v)) shade(row + static_cast<size_t>(x) * 4, u, v);
        }
    }
}

}  // namespace

// Draws on opaque black, in list order, so later commands cover earlier ones. The result is width
// * height * 4 bytes; the offsets are in pixels.
std::vector<uint8_t> ScreenCapture::rasterize(const std::vector<DrawCommand>& drawList, int width,
                                              int height, float scale, float offsetX,
                                              float offsetY) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    Target target{rgba, width, height, {}};
    // Design (x, y) goes to (scale * x + offsetX, scale * y + offsetY). At scale 1.875 and offset
    // 50, x = 480 lands on 950.
    target.screenFromDesign.m[0] = scale;
    target.screenFromDesign.m[2] = offsetX;
    target.screenFromDesign.m[4] = scale;
    target.screenFromDesign.m[5] = offsetY;
    for (const DrawCommand& c : drawList) {
        // A default piece has a white tint, full opacity and no character, so the fill takes
        // exactly the command's colour and opacity.
        if (c.kind == DrawCommand::Kind::COLOUR) {
            DrawPiece fill;
            for (int i = 0; i < 4; ++i) fill.quad[i] = c.quad[i];
            drawPiece(target, c, fill, nullptr, nullptr);
            continue;
        }
        // Without a texture this stays null, and the pieces are filled with the command's colour.
        const std::vector<uint8_t>* pixels = c.texture ? &c.texture->getPixels() : nullptr;
        if (c.hasPicture) drawPiece(target, c, c.picture, c.texture, pixels);
        for (const DrawPiece& piece : c.pieces) drawPiece(target, c, piece, c.texture, pixels);
    }
    return rgba;
}

namespace {

// libpng hands over the encoded bytes in chunks; the io pointer is the vector given to
// png_set_write_fn.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The bytes are already in the vector. A real function is passed because libpng's default flush
// expects the io pointer to be a FILE.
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
    // An error in any libpng call below returns here with a nonzero value, so both structs are
    // freed in one place. The vectors belong to the caller, so the jump skips no destructor in
    // this function.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    // Screens of flat art compress well at the fastest level; a capture should not stall.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng's signature takes rows that are not const, but writing does not modify them.
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// The size must match exactly, since the row pointers are computed from width and height: a 2 x 3
// image needs 24 bytes.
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
    // Encoded in memory first, so a failed encoding never reaches the file.
    return encodePng(bytes, rows, width, height) &&
           FileUtils::getInstance()->writeDataToFile(bytes, path);
}

}  // namespace engine
