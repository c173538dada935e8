#pragma once

#include <string>
#include <vector>

namespace vexelLib {

// Text helpers between database cells and numbers. Stateless; any thread.
class Utility {
public:
    // The leading decimal integer after blanks, as stream extraction reads it: 0 when there
    // is none, the nearest limit when it is out of range; the rest of the text is ignored.
    static int toInt(std::string text);
    // Cuts at every occurrence of the delimiter: n occurrences give n + 1 pieces, empty
    // pieces kept. An empty delimiter gives the whole text as the one piece.
    static std::vector<std::string> split(std::string text, std::string delimiter);
    // Decimal, as stream insertion writes it (for float: six significant digits, no
    // trailing zeros, no forced point). Instantiated for int and float.
    template <typename T>
    static std::string toString(T value);
    // Splits off the first UTF-8 character, its length read from the lead byte alone. A
    // text shorter than that length goes whole into head.
    static void getHeadAndTailString(const std::string& text, std::string& head, std::string& tail);
};

template <>
std::string Utility::toString<int>(int value);
template <>
std::string Utility::toString<float>(float value);

}  // namespace vexelLib
