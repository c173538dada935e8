/*
 * Loads bitmap fonts from text descriptors of key=value lines, together with their page images,
 * and keeps each loaded font by full path. create resolves the name and answers from the cache, or
 * has _parse read a new font; _parse cuts the file into lines, splitLine breaks each into pairs,
 * and intValue turns values into bounded numbers. Pages are loaded after the last line is read,
 * and each glyph is then checked against its page's real pixels. A font enters the cache only when
 * all of this succeeds; getGlyph and getKerning then just look up the tables.
 */
#include "platform/engine/text/BMFontConfiguration.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"

namespace engine {

namespace {

// Each entry in fonts carries the reference its font was created with, which purgeCachedData
// releases. The failed set holds names as asked for, since a name that does not resolve has no
// full path.
struct FontCache {
    std::map<std::string, BMFontConfiguration*> fonts;  // by full path
    std::set<std::string> failed;
};

FontCache& fontCache() {
    static FontCache* cache = new FontCache();
    return *cache;
}

// One line: its kind and its key=value pairs (values may be quoted and hold spaces), as
// views into the file's text. Reused from line to line, so a descriptor of a thousand
// characters costs no allocation per line.
struct Line {
    std::string_view kind;
    std::vector<std::pair<std::string_view, std::string_view>> values;

    // The last value of the key (a later pair of the same key wins), or null.
    const std::string_view* find(std::string_view key) const {
        for (size_t i = values.size(); i-- > 0;)
            if (values[i].first == key) return &values[i].second;
        return nullptr;
    }
};

// The carriage return counts as a space, so files with Windows line ends split the same way as
// those with bare newlines.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits in one pass: "char id=65 x=10" gives the kind char and the pairs id, 65 and x, 10. A
// blank line succeeds with an empty kind. A word without an equals sign, an empty key, a space
// before the equals sign or an unclosed quote fails the line.
bool splitLine(std::string_view text, Line& line) {
    line.kind = {};
    line.values.clear();
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpaces = [&] {
        while (i < n && isSpace(text[i])) ++i;
    };
    skipSpaces();
    size_t from = i;
    while (i < n && !isSpace(text[i])) ++i;
    line.kind = text.substr(from, i - from);
    for (skipSpaces(); i < n; skipSpaces()) {
        from = i;
        while (i < n && text[i] != '=' && !isSpace(text[i])) ++i;
        const std::string_view key = text.substr(from, i - from);
        if (i >= n || text[i] != '=' || key.empty()) return false;
        ++i;
        std::string_view value;
        if (i < n && text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            from = i;
            while (i < n && !isSpace(text[i])) ++i;
            value = text.substr(from, i - from);
        }
        line.values.emplace_back(key, value);
    }
    return true;
}

// An integer value of the line, read as strtol reads base 10 (leading white space, a
// sign, digits, and nothing after them but the end or a NUL); absent keys give the
// fallback, malformed or out-of-range ones fail.
bool intValue(const Line& line, const char* key, long& out, long fallback, bool required = false) {
    const std::string_view* found = line.find(key);
    if (found == nullptr) {
        out = fallback;
        return !required;
    }
    const std::string_view s = *found;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t digits = i;
    long long v = 0;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Stopping here keeps a long run of digits from overflowing v. The bound is looser than
        // the final one: 5000000 passes here, where the limit is 5456444, and is refused by the
        // range check below.
        if (v > 0x10FFFF * 4LL + 1000000) return false;  // out of range whatever follows
    }
    if (i == digits || (i < n && s[i] != '\0')) return false;
    if (negative) v = -v;
    // The accepted range is -1000000 to 4456444, so the sum of two values, as in the page bounds
    // check, cannot overflow a long.
    if (v < -1000000 || v > 0x10FFFF * 4L) return false;
    out = static_cast<long>(v);
    return true;
}

// Accepts names that lead down from the descriptor's folder, such as pages/a.png; a leading slash,
// a backslash, an empty part or a ".." part is refused.
bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "..") return false;
    // getline yields no empty last part for a name ending in a slash, so that case needs its own
    // test.
    return name.back() != '/';
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntPath) {
    FontCache& cache = fontCache();
    std::string fullPath = TextureCache::fullPathForFilename(fntPath);
    if (!fullPath.empty()) {
        auto it = cache.fonts.find(fullPath);
        if (it != cache.fonts.end()) return it->second;
    }
    std::string fault = "file not found";
    if (!fullPath.empty()) {
        BMFontConfiguration* font = new BMFontConfiguration();
        if (font->_parse(fullPath, fault)) {
            cache.fonts.emplace(fullPath, font);
            return font;
        }
        // Gives up the half-read font; its destructor releases the pages _parse had already
        // retained.
        font->release();
    }
    // A name is logged on its first failure only; later calls try the file again, and a later
    // success does not clear the entry.
    if (cache.failed.insert(fntPath).second)
        std::fprintf(stderr, "[engine] BMFontConfiguration: font \"%s\" not loaded: %s\n",
                     fntPath.c_str(), fault.c_str());
    return nullptr;
}

