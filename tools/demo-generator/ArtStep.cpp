// Step "art": the sheets, image files and fonts of the demo data pack.
//
// Sources (all text, under demo/):
//   sheets/<Sheet>.txt   frames of "<Sheet>/sprites.plist": "name width height [#RRGGBB]
//                        [margin=X,Y]" (margin: transparent columns left and right, rows
//                        top and bottom, around the painted part)
//   images.txt           image files of their own: "path width height [#RRGGBB]", or
//                        "path width height cells=WIDTH" for a character map of digits
//   fonts/fonts.txt      bitmap fonts: "path size charset" (charset: fonts/<charset>.txt),
//                        or "path 0 ttf" for a TrueType file the labels only name
// Output: PNG sheets with flat placeholder art and their .plist files, the image files,
// the .fnt descriptors with their PNG pages. Any fault in a source fails the step with a
// message, so a broken pack fails the build.
//
// So that a screenshot can be read, every frame and image of its own colour (not one given
// a colour: those are fills the game tints or stretches) carries its name without ".png"
// small in its bottom left corner, on one line in the engine's 5 x 7 TinyFont, in a darker
// shade of the frame's colour, so that it never covers the game's own labels; a frame too
// narrow for the whole name shows its longest tail after a "_" that fits ("kirakira" of
// "music_play_kirakira"), or the end of the last word. The fonts' glyphs are drawn white,
// for the labels to tint, with the system's Japanese font (GlyphRasterizer::SYSTEM_FONT)
// when it is installed, else with the TinyFont (a hollow box for a character outside ASCII).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoStep.h"
#include "platform/engine/text/GlyphRasterizer.h"
#include "platform/engine/text/TinyFont.h"

namespace fs = std::filesystem;

namespace {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows top to bottom

    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    void fill(int x, int y, int w, int h, Rgba c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                uint8_t* p = &pixels[(static_cast<size_t>(j) * width + i) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
    }
};

// Faults unwind to writeArt, which reports them and fails the step.
[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

struct SourceLine {
    int number;
    std::vector<std::string> fields;
    std::string text;
};

// Non-blank lines that are not comments ('#' first).
std::vector<SourceLine> readSource(const fs::path& path) {
    std::string text;
    if (!readTextFile(path.string(), text)) fail("cannot read " + path.string());
    std::istringstream in(text);
    std::vector<SourceLine> lines;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        SourceLine s{number, {}, line.substr(start)};
        std::istringstream fields(line);
        std::string f;
        while (fields >> f) s.fields.push_back(f);
        lines.push_back(std::move(s));
    }
    return lines;
}

std::string where(const fs::path& path, int line) {
    return path.string() + ":" + std::to_string(line) + ": ";
}

int parseSize(const std::string& text, const fs::path& path, int line, int minimum) {
    size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < minimum || value > 4096)
        fail(where(path, line) + "bad size \"" + text + "\"");
    return static_cast<int>(value);
}

Rgba parseColour(const std::string& text, const fs::path& path, int line) {
    if (text.size() != 7 || text[0] != '#') fail(where(path, line) + "bad colour \"" + text + "\"");
    unsigned long v = 0;
    try {
        v = std::stoul(text.substr(1), nullptr, 16);
    } catch (const std::exception&) {
        fail(where(path, line) + "bad colour \"" + text + "\"");
    }
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            255};
}

// A stable mid-tone colour per name, so that every frame looks different.
Rgba colourOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return {static_cast<uint8_t>(64 + (h & 0x7F)), static_cast<uint8_t>(64 + ((h >> 8) & 0x7F)),
            static_cast<uint8_t>(64 + ((h >> 16) & 0x7F)), 255};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    if (!writeFileAtomically(path.string(), bytes)) fail("cannot write " + path.string());
}

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// Encodes in memory; libpng reports faults by longjmp, so nothing here owns a resource
// that a jump would leak.
bool encodePng(const Image& image, std::string& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &image.pixels[static_cast<size_t>(y) * image.width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void writePng(const fs::path& path, const Image& image) {
    std::string bytes;
    if (!encodePng(image, bytes)) fail("libpng failed on " + path.string());
    writeFile(path, bytes);
}

// Flat art: the colour, with a darker one-pixel border where the frame is big enough to
// show it.
void paint(Image& image, int x, int y, int w, int h, Rgba c, bool border) {
    image.fill(x, y, w, h, c);
    if (!border || w < 8 || h < 8) return;
    Rgba dark{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2),
              static_cast<uint8_t>(c.b / 2), 255};
    image.fill(x, y, w, 1, dark);
    image.fill(x, y + h - 1, w, 1, dark);
    image.fill(x, y, 1, h, dark);
    image.fill(x + w - 1, y, 1, h, dark);
}

// ---------------------------------------------------------------- names on the art

using engine::TinyFont;

void drawText(Image& image, int x, int y, int scale, const std::string& text, Rgba ink, int maxX,
              int maxY) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = static_cast<unsigned char>(text[i]);
        const int left = x + static_cast<int>(i) * TinyFont::CELL_WIDTH * scale;
        for (int gy = 0; gy < TinyFont::HEIGHT; ++gy)
            for (int gx = 0; gx < TinyFont::WIDTH; ++gx) {
                if (!TinyFont::pixel(c, gx, gy)) continue;
                const int px = left + gx * scale, py = y + gy * scale;
                if (px + scale > maxX || py + scale > maxY) continue;
                image.fill(px, py, scale, scale, ink);
            }
    }
}

