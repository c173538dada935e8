#pragma once

#include "data/types/NoteClearType.h"

namespace murex {

// One finished play, built by the play controller and read by the result screen, the
// analytics events and the course runner. A plain value; every field starts at zero.
struct ResultData {
    int musicId = 0;
    int noteId = 0;
    int clearType = static_cast<int>(NoteClearType::None);  // a NoteClearType value
    int rank = 0;                                           // a RankType value
    int score = 0;                                          // 0 to 1,000,000
    int maxCombo = 0;
    int perfectCount = 0;
    int greatCount = 0;
    int goodCount = 0;
    int missCount = 0;  // bad, chained bad and miss together
    int fastCount = 0;
    int slowCount = 0;
    float gauge = 0.0f;
    int point = 0;
    int firstClearBonusPoint = 0;
    int hardClearBonusPoint = 0;
    int fullComboBonusPoint = 0;
    bool isNewScore = false;
    bool isNewMaxCombo = false;
    bool isNewRank = false;
    float achievement = 0.0f;
};

}  // namespace murex
