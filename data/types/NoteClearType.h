#pragma once

namespace murex {

// The clear state of one play; the best one is the score row's "state". The values are
// stored and compared, so they never change. A chart counts as cleared from Clear on.
enum class NoteClearType : int {
    None = 0,
    Failed = 1,
    Clear = 2,
    HardClear = 3,
    FullCombo = 4,
    AllPerfect = 5,
};

}  // namespace murex
