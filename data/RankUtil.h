#pragma once

namespace murex {

// Score to rank. Stateless; any thread.
class RankUtil {
public:
    // Lowest score of each rank, read together with RANK_LIST by position.
    static const int SCORE_LIST[6];
    static const int RANK_LIST[6];

    // 6 (S+) from 980000 down to 1 (D) from 0; a negative score gives 0.
    static int getRank(int score);
};

}  // namespace murex
