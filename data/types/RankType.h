#pragma once

namespace murex {

// The rank shown for a score (RankUtil::getRank); 0 for no rank.
enum class RankType : int {
    None = 0,
    D = 1,
    C = 2,
    B = 3,
    A = 4,
    S = 5,
    SPlus = 6,
};

}  // namespace murex
