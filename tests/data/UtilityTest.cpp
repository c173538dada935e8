/*
 * Pins the text helpers with tables of inputs and exact results, concentrating on blank, malformed
 * and out-of-range text. The tests share no state, and each calls static functions of Utility
 * directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "library/Utility.h"

using vexelLib::Utility;

namespace {

// Leading whitespace and one sign are accepted, then digits up to the first other character, so
// "0x10" gives 0 and "12.7" gives 12. Without digits the result is 0, and values beyond int stop
// at INT_MAX or INT_MIN.
TEST(UtilityTest, ToIntReadsTheLeadingNumberLikeStreamExtraction) {
    const struct {
        std::string text;
        int expected;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"0x10", 0},
        {"12ab", 12},
        {" -7", -7},
        {"+5", 5},
        {"42\t", 42},
        {"\n\t 8", 8},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"007", 7},
        {"12.7", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::toInt(c.text), c.expected) << "'" << c.text << "'";
}

// Matches are taken left to right without overlap: "aaa" cut by "aa" matches at 0 and leaves "a".
// A delimiter at the end still yields an empty last piece, and an empty delimiter returns the text
// whole.
TEST(UtilityTest, SplitKeepsEveryPiece) {
    using Pieces = std::vector<std::string>;
    const struct {
        std::string text, delimiter;
        Pieces expected;
    } cases[] = {
        {"abc", ",", {"abc"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a--b--", "--", {"a", "b", ""}},
        {"aaa", "aa", {"", "a"}},
        {"", ",", {""}},
        {"a,b", "", {"a,b"}},
        {",", ",", {"", ""}},
        {"title\tartist\tthird", "\t", {"title", "artist", "third"}},
        {"20010;20020;20030", ";", {"20010", "20020", "20030"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::split(c.text, c.delimiter), c.expected)
            << c.text << " / " << c.delimiter;
    }
}

TEST(UtilityTest, ToStringWritesPlainDecimal) {
    EXPECT_EQ(Utility::toString<int>(0), "0");
    EXPECT_EQ(Utility::toString<int>(12345), "12345");
    EXPECT_EQ(Utility::toString<int>(-20), "-20");
    // INT_MIN has no positive counterpart in int, so a conversion that negates first would
    // overflow here.
    EXPECT_EQ(Utility::toString<int>(INT_MIN), "-2147483648");
}

// Default stream formatting keeps six significant digits and drops trailing zeros, hence 123456789
// becomes 1.23457e+08.
TEST(UtilityTest, FloatsReadAsStreamInsertionWritesThem) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.0f, "1"},  {1.5f, "1.5"},   {-0.5f, "-0.5"},
                 {0.0f, "0"},  {-10.0f, "-10"}, {123456789.0f, "1.23457e+08"},
                 {0.1f, "0.1"}};
    for (const auto& c : cases) EXPECT_EQ(Utility::toString<float>(c.value), c.text) << c.text;
}

// The first byte decides the head's length, capped at the bytes present, so a cut character is
// returned as it is. A stray 0x80 takes two bytes. Head and tail joined always give the input
// back.
TEST(UtilityTest, HeadAndTailSplitOffTheFirstUtf8Character) {
    const struct {
        std::string text, head, tail;
    } cases[] = {
        {"Abc", "A", "bc"},
        {"\xE7\x99\xBD\xE3\x81\x84", "\xE7\x99\xBD", "\xE3\x81\x84"},  // three-byte lead
        {"\xC3\xA9", "\xC3\xA9", ""},                                  // a single two-byte one
        {"\xF0\x9F\x8E\xB5x", "\xF0\x9F\x8E\xB5", "x"},                // four bytes
        {"\x80zz", "\x80z", "z"},                                      // stray continuation byte
        {"\xE7\x99", "\xE7\x99", ""},                                  // cut character
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand to prove that both outputs are overwritten, even when the result is
        // empty.
        std::string head = "old", tail = "old";
        Utility::getHeadAndTailString(c.text, head, tail);
        EXPECT_EQ(head, c.head);
        EXPECT_EQ(tail, c.tail);
    }
}

}  // namespace