// The name of a w x h picture at (x, y) written on it (see the top of the file).
void writeName(Image& image, int x, int y, int w, int h, const std::string& name, Rgba under) {
    std::string text = name;
    if (text.size() > 4 && text.compare(text.size() - 4, 4, ".png") == 0)
        text.erase(text.size() - 4);
    const int margin = 2;  // inside the one-pixel border
    const int room = w - 2 * margin;
    if (text.empty() || room < TinyFont::WIDTH || h - 2 * margin < TinyFont::HEIGHT) return;
    const size_t perLine = static_cast<size_t>((room + 1) / TinyFont::CELL_WIDTH);
    // The whole name, or failing that its longest tail after a "_" that fits ("kirakira" of
    // "music_play_kirakira"), or failing that the end of the last word.
    std::string line = text;
    for (size_t at = 0; line.size() > perLine && at != std::string::npos;) {
        at = text.find('_', at);
        if (at != std::string::npos) line = text.substr(++at);
    }
    if (line.size() > perLine) line.erase(0, line.size() - perLine);
    // A darker shade of the frame's own colour: readable close up, quiet beside the
    // game's labels.
    const Rgba ink{static_cast<uint8_t>(under.r * 3 / 5), static_cast<uint8_t>(under.g * 3 / 5),
                   static_cast<uint8_t>(under.b * 3 / 5), 255};
    drawText(image, x + margin, y + h - margin - TinyFont::HEIGHT, 1, line, ink, x + w - margin + 1,
             y + h - margin + 1);
}

// ---------------------------------------------------------------- sheets

struct Frame {
    std::string name;
    int width;
    int height;
    Rgba colour;
    bool explicitColour;
    int x = 0;
    int y = 0;
    // Transparent margins left and right, top and bottom: the picture's visible part is
    // smaller than its frame, as real art with room around it.
    int marginX = 0;
    int marginY = 0;
};

constexpr int SHEET_WIDTH = 2048;
constexpr int PADDING = 2;

