/*
 * Returns the rank of the first threshold, from the highest down, that the score reaches: 899999
 * gives 3.
 */
#include "data/RankUtil.h"

namespace murex {

const int RankUtil::SCORE_LIST[6] = {980000, 950000, 900000, 800000, 700000, 0};
const int RankUtil::RANK_LIST[6] = {6, 5, 4, 3, 2, 1};

int RankUtil::getRank(int score) {
    for (int i = 0; i < 6; ++i) {
        if (score >= SCORE_LIST[i]) return RANK_LIST[i];
    }
    return 0;
}

}  // namespace murex
