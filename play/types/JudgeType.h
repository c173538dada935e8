#pragma once

#include <cstdint>

namespace murex {

// The judgement of one note. The values are stored and compared by range throughout the
// game (a hit is Good..Perfect, a combo break Miss..BadChained), so they are binding.
// Scoped so that its None does not clash with the other result enums.
enum class JudgeType : int32_t {
    None = 0,
    Miss = 1,
    Bad = 2,
    // A linked hold note lost because its hold broke or its start was missed: shown and
    // counted as Bad, with a gauge loss of its own.
    BadChained = 3,
    Good = 4,
    Great = 5,
    Perfect = 6,
};

}  // namespace murex