void BMFontConfiguration::purgeCachedData() {
    auto fonts = std::move(fontCache().fonts);
    fontCache().fonts.clear();
    for (auto& entry : fonts) entry.second->release();
}

const std::set<std::string>& BMFontConfiguration::getFailedFonts() { return fontCache().failed; }

void BMFontConfiguration::_reset() {
    purgeCachedData();
    fontCache().failed.clear();
}

BMFontConfiguration::~BMFontConfiguration() {
    for (Texture2D* page : _pages) page->release();
}

const BMFontGlyph* BMFontConfiguration::getGlyph(char32_t c) const {
    auto it = _glyphs.find(c);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    if (_kernings.empty()) return 0.0f;
    // The pair is packed with the first character in the high half, so order matters: 65 then 86
    // and 86 then 65 are separate entries. _parse builds the same key.
    auto it = _kernings.find((static_cast<uint64_t>(first) << 32) | second);
    return it == _kernings.end() ? 0.0f : it->second;
}

// Fills the members as it reads, so after a false result the object is incomplete and fault says
// why; create then discards it. Lines of an unknown kind are ignored, though they must still
// split.
bool BMFontConfiguration::_parse(const std::string& fullPath, std::string& fault) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        fault = "unreadable";
        return false;
    }
    // The whole file at once; lines are views into it.
    const std::string contents{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    _path = fullPath;
    std::string folder;
    size_t slash = fullPath.rfind('/');
    if (slash != std::string::npos) folder = fullPath.substr(0, slash + 1);

    bool haveCommon = false;
    long pageCount = 0, scaleW = 0, scaleH = 0;
    std::map<long, std::string> pageFiles;
    Line line;
    int number = 0;
    _glyphs.reserve(static_cast<size_t>(std::count(contents.begin(), contents.end(), '\n')) + 1);
    for (size_t at = 0; at < contents.size();) {
        size_t lineEnd = contents.find('\n', at);
        if (lineEnd == std::string::npos) lineEnd = contents.size();
        const std::string_view text(contents.data() + at, lineEnd - at);
        at = lineEnd + 1;
        ++number;
        if (!splitLine(text, line)) {
            fault = "malformed line " + std::to_string(number);
            return false;
        }
        auto where = [number] { return " on line " + std::to_string(number); };
        if (line.kind == "info") {
            long size = 0;
            if (!intValue(line, "size", size, 0)) {
                fault = "malformed size" + where();
                return false;
            }
            // The sign is dropped: size=-32 is stored as 32.
            _fontSize = static_cast<int>(size < 0 ? -size : size);
        } else if (line.kind == "common") {
            // Up to 64 pages, which matches the ids 0 to 63 accepted on page lines. lineHeight
            // must be present and positive; an absent pages gives 1, and absent scales give 0,
            // which turns off the bounds check on char lines.
            long lineHeight = 0, base = 0;
            if (!intValue(line, "lineHeight", lineHeight, 0, true) || lineHeight <= 0 ||
                !intValue(line, "base", base, 0) || base < 0 ||
                !intValue(line, "scaleW", scaleW, 0) || !intValue(line, "scaleH", scaleH, 0) ||
                !intValue(line, "pages", pageCount, 1) || pageCount < 1 || pageCount > 64) {
                fault = "malformed common line" + where();
                return false;
            }
            haveCommon = true;
            _lineHeight = static_cast<float>(lineHeight);
            _base = static_cast<float>(base);
        } else if (line.kind == "page") {
            long id = 0;
            const std::string_view* file = line.find("file");
            if (!intValue(line, "id", id, 0, true) || id < 0 || id > 63 || file == nullptr ||
                !isSafeRelativeName(std::string(*file))) {
                fault = "malformed page line" + where();
                return false;
            }
            // A repeated id replaces the earlier file; ids at or past the page count are stored
            // but never loaded.
            pageFiles[id] = std::string(*file);
        } else if (line.kind == "char") {
            long id, x, y, w, h, xo, yo, xa, page;
            if (!intValue(line, "id", id, 0, true) || id < 0 || id > 0x10FFFF ||
                !intValue(line, "x", x, 0) || !intValue(line, "y", y, 0) ||
                !intValue(line, "width", w, 0) || !intValue(line, "height", h, 0) ||
                !intValue(line, "xoffset", xo, 0) || !intValue(line, "yoffset", yo, 0) ||
                !intValue(line, "xadvance", xa, 0) || !intValue(line, "page", page, 0) || x < 0 ||
                y < 0 || w < 0 || h < 0 || page < 0) {
                fault = "malformed char line" + where();
                return false;
            }
            // An edge may touch the page's end: with scaleW 256, x 250 and width 6 pass, while
            // width 7 fails. Characters listed before the common line skip this test, as the
            // scales are still 0, and are left to the pixel check at the end.
            if ((scaleW > 0 && x + w > scaleW) || (scaleH > 0 && y + h > scaleH)) {
                fault = "character outside its page" + where();
                return false;
            }
            BMFontGlyph glyph;
            glyph.id = static_cast<char32_t>(id);
            glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                              static_cast<float>(h));
            glyph.xOffset = static_cast<float>(xo);
            glyph.yOffset = static_cast<float>(yo);
            glyph.xAdvance = static_cast<float>(xa);
            glyph.page = static_cast<int>(page);
            _glyphs[glyph.id] = glyph;
        } else if (line.kind == "kerning") {
            long first, second, amount;
            if (!intValue(line, "first", first, 0, true) ||
                !intValue(line, "second", second, 0, true) ||
                !intValue(line, "amount", amount, 0, true) || first < 0 || first > 0x10FFFF ||
                second < 0 || second > 0x10FFFF) {
                fault = "malformed kerning line" + where();
                return false;
            }
            _kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second)] =
                static_cast<float>(amount);
        }
    }
    if (!haveCommon) {
        fault = "no common line";
        return false;
    }
    if (_glyphs.empty()) {
        fault = "no characters";
        return false;
    }
    // Loads in id order, so a page's index in _pages equals its id, which the glyph check below
    // relies on. A gap in the ids fails the font.
    for (long id = 0; id < pageCount; ++id) {
        auto file = pageFiles.find(id);
        if (file == pageFiles.end()) {
            fault = "page " + std::to_string(id) + " not named";
            return false;
        }
        // Only a file of the folder's own: a link could read anything, a FIFO would block.
        if (!FileUtils::isOwnFile(folder + file->second)) {
            fault = "page \"" + file->second + "\" is missing, a link or not a regular file";
            return false;
        }
        Texture2D* page = TextureCache::getInstance()->addImage(folder + file->second);
        if (!page) {
            fault = "page \"" + file->second + "\" is missing or not a PNG";
            return false;
        }
        // This reference keeps the page alive when the texture cache drops it; the destructor
        // gives it back.
        page->retain();
        _pages.push_back(page);
    }
    for (const auto& entry : _glyphs) {
        const BMFontGlyph& glyph = entry.second;
        // Must come before the indexing below. It waits until now because a char line may precede
        // the common line that gives the page count.
        if (glyph.page >= pageCount) {
            fault = "a character on a page the font lacks";
            return false;
        }
        // The declared page size may lie (or be absent): the page's own pixels decide.
        const Texture2D* page = _pages[static_cast<size_t>(glyph.page)];
        if (glyph.rect.origin.x + glyph.rect.size.width > page->getPixelsWide() ||
            glyph.rect.origin.y + glyph.rect.size.height > page->getPixelsHigh()) {
            fault = "character " + std::to_string(static_cast<unsigned long>(glyph.id)) +
                    " lies outside its page";
            return false;
        }
    }
    return true;
}

}  // namespace engine
