#pragma once

#include <algorithm>
#include <climits>

namespace murex {

// Arithmetic on counters and settings read from files a player may have edited: results
// stop at the 32-bit limits instead of wrapping. Any thread.
inline int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
inline int saturatingAdd(int a, int b) { return clampToInt(static_cast<long long>(a) + b); }
inline int saturatingMultiply(int a, int b) { return clampToInt(static_cast<long long>(a) * b); }

}  // namespace murex