// Shelf packing, tallest first; returns the sheet height.
int pack(std::vector<Frame*>& frames, int sheetWidth) {
    std::stable_sort(frames.begin(), frames.end(),
                     [](const Frame* a, const Frame* b) { return a->height > b->height; });
    int x = PADDING, y = PADDING, shelf = 0;
    for (Frame* f : frames) {
        if (x + f->width + PADDING > sheetWidth) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += f->width + PADDING;
        shelf = std::max(shelf, f->height);
    }
    return y + shelf + PADDING;
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void writeSheet(const fs::path& source, const fs::path& outDir, std::set<std::string>& allNames) {
    std::string sheet = source.stem().string();
    std::vector<Frame> frames;
    for (const SourceLine& line : readSource(source)) {
        const std::string expected = "expected \"name width height [#RRGGBB] [margin=X,Y]\"";
        if (line.fields.size() < 3 || line.fields.size() > 5)
            fail(where(source, line.number) + expected);
        Frame f{line.fields[0], parseSize(line.fields[1], source, line.number, 1),
                parseSize(line.fields[2], source, line.number, 1), colourOf(line.fields[0]), false};
        for (size_t i = 3; i < line.fields.size(); ++i) {
            const std::string& field = line.fields[i];
            if (!field.empty() && field[0] == '#' && !f.explicitColour) {
                f.explicitColour = true;
                f.colour = parseColour(field, source, line.number);
            } else if (field.compare(0, 7, "margin=") == 0 && f.marginX + f.marginY == 0) {
                const size_t comma = field.find(',');
                if (comma == std::string::npos) fail(where(source, line.number) + expected);
                f.marginX = parseSize(field.substr(7, comma - 7), source, line.number, 0);
                f.marginY = parseSize(field.substr(comma + 1), source, line.number, 0);
                if (2 * f.marginX >= f.width || 2 * f.marginY >= f.height)
                    fail(where(source, line.number) + "the margins leave nothing to paint");
            } else {
                fail(where(source, line.number) + expected);
            }
        }
        if (!allNames.insert(f.name).second)
            fail(where(source, line.number) + "frame \"" + f.name + "\" listed twice");
        frames.push_back(f);
    }
    if (frames.empty()) fail(source.string() + ": no frames");
    std::vector<Frame*> order;
    for (Frame& f : frames) order.push_back(&f);
    int height = pack(order, SHEET_WIDTH);
    int width = 0;
    for (const Frame& f : frames) width = std::max(width, f.x + f.width + PADDING);

    Image image(width, height);
    for (const Frame& f : frames) {
        const int x = f.x + f.marginX, y = f.y + f.marginY;
        const int w = f.width - 2 * f.marginX, h = f.height - 2 * f.marginY;
        paint(image, x, y, w, h, f.colour, !f.explicitColour);
        if (!f.explicitColour) writeName(image, x, y, w, h, f.name, f.colour);
    }
    writePng(outDir / sheet / "sprites.png", image);

    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const Frame& f : frames) {
        plist << "        <key>" << xmlEscape(f.name) << "</key>\n        <dict>\n"
              << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y
              << "},{" << f.width << "," << f.height << "}}</string>\n"
              << "            <key>offset</key>\n            <string>{0,0}</string>\n"
              << "            <key>rotated</key>\n            <false/>\n"
              << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << f.width
              << "," << f.height << "}}</string>\n"
              << "            <key>sourceSize</key>\n            <string>{" << f.width << ","
              << f.height << "}</string>\n        </dict>\n";
    }
    plist << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
          << "        <key>format</key>\n        <integer>2</integer>\n"
          << "        <key>size</key>\n        <string>{" << width << "," << height
          << "}</string>\n"
          << "        <key>textureFileName</key>\n        <string>sprites.png</string>\n"
          << "    </dict>\n</dict>\n</plist>\n";
    writeFile(outDir / sheet / "sprites.plist", plist.str());
}

// ---------------------------------------------------------------- image files

// A character map of digits: cells `cell` wide from the left, showing "0" on, in white on
// a clear ground, the font as large as a cell holds.
void paintDigits(Image& image, int cell) {
    const Rgba white{255, 255, 255, 255};
    const int scale =
        std::max(1, std::min((cell - 2) / TinyFont::WIDTH, (image.height - 2) / TinyFont::HEIGHT));
    for (int i = 0; (i + 1) * cell <= image.width; ++i) {
        const char32_t c = static_cast<char32_t>(U'0' + i % 10);
        const int left = i * cell + (cell - TinyFont::WIDTH * scale) / 2;
        const int top = (image.height - TinyFont::HEIGHT * scale) / 2;
        for (int gy = 0; gy < TinyFont::HEIGHT; ++gy)
            for (int gx = 0; gx < TinyFont::WIDTH; ++gx)
                if (TinyFont::pixel(c, gx, gy))
                    image.fill(left + gx * scale, top + gy * scale, scale, scale, white);
    }
}

void writeImages(const fs::path& source, const fs::path& outDir) {
    for (const SourceLine& line : readSource(source)) {
        if (line.fields.size() != 3 && line.fields.size() != 4)
            fail(where(source, line.number) +
                 "expected \"path width height [#RRGGBB | cells=WIDTH]\"");
        int w = parseSize(line.fields[1], source, line.number, 1);
        int h = parseSize(line.fields[2], source, line.number, 1);
        if (line.fields.size() == 4 && line.fields[3].compare(0, 6, "cells=") == 0) {
            Image image(w, h);
            paintDigits(image, parseSize(line.fields[3].substr(6), source, line.number, 1));
            writePng(outDir / line.fields[0], image);
            continue;
        }
        bool explicitColour = line.fields.size() == 4;
        Rgba c = explicitColour ? parseColour(line.fields[3], source, line.number)
                                : colourOf(line.fields[0]);
        Image image(w, h);
        paint(image, 0, 0, w, h, c, !explicitColour);
        if (!explicitColour) writeName(image, 0, 0, w, h, line.fields[0], c);
        writePng(outDir / line.fields[0], image);
    }
}

