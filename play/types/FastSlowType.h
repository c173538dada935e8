#pragma once

#include <cstdint>

namespace murex {

// The side of a judgement: only Great, Good and Bad from a touch carry Fast or Slow.
enum class FastSlowType : int32_t {
    None = 0,
    Fast = 1,  // the touch came before the note's time
    Slow = 2,  // the touch came at or after the note's time
};

}  // namespace murex
