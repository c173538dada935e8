#include "select/entries/TextNormalizer.h"

#include <unordered_map>
#include <utility>

namespace murex {

static_assert(sizeof(wchar_t) == 4, "one wide character per code point");

namespace {

bool isRemoved(wchar_t c) {
    switch (c) {
        case L'_':
        case L'%':
        case L'\'':
        case L'"':
        case L'\t':
        case L'\n':
        case L'\v':
        case L'\f':
        case L'\r':
        case L' ':
        case 0x3000:
            return true;
        default:
            return false;
    }
}

std::unordered_map<wchar_t, wchar_t> buildMap() {
    std::unordered_map<wchar_t, wchar_t> map;
    // Katakana to the hiragana 0x60 below, small letters and ヴ ヵ ヶ included.
    for (wchar_t c = 0x30A1; c <= 0x30F6; ++c) map[c] = static_cast<wchar_t>(c - 0x60);
    // Halfwidth forms: punctuation, marks, and every letter to its plain hiragana.
    const wchar_t halfwidth[] = {
        0x3002, 0x300C, 0x300D, 0x3001, 0x30FB,  // ｡ ｢ ｣ ､ ･
        0x3092,                                  // ｦ
        0x3041, 0x3043, 0x3045, 0x3047, 0x3049,  // ｧ ｨ ｩ ｪ ｫ
        0x3083, 0x3085, 0x3087, 0x3063,          // ｬ ｭ ｮ ｯ
        0x30FC,                                  // ｰ
        0x3042, 0x3044, 0x3046, 0x3048, 0x304A,  // ｱ .. ｵ
        0x304B, 0x304D, 0x304F, 0x3051, 0x3053,  // ｶ .. ｺ
        0x3055, 0x3057, 0x3059, 0x305B, 0x305D,  // ｻ .. ｿ
        0x305F, 0x3061, 0x3064, 0x3066, 0x3068,  // ﾀ .. ﾄ
        0x306A, 0x306B, 0x306C, 0x306D, 0x306E,  // ﾅ .. ﾉ
        0x306F, 0x3072, 0x3075, 0x3078, 0x307B,  // ﾊ .. ﾎ
        0x307E, 0x307F, 0x3080, 0x3081, 0x3082,  // ﾏ .. ﾓ
        0x3084, 0x3086, 0x3088,                  // ﾔ ﾕ ﾖ
        0x3089, 0x308A, 0x308B, 0x308C, 0x308D,  // ﾗ .. ﾛ
        0x308F, 0x3093,                          // ﾜ ﾝ
        0x309B, 0x309C,                          // ﾞ ﾟ
    };
    static_assert(sizeof(halfwidth) / sizeof(halfwidth[0]) == 0xFF9F - 0xFF61 + 1,
                  "one entry per halfwidth form");
    for (wchar_t c = 0xFF61; c <= 0xFF9F; ++c) map[c] = halfwidth[c - 0xFF61];
    // Fullwidth ASCII, but for the signs that keep their fullwidth form.
    const std::wstring keptFullwidth = L"！＂＃＄％＇，．：；＜＝＞＠＼＾｀｜～";
    for (wchar_t c = 0xFF01; c <= 0xFF5E; ++c) {
        if (keptFullwidth.find(c) == std::wstring::npos) map[c] = static_cast<wchar_t>(c - 0xFEE0);
    }
    for (wchar_t c :
         {0x002D, 0x007E, 0x2010, 0x2015, 0x2212, 0x2796, 0x301C, 0x3030, 0xFF5E, 0x30FC}) {
        map[c] = 0x30FC;
    }
    return map;
}

const std::unordered_map<wchar_t, wchar_t>& characterMap() {
    static const std::unordered_map<wchar_t, wchar_t> map = buildMap();
    return map;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string TextNormalizer::convert(const std::string& utf8) {
    return toBytes(convert(fromBytes(utf8)));
}

std::wstring TextNormalizer::convert(std::wstring text) {
    const std::unordered_map<wchar_t, wchar_t>& map = characterMap();
    std::wstring result;
    result.reserve(text.size());
    for (wchar_t c : text) {
        if (isRemoved(c)) continue;
        auto found = map.find(c);
        result.push_back(found == map.end() ? c : found->second);
    }
    return result;
}

std::wstring TextNormalizer::fromBytes(const std::string& utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        // The length and the allowed range of the second byte, by the lead byte (the
        // ranges leave out overlong forms, surrogates and code points above U+10FFFF).
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        size_t taken = 1;
        bool complete = true;
        for (; taken < length; ++taken) {
            if (i + taken >= n) {
                complete = false;
                break;
            }
            const unsigned char byte = static_cast<unsigned char>(utf8[i + taken]);
            const bool allowed = taken == 1 ? (byte >= low && byte <= high) : isContinuation(byte);
            if (!allowed) {
                complete = false;
                break;
            }
            value = (value << 6) | (byte & 0x3F);
        }
        // A cut-off sequence is replaced whole, and reading goes on at the byte that broke it.
        out.push_back(complete ? static_cast<wchar_t>(value) : REPLACEMENT_CHARACTER);
        i += taken;
    }
    return out;
}

std::string TextNormalizer::toBytes(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wide : text) {
        char32_t c = static_cast<char32_t>(wide);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT_CHARACTER;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace murex
