/*
 * Sets the gauge rules for a single song and for one song of a course, then decides the clear mark
 * and reports the result. Each constructor runs its own init(), which lets the base class prepare
 * first and then fills in the starting gauge, the gain and loss per judgement and the achievement
 * level. _updateStatus applies those numbers during play, and _getClearType reads the gauge and
 * counts it leaves behind.
 */
#include "play/manager/MusicPlayManagerNormal.h"

#include "data/CourseUtils.h"
#include "library/Analytics.h"
#include "play/scene/MusicPlayForegroundLayer.h"

namespace murex {

namespace {
// The full-combo rule shared by both kinds of play.
NoteClearType fullComboRule(int perfect, int great, int good) {
    // Callers have already dealt with Bad and Miss. With no judgement at all, perfect is 0 and the
    // mark is FullCombo, not AllPerfect.
    if (great + good != 0 || perfect == 0) return NoteClearType::FullCombo;
    return NoteClearType::AllPerfect;
}
}  // namespace

MusicPlayManagerNormal::MusicPlayManagerNormal(NoteLayer* noteLayer,
                                               MusicPlayForegroundLayer* foregroundLayer,
                                               ResultLayer* resultLayer,
                                               std::function<void()> onShowResult)
    : MusicPlayManager(noteLayer, foregroundLayer, resultLayer, std::move(onShowResult)) {
    // During construction the virtual call reaches this class's init(), not that of a class
    // derived from it.
    init();
}

void MusicPlayManagerNormal::init() {
    MusicPlayManager::init();
    // Spreads the gains over the song's length: with 500 notes the rate is 2000, so on the normal
    // gauge a Perfect adds 2000 * 0.000003 = 0.006. The losses are not scaled by it.
    gaugeRate = noteCount > 0 ? 1000000.0f / static_cast<float>(noteCount) : 0.0f;
    if (isHard) {
        gauge = 1.0f;
        perfectGain = greatGain = 0.0000015f;
        goodGain = 0.0f;
        badChainedLoss = 0.02f;
        badLoss = 0.06f;
        missLoss = 0.1f;
    } else {
        gauge = 0.0f;
        perfectGain = greatGain = 0.000003f;
        goodGain = 0.000001f;
        badChainedLoss = 0.01f;
        badLoss = 0.02f;
        missLoss = 0.03f;
    }
    achievementLevel = 100;
}

NoteClearType MusicPlayManagerNormal::_getClearType() const {
    const bool broken = badCount + missCount != 0;
    if (isHard) {
        if (gauge <= 0.0f) return NoteClearType::Failed;
        if (broken) return NoteClearType::HardClear;
    } else {
        if (gauge < 0.7f) return NoteClearType::Failed;
        if (broken) return NoteClearType::Clear;
    }
    return fullComboRule(perfectCount, greatCount, goodCount);
}

void MusicPlayManagerNormal::_showResult(const ResultData& result) {
    vexelLib::Analytics::sendResult(result);
    if (onResult) onResult(result);
    if (onShowResult) onShowResult();
}

MusicPlayManagerCourse::MusicPlayManagerCourse(
    NoteLayer* noteLayer, MusicPlayForegroundLayer* foregroundLayer, ResultLayer* resultLayer,
    std::function<void()> onShowResult, std::function<void(std::function<void()>)> onCloseResult)
    : MusicPlayManager(noteLayer, foregroundLayer, resultLayer, std::move(onShowResult)),
      onCloseResult(std::move(onCloseResult)) {
    init();
}

void MusicPlayManagerCourse::init() {
    MusicPlayManager::init();
    gaugeRate = 1.0f;
    const CourseData course = CourseUtils::getCurrentCourse();
    const bool first = CourseUtils::getMusicIndexInCourse() == 0;
    if (first) vexelLib::Analytics::sendCoursePlay(course.id);
    isHard = false;
    // Later songs must skip this reset, or they would regain what earlier songs lost.
    if (first) _course_gauge = 1.0f;
    gauge = _course_gauge;
    if (foregroundLayer) foregroundLayer->setGaugeForce(gauge);
    const float level = static_cast<float>(course.gauge_level);
    perfectGain = greatGain = 0.0016f;
    goodGain = 0.0004f;
    // gauge_level is a percentage of the base losses: at 150 a chained Bad costs 0.015, a Bad 0.03
    // and a Miss 0.045.
    badChainedLoss = 0.01f * level / 100.0f;
    badLoss = 0.02f * level / 100.0f;
    missLoss = level * 0.03f / 100.0f;
    achievementLevel = course.achievement_level;
}

NoteClearType MusicPlayManagerCourse::_getClearType() const {
    // One Bad or Miss gives None even with gauge left, so a course song earns only the full-combo
    // marks.
    if (gauge <= 0.0f || badCount + missCount != 0) return NoteClearType::None;
    return fullComboRule(perfectCount, greatCount, goodCount);
}

void MusicPlayManagerCourse::_showResult(const ResultData& result) {
    if (onResult) onResult(result);
    if (onShowResult) onShowResult();
}

}  // namespace murex