// ---------------------------------------------------------------- fonts

// Decodes UTF-8; malformed bytes are a source fault.
std::vector<char32_t> decodeUtf8(const std::string& s, const fs::path& path, int line) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) fail(where(path, line) + "bad UTF-8");
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size()) fail(where(path, line) + "bad UTF-8");
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) fail(where(path, line) + "bad UTF-8");
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

char32_t parseCodePoint(const std::string& text, const fs::path& path, int line) {
    if (text.size() < 3 || text.compare(0, 2, "U+") != 0)
        fail(where(path, line) + "bad code point " + text);
    try {
        size_t used = 0;
        unsigned long v = std::stoul(text.substr(2), &used, 16);
        if (used != text.size() - 2 || v > 0x10FFFF)
            fail(where(path, line) + "bad code point " + text);
        return static_cast<char32_t>(v);
    } catch (const std::invalid_argument&) {
        fail(where(path, line) + "bad code point " + text);
    } catch (const std::out_of_range&) {
        fail(where(path, line) + "bad code point " + text);
    }
}

std::set<char32_t> readCharset(const fs::path& path) {
    std::set<char32_t> chars{U' '};
    for (const SourceLine& line : readSource(path)) {
        if (line.text.compare(0, 2, "U+") == 0) {
            size_t dash = line.fields[0].find('-', 2);
            std::string first =
                line.fields[0].substr(0, dash == std::string::npos ? std::string::npos : dash);
            char32_t from = parseCodePoint(first, path, line.number);
            char32_t to = dash == std::string::npos
                              ? from
                              : parseCodePoint(line.fields[0].substr(dash + 1), path, line.number);
            if (to < from) fail(where(path, line.number) + "empty range");
            for (char32_t c = from; c <= to; ++c) chars.insert(c);
        } else {
            for (char32_t c : decodeUtf8(line.text, path, line.number))
                if (c != U'\t') chars.insert(c);
        }
    }
    return chars;
}

// East Asian wide and full-width characters advance a whole em; the labels' TrueType
// metric uses the same ranges.
bool isFullWidth(char32_t c) {
    static const char32_t ranges[][2] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    for (const auto& r : ranges)
        if (c >= r[0] && c <= r[1]) return true;
    return false;
}

