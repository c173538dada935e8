/*
 * Turns characters into coverage bitmaps with FreeType, from one font held in a function-local
 * static that the static methods share. setFontFile opens the face; glyph and line then set that
 * same face to the size they are asked for. glyph keeps its results by character and clamped pixel
 * size, failures in a map of their own, and a change of font empties both maps.
 */
#include "platform/engine/text/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <utility>

namespace engine {

namespace {

constexpr size_t MAX_CACHED = 4096;

struct Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;
    int pixelSize = 0;  // the size the face is set to
    std::map<std::pair<char32_t, int>, GlyphRasterizer::Glyph> glyphs;
    std::map<std::pair<char32_t, int>, bool> missing;

    ~Font() { close(); }
    // The face goes before its library, since FT_Done_FreeType also destroys the faces still open
    // in it. With pixelSize back at 0 the next size call sets the new face, as clamped sizes start
    // at 1.
    void close() {
        if (face) FT_Done_Face(face);
        face = nullptr;
        if (library) FT_Done_FreeType(library);
        library = nullptr;
        path.clear();
        pixelSize = 0;
        glyphs.clear();
        missing.clear();
    }
    bool size(int pixels) {
        if (pixels == pixelSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
        pixelSize = pixels;
        return true;
    }
};

Font& font() {
    static Font f;
    return f;
}

int clampSize(int pixelSize) { return std::clamp(pixelSize, 1, GlyphRasterizer::MAX_PIXEL_SIZE); }

}  // namespace

bool GlyphRasterizer::setFontFile(const std::string& path) {
    Font& f = font();
    // Closing first means that a failed change leaves no font, not the former one.
    f.close();
    if (path.empty()) return false;
    if (FT_Init_FreeType(&f.library) != 0) {
        f.library = nullptr;
        return false;
    }
    if (FT_New_Face(f.library, path.c_str(), 0, &f.face) != 0 || !FT_IS_SCALABLE(f.face)) {
        f.close();
        return false;
    }
    FT_Select_Charmap(f.face, FT_ENCODING_UNICODE);
    f.path = path;
    return true;
}

const std::string& GlyphRasterizer::fontFile() { return font().path; }

bool GlyphRasterizer::hasFont() { return font().face != nullptr; }

const GlyphRasterizer::Glyph* GlyphRasterizer::glyph(char32_t c, int pixelSize) {
    Font& f = font();
    if (!f.face) return nullptr;
    pixelSize = clampSize(pixelSize);
    const auto key = std::make_pair(c, pixelSize);
    if (auto it = f.glyphs.find(key); it != f.glyphs.end()) return &it->second;
    if (f.missing.count(key)) return nullptr;
    // Emptying the maps ends the life of glyph pointers handed out earlier; short of that,
    // inserting into a std::map leaves them valid.
    if (f.glyphs.size() + f.missing.size() >= MAX_CACHED) {
        f.glyphs.clear();
        f.missing.clear();
    }
    const FT_UInt index = FT_Get_Char_Index(f.face, static_cast<FT_ULong>(c));
    // A failure to size, load or render is remembered like an absent character (index 0), so it is
    // not tried again until the maps are emptied.
    if (index == 0 || !f.size(pixelSize) || FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        f.missing[key] = true;
        return nullptr;
    }
    const FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph g;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // The advance is in 1/64 pixel; adding 32 rounds to the nearest pixel: 1250 (19.53) gives 1282
    // >> 6 = 20.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int y = 0; bitmap.buffer && g.width > 0 && y < g.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
    }
    return &(f.glyphs[key] = std::move(g));
}

GlyphRasterizer::Line GlyphRasterizer::line(int pixelSize) {
    Font& f = font();
    Line l;
    if (!f.face || !f.size(clampSize(pixelSize))) return l;
    l.ascender = static_cast<int>((f.face->size->metrics.ascender + 32) >> 6);
    l.descender = static_cast<int>((-f.face->size->metrics.descender + 32) >> 6);
    return l;
}

}  // namespace engine
