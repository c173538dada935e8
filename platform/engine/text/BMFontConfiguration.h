#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Rect.h"

namespace engine {

class Texture2D;

// One character of a bitmap font: its rectangle on its page (pixels from the page's top
// left), the offsets of that picture from the pen position (x right, y down from the top
// of the line) and how far the pen then advances.
struct BMFontGlyph {
    char32_t id = 0;
    Rect rect;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float xAdvance = 0.0f;
    int page = 0;
};

// A bitmap font read from a ".fnt" descriptor in the text format:
//   info face="..." size=32 ...
//   common lineHeight=38 base=32 scaleW=2048 scaleH=512 pages=1 ...
//   page id=0 file="font.png"
//   char id=65 x=0 y=0 width=19 height=32 xoffset=0 yoffset=3 xadvance=19 page=0 chnl=15
//   kerning first=65 second=86 amount=-2
// Pages are PNGs in the descriptor's own folder, loaded through the texture cache.
// A descriptor is damaged, and gives no font, when it has no "common" line with a positive
// line height, no page or a page that is missing, not a PNG, outside the folder, a link or
// a special file, no character, or a malformed number, a character of another page or one
// lying outside its page (the declared "scaleW" and "scaleH" and the page's real pixel size
// both bound it). Unknown lines and keys are skipped.
//
// Configurations are shared by full path: the first create parses the file, later ones
// return the same object. The font cache retains them until purgeCachedData. A failure is
// logged once per file and remembered in getFailedFonts, so a test can insist that every
// font the game asks for loads. Main thread only.
class BMFontConfiguration : public Ref {
public:
    // The font of the descriptor, or nullptr (missing or damaged). Not autoreleased: the
    // cache holds it; retain it to keep it past purgeCachedData.
    static BMFontConfiguration* create(const std::string& fntPath);
    // Releases the cached fonts (those retained elsewhere live on).
    static void purgeCachedData();
    // Descriptors asked for that gave no font, as asked.
    static const std::set<std::string>& getFailedFonts();

    ~BMFontConfiguration() override;

    const std::string& getPath() const { return _path; }
    // The "info size" (0 when absent): the size the glyphs were drawn at.
    int getFontSize() const { return _fontSize; }
    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    const std::vector<Texture2D*>& getPages() const { return _pages; }
    Texture2D* getTexture() const { return _pages.empty() ? nullptr : _pages[0]; }

    // nullptr for a character the font lacks.
    const BMFontGlyph* getGlyph(char32_t c) const;
    size_t getGlyphCount() const { return _glyphs.size(); }
    // The kerning amount of the pair, 0 when the font gives none.
    float getKerning(char32_t first, char32_t second) const;

#ifdef GAME_TEST_BUILD
    // Test builds only: no cached fonts, no failures remembered.
    static void resetForTest() { _reset(); }
#endif

private:
    BMFontConfiguration() = default;
    bool _parse(const std::string& fullPath, std::string& fault);
    static void _reset();

    std::string _path;
    int _fontSize = 0;
    float _lineHeight = 0.0f;
    float _base = 0.0f;
    std::vector<Texture2D*> _pages;
    std::unordered_map<char32_t, BMFontGlyph> _glyphs;
    std::unordered_map<uint64_t, float> _kernings;
};

}  // namespace engine
