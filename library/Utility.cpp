/*
 * Turns database text into numbers and pieces and back again, working on the argument alone and
 * keeping no state between calls. Bad input gives a defined result instead of an error: 0, a
 * limit, one whole piece or empty strings.
 */
#include "library/Utility.h"

#include <climits>
#include <sstream>

namespace vexelLib {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int Utility::toInt(std::string text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
    // Accumulate as a negative number so that INT_MIN fits.
    long long value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (!overflow) {
            value = value * 10 - (text[i] - '0');
            // Once the value passes INT_MIN the remaining digits are skipped without being added,
            // so a very long number cannot overflow the long long either.
            if (value < static_cast<long long>(INT_MIN)) overflow = true;
        }
    }
    if (negative) return overflow ? INT_MIN : static_cast<int>(value);
    // The positive range is one shorter: "2147483648" reaches exactly INT_MIN without setting
    // overflow, and this second test turns it into INT_MAX.
    if (overflow || value < -static_cast<long long>(INT_MAX)) return INT_MAX;
    return static_cast<int>(-value);
}

std::vector<std::string> Utility::split(std::string text, std::string delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t position = 0;
    for (;;) {
        size_t found = text.find(delimiter, position);
        if (found == std::string::npos) break;
        pieces.push_back(text.substr(position, found - position));
        position = found + delimiter.size();
    }
    // The rest after the last delimiter is added even when empty: "a,b," cut at "," gives "a", "b"
    // and "".
    pieces.push_back(text.substr(position));
    return pieces;
}

template <>
std::string Utility::toString<int>(int value) {
    return std::to_string(value);
}

template <>
std::string Utility::toString<float>(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void Utility::getHeadAndTailString(const std::string& text, std::string& head, std::string& tail) {
    head.clear();
    tail.clear();
    if (text.empty()) return;
    unsigned char lead = static_cast<unsigned char>(text[0]);
    // A lead byte of 0xE3 gives 3, so three bytes go to head; the bytes that follow are not
    // examined.
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() < length) {
        head = text;
        return;
    }
    head = text.substr(0, length);
    tail = text.substr(length);
}

}  // namespace vexelLib
