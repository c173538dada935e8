#pragma once

#include <cstdint>

namespace murex {

// The clear state of one play, and as the best so far the "state" column of the player's
// score record: the values are stored and compared, so they are binding. A chart counts as
// cleared from Clear on.
enum class NoteClearType : int32_t {
    None = 0,  // not played; also a course song without a full combo
    Failed = 1,
    Clear = 2,
    HardClear = 3,
    FullCombo = 4,
    AllPerfect = 5,
};

}  // namespace murex
