/*
 * Checks TextNormalizer with tables of input and expected output, with a scan over single 16-bit
 * characters, and with malformed UTF-8. The tables go through UTF-8 strings, the scan uses the
 * wide-string overload, and the last checks call the two byte conversions on their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "select/entries/TextNormalizer.h"

using murex::TextNormalizer;

namespace {

std::string norm(const std::string& utf8) { return TextNormalizer::convert(utf8); }

TEST(TextNormalizerTest, EveryClassOfTheMapAndTheRemovals) {
    // Each input character is looked up once, and its result is not mapped or removed again. So －
    // gives "-" although an ASCII "-" gives ー, and ＿ gives "_" although an ASCII "_" is removed.
    // Halfwidth voicing marks stay separate characters: ｶﾞ becomes か followed by ゛, not が.
    const struct {
        const char* what;
        const char* in;
        const char* out;
    } cases[] = {
        {"katakana to hiragana", "カタカナ", "かたかな"},
        {"small letters, ヴ ヵ ヶ", "ァィゥェォッャュョヮヴヵヶ", "ぁぃぅぇぉっゃゅょゎゔゕゖ"},
        {"katakana range ends", "ァヶ", "ぁゖ"},
        {"halfwidth letters and the removed space", "ｶﾀｶﾅ ﾃｽﾄ", "かたかなてすと"},
        {"halfwidth letters lose their voicing", "ｦｧｨｩｪｫｬｭｮｯｱﾝﾊﾜ", "をぁぃぅぇぉゃゅょっあんはわ"},
        {"halfwidth marks", "ｶﾞﾊﾟ", "か゛は゜"},
        {"halfwidth punctuation", "｡｢｣､･ｰ", "。「」、・ー"},
        {"fullwidth letters and digits", "ＡＢＣａｂｃ０９", "ABCabc09"},
        {"fullwidth signs that map", "＆（）＊＋／？［］｛｝", "&()*+/?[]{}"},
        {"fullwidth hyphen-minus is looked up once", "ＡＢＣ－１", "ABC-1"},
        {"the ASCII hyphen-minus becomes ー", "A-1", "Aー1"},
        {"fullwidth signs kept", "！＂＃＄％＇，．：；＜＝＞＠＼＾｀｜",
         "！＂＃＄％＇，．：；＜＝＞＠＼＾｀｜"},
        {"waves and dashes", "~～〜〰‐―−➖ー", "ーーーーーーーーー"},
        {"ASCII stays, no case folding", "abc ABC", "abcABC"},
        {"percent removed", "100%", "100"},
        {"apostrophe removed", "it's", "its"},
        {"quotation mark and low line removed", "\"a_b\"", "ab"},
        {"white space removed", "a\tb\nc\rd\ve\ff g", "abcdefg"},
        {"ideographic space removed", "あ　い", "あい"},
        {"fullwidth low line survives as _", "＿", "_"},
        {"kanji and hiragana unchanged", "白い坂道ひらがな", "白い坂道ひらがな"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(norm(c.in), c.out) << c.what;
}

TEST(TextNormalizerTest, TheMapHasItsPairsAndNothingElse) {
    int mapped = 0;
    // The end value 0x10000 needs a wchar_t wider than 16 bits, or the loop would never finish.
    for (wchar_t c = 1; c < 0x10000; ++c) {
        const std::wstring in(1, c);
        const std::wstring out = TextNormalizer::convert(in);
        // An empty result also differs from its input, so removals must be skipped before the
        // comparison or they would count as mapped.
        if (out.empty()) continue;  // a removed character
        if (out != in) ++mapped;
    }
    // 234 pairs, less ー onto itself.
    EXPECT_EQ(mapped, 233);
}

// Invalid UTF-8 becomes U+FFFD, one for each broken sequence, and never throws.
TEST(TextNormalizerTest, InvalidUtf8BecomesTheReplacementCharacter) {
    const std::string R = "\xEF\xBF\xBD";
    // A cut-off but valid beginning counts as one broken sequence: E3 81 before "z" gives one
    // replacement. When the second byte can't follow the first, each byte is replaced by itself,
    // so E0 80 AF gives three and F4 90 80 80 gives four.
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"a stray continuation byte", "a\x80z", "a" + R + "z"},
        {"two stray bytes", "\x80\xBF", R + R},
        {"a lead byte at the end", "ab\xE3", "ab" + R},
        {"a cut-off sequence before ASCII", "\xE3\x81z", R + "z"},
        {"an overlong slash", "\xC0\xAF", R + R},
        {"an overlong three-byte form", "\xE0\x80\xAF", R + R + R},
        {"an encoded surrogate", "\xED\xA0\x80", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"a byte that never occurs", "\xFF\xFE", R + R},
        {"valid four-byte text stays", "\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},
        {"mapping goes on after a bad byte", "\xFFｶ_", R + "か"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_NO_THROW(out = norm(c.in)) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
    }
    EXPECT_EQ(TextNormalizer::toBytes(std::wstring(1, static_cast<wchar_t>(0xD800))), R);
    EXPECT_EQ(TextNormalizer::toBytes(std::wstring(1, static_cast<wchar_t>(0x110000))), R);
    // The payload bits of the three bytes are 3, 01 and 02: 0x3000 + 0x40 + 0x02 = 0x3042.
    EXPECT_EQ(TextNormalizer::fromBytes("\xE3\x81\x82"), std::wstring(1, 0x3042));
}

}  // namespace
