#pragma once

#include <string>

namespace murex {

// Turns the keyword the player typed into the form the keyword search looks for: removes
// characters that never belong to a keyword, then maps katakana (full and halfwidth) to
// hiragana, fullwidth ASCII letters, digits and most signs to ASCII, and dashes and waves to
// the prolonged sound mark "ー", each character looked up once. No case folding.
// Static functions; the tables are built once on first use and never change, so any thread
// may call them.
//
// Removed: "_", "%", "'", '"', tab, line feed, vertical tab, form feed, carriage return,
// space and the ideographic space U+3000. The fullwidth "＿" survives and becomes "_"; the
// search matches it as itself (the search pattern escapes its wildcards).
//
// Decision: text that is not valid UTF-8 never fails. As Unicode recommends, each maximal
// subpart of an ill-formed sequence becomes one U+FFFD REPLACEMENT CHARACTER, which then
// passes through unchanged: a stray continuation byte or a cut-off sequence gives one, and
// an overlong form, an encoded surrogate or a code point above U+10FFFF one per byte. A
// wide character that is no Unicode scalar value is written as U+FFFD.
class TextNormalizer {
public:
    static std::string convert(const std::string& utf8);
    static std::wstring convert(std::wstring text);

    // One wide character per code point (wchar_t holds 32 bits on every target).
    static std::wstring fromBytes(const std::string& utf8);
    static std::string toBytes(const std::wstring& text);

    static constexpr wchar_t REPLACEMENT_CHARACTER = 0xFFFD;
};

}  // namespace murex
