#pragma once

#include <cstdint>

#include "play/types/NoteClearType.h"

namespace murex {

// One finished play: a plain value, copied freely. Built only by the play controller when a
// play ends; every field is zero until it is filled.
struct ResultData {
    int32_t musicId = 0;
    int32_t noteId = 0;  // song id + difficulty index
    NoteClearType clearType = NoteClearType::None;
    int32_t rank = 0;   // 1 D .. 6 S+, from the score
    int32_t score = 0;  // 0 .. 1,000,000
    int32_t maxCombo = 0;
    int32_t perfectCount = 0;
    int32_t greatCount = 0;
    int32_t goodCount = 0;
    int32_t missCount = 0;  // Bad + BadChained + Miss as one figure
    int32_t fastCount = 0;
    int32_t slowCount = 0;
    float gauge = 0.0f;  // 0..1 at the end
    // Four separate coin amounts: the play's own and its three bonuses.
    int32_t point = 0;
    int32_t firstClearBonusPoint = 0;
    int32_t hardClearBonusPoint = 0;
    int32_t fullComboBonusPoint = 0;
    bool isNewScore = false;
    bool isNewMaxCombo = false;
    bool isNewRank = false;
    float achievement = 0.0f;  // course achievement: 0, or 10 .. 100
};

}  // namespace murex
