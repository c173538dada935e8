#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The font a screen capture draws TrueType and system-font letters with: one font file,
// rasterised by FreeType at the size each letter is drawn, anti-aliased. Main thread only.
// Decisions:
// - There is no font until one is set (setFontFile), so what a capture draws never depends
//   on the machine: without one, or when the file cannot be opened as a font, letters are
//   drawn with the built-in 5 x 7 TinyFont (a hollow box for a character outside ASCII).
//   The desktop host and the demo generator set the system's Japanese font (SYSTEM_FONT).
// - Every TrueType and system-font label is drawn with this one font, whatever font file
//   it names (the labels measure text with their own fixed metric, see Label).
// - A character the font lacks falls back to the TinyFont (or its box), as without a font.
class GlyphRasterizer {
public:
    // A glyph's coverage, rows top to bottom, and where it stands from the pen on the
    // baseline (left: pixels right of the pen; top: pixels above the baseline).
    struct Glyph {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        int advance = 0;  // pixels
        std::vector<uint8_t> coverage;
    };
    // The face's line at one pixel size: ascender above and descender below the baseline
    // (both positive), in pixels.
    struct Line {
        int ascender = 0;
        int descender = 0;
    };

    static constexpr int MAX_PIXEL_SIZE = 512;
    // Debian's fonts-ipafont-gothic (tools/setup.sh installs it): Japanese and Latin glyphs.
    static constexpr const char* SYSTEM_FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

    // False (and no font) when the file is missing or is not a font FreeType opens. An empty
    // path removes the font.
    static bool setFontFile(const std::string& path);
    static const std::string& fontFile();
    static bool hasFont();

    // The glyph of c at a pixel size (the em, clamped to 1..MAX_PIXEL_SIZE), or nullptr
    // without a font or when the font lacks c. The pointer stays valid until the font
    // changes or the cache is trimmed by a later call.
    static const Glyph* glyph(char32_t c, int pixelSize);
    static Line line(int pixelSize);
};

}  // namespace engine