void writeFont(const std::string& relPath, int size, const std::set<char32_t>& chars,
               const fs::path& outDir) {
    const int narrow = static_cast<int>(std::lround(size * 0.6));
    const int lineHeight = static_cast<int>(std::lround(size * 1.2));
    const int yOffset = (lineHeight - size) / 2;
    const int pageWidth = 2048;
    struct Glyph {
        char32_t id;
        int x, y, w, h, advance;
    };
    std::vector<Glyph> glyphs;
    int x = 1, y = 1;
    for (char32_t c : chars) {
        int advance = isFullWidth(c) ? size : narrow;
        if (c == U' ' || c == 0x3000) {
            glyphs.push_back({c, 0, 0, 0, 0, advance});
            continue;
        }
        if (x + advance + 1 > pageWidth) {
            x = 1;
            y += size + 1;
        }
        glyphs.push_back({c, x, y, advance, size, advance});
        x += advance + 1;
    }
    const int pageHeight = y + size + 1;
    Image page(pageWidth, pageHeight);
    // Each glyph in its cell: the demo font's glyph at the font's size, centred across the
    // cell with its em in the cell's height; without that font (or for a character it
    // lacks), the TinyFont pattern as large as the cell holds, centred, or a hollow box for
    // a character outside ASCII.
    const Rgba white{255, 255, 255, 255};
    const engine::GlyphRasterizer::Line line = engine::GlyphRasterizer::line(size);
    for (const Glyph& g : glyphs) {
        if (g.w <= 1 || g.h <= 1) continue;
        const int w = g.w - 1;
        if (const engine::GlyphRasterizer::Glyph* glyph =
                engine::GlyphRasterizer::glyph(g.id, size)) {
            const int baseline = (g.h - (line.ascender + line.descender)) / 2 + line.ascender;
            const int left = g.x + (g.w - glyph->advance) / 2 + glyph->left;
            const int top = g.y + baseline - glyph->top;
            for (int gy = 0; gy < glyph->height; ++gy)
                for (int gx = 0; gx < glyph->width; ++gx) {
                    const int px = left + gx, py = top + gy;
                    const uint8_t a = glyph->coverage[static_cast<size_t>(gy) * glyph->width + gx];
                    if (a == 0 || px < g.x || px >= g.x + w || py < g.y || py >= g.y + g.h)
                        continue;
                    page.fill(px, py, 1, 1, Rgba{255, 255, 255, a});
                }
            continue;
        }
        if (!TinyFont::rows(g.id)) {
            const int t = std::max(1, size / 16);
            const int bx = g.x + w / 8, by = g.y + g.h / 8, bw = w - 2 * (w / 8),
                      bh = g.h - 2 * (g.h / 8);
            page.fill(bx, by, bw, t, white);
            page.fill(bx, by + bh - t, bw, t, white);
            page.fill(bx, by, t, bh, white);
            page.fill(bx + bw - t, by, t, bh, white);
            continue;
        }
        const int scale = std::max(1, std::min(w / TinyFont::WIDTH, g.h / TinyFont::CELL_HEIGHT));
        const int left = g.x + (w - TinyFont::WIDTH * scale) / 2;
        const int top = g.y + (g.h - TinyFont::HEIGHT * scale) / 2;
        for (int gy = 0; gy < TinyFont::HEIGHT; ++gy)
            for (int gx = 0; gx < TinyFont::WIDTH; ++gx)
                if (TinyFont::pixel(g.id, gx, gy))
                    page.fill(left + gx * scale, top + gy * scale, scale, scale, white);
    }

    fs::path fnt = outDir / relPath;
    std::string stem = fnt.stem().string();
    std::string pageName = stem + ".png";
    writePng(fnt.parent_path() / pageName, page);

    std::ostringstream out;
    out << "info face=\"" << stem << "\" size=" << size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
           "spacing=1,1\n"
        << "common lineHeight=" << lineHeight << " base=" << size << " scaleW=" << pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageName << "\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        out << "char id=" << static_cast<uint32_t>(g.id) << " x=" << g.x << " y=" << g.y
            << " width=" << g.w << " height=" << g.h << " xoffset=0 yoffset=" << (g.h ? yOffset : 0)
            << " xadvance=" << g.advance << " page=0 chnl=15\n";
    writeFile(fnt, out.str());
}

void writeFonts(const fs::path& fontsDir, const fs::path& outDir) {
    fs::path list = fontsDir / "fonts.txt";
    std::map<std::string, std::set<char32_t>> charsets;
    for (const SourceLine& line : readSource(list)) {
        if (line.fields.size() != 3)
            fail(where(list, line.number) + "expected \"path size charset\"");
        const std::string& charset = line.fields[2];
        if (charset == "ttf") {
            // Labels measure TrueType text with a synthetic metric and never read the file.
            writeFile(outDir / line.fields[0], "placeholder TrueType font of the demo pack\n");
            continue;
        }
        int size = parseSize(line.fields[1], list, line.number, 4);
        if (charset.find_first_of("/\\.") != std::string::npos)
            fail(where(list, line.number) + "bad charset name");
        auto it = charsets.find(charset);
        if (it == charsets.end())
            it = charsets.emplace(charset, readCharset(fontsDir / (charset + ".txt"))).first;
        writeFont(line.fields[0], size, it->second, outDir);
    }
}

bool writeArt(const DemoContext& context) {
    const char* const font = engine::GlyphRasterizer::SYSTEM_FONT;
    if (!engine::GlyphRasterizer::setFontFile(font))
        std::fprintf(stderr,
                     "demo-generator: note: no font %s: the fonts' glyphs are drawn with the "
                     "built-in ASCII font\n",
                     font);
    try {
        const fs::path source = context.sourceDir;
        const fs::path out = context.outputDir;
        std::vector<fs::path> sheets;
        for (const auto& entry : fs::directory_iterator(source / "sheets"))
            if (entry.path().extension() == ".txt") sheets.push_back(entry.path());
        std::sort(sheets.begin(), sheets.end());
        if (sheets.empty()) fail("no frame lists in " + (source / "sheets").string());
        std::set<std::string> names;
        for (const fs::path& sheet : sheets) writeSheet(sheet, out, names);
        writeImages(source / "images.txt", out);
        writeFonts(source / "fonts", out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

const DemoStepRegistrar registrar("art", 30, writeArt);

}  // namespace
