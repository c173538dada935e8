// Score, combo and gauge: every judgement of a play goes through _updateStatus.
#include <algorithm>
#include <cmath>

#include "data/CourseUtils.h"
#include "play/manager/MusicPlayManager.h"
#include "play/manager/MusicPlaySoundManager.h"
#include "play/scene/MusicPlayForegroundLayer.h"

namespace murex {

// Applies one judgement in a fixed order: counts, combo and gauge first, then score and best
// combo, then the display, and last the check for an empty gauge. The later steps read what the
// earlier ones have just written.
void MusicPlayManager::_updateStatus(float lanePosition, JudgeType judge, FastSlowType fastSlow,
                                     bool noSound) {
    switch (judge) {
        case JudgeType::Miss:
            combo = 0;
            ++missCount;
            gauge = std::max(gauge - missLoss, 0.0f);
            break;
        case JudgeType::Bad:
            combo = 0;
            ++badCount;
            gauge = std::max(gauge - badLoss, 0.0f);
            break;
        case JudgeType::BadChained:
            combo = 0;
            ++badCount;
            gauge = std::max(gauge - badChainedLoss, 0.0f);
            // From here on a chained Bad is an ordinary Bad, so the foreground layer is told Bad;
            // only the gauge loss differs.
            judge = JudgeType::Bad;
            break;
        case JudgeType::Good:
        case JudgeType::Great:
        case JudgeType::Perfect: {
            if (!noSound) soundManager->addSeCommand();
            float gain = goodGain;
            if (judge == JudgeType::Perfect) {
                ++perfectCount;
                gain = perfectGain;
            } else if (judge == JudgeType::Great) {
                ++greatCount;
                gain = greatGain;
            } else {
                ++goodCount;
            }
            ++combo;
            // Only gains are multiplied by gaugeRate; the cap at 1 means a surplus is lost and
            // cannot offset later misses.
            gauge = std::min(gauge + gaugeRate * gain, 1.0f);
            break;
        }
        default:
            break;
    }
    if (fastSlow == FastSlowType::Slow) ++slowCount;
    if (fastSlow == FastSlowType::Fast) ++fastCount;

    // A chart with no counted note scores 0 rather than dividing by zero.
    if (noteCount > 0) {
        const float weighted = static_cast<float>(perfectCount) +
                               0.6f * static_cast<float>(greatCount) +
                               0.3f * static_cast<float>(goodCount);
        // Recomputed from the counts each time, so rounding errors do not build up. With 10 notes,
        // 8 Perfect, 1 Great and 1 Good give 8.9 / 10, a score of 890000.
        score = std::round(weighted / static_cast<float>(noteCount) * 1000000.0f);
    } else {
        score = 0.0f;
    }
    maxCombo = std::max(maxCombo, combo);
    if (foregroundLayer) foregroundLayer->showJudge(lanePosition, judge, fastSlow, combo);
    // A normal single play starts at gauge 0, so it is left out here; otherwise an early Miss
    // would end it. The state test keeps GaugeOut from replacing any state but Playing.
    if ((isHard || CourseUtils::isCourseMode()) && gauge <= 0.0f && state == Playing) {
        state = GaugeOut;
    }
}

}  // namespace murex
