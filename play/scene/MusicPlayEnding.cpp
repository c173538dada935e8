/*
 * Carries a finished play from its raw numbers to the next scene. onResult fills in coins and
 * new-record flags, stores the score and hands the result to the result layer, whose callback ends
 * the result or, when a course is over, leads to the course summary. onLeave later decides whether
 * the course goes on and replaces the scene. Old records must be read before they are overwritten,
 * since both the bonuses and the new-record flags compare against them.
 */
#include "play/scene/MusicPlayEnding.h"

#include <algorithm>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UserData.h"
#include "data/WriteThrough.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateScore.h"
#include "library/SystemUtility.h"
#include "library/TouchUtil.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "play/manager/MusicPlayManager.h"
#include "play/result/ResultLayer.h"
#include "play/scene/MusicPlayScene.h"
#include "select/scene/MusicSelectScene.h"
#include "shell/DownloadManager.h"
#include "shell/DownloadScene.h"

namespace murex {

namespace {

bool isCleared(NoteClearType type) { return type >= NoteClearType::Clear; }

// A null scene is only logged and the current one stays. If the fade cannot be made, the next
// scene is shown without it.
void replaceWithFade(engine::Scene* next) {
    if (!next) {
        vexelLib::SystemUtility::log("MusicPlayEnding: no scene to go to");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* fade =
            engine::TransitionFade::create(MusicPlayEnding::FADE_DURATION, next)) {
        director->replaceScene(fade);
    } else {
        director->replaceScene(next);
    }
}

}  // namespace

MusicPlayEnding::MusicPlayEnding(MusicPlayManager* manager, ResultLayer* resultLayer,
                                 SceneHooks hooks)
    : manager(manager), resultLayer(resultLayer), hooks(std::move(hooks)) {}

// Must run before saveScore: the first-clear bonus and the three isNew flags compare with the
// stored record. At level 10 and rank 5 a clear gives 120 + 50 + 200 = 370 coins, plus 380 if the
// chart was never cleared before.
void MusicPlayEnding::completeResult(ResultData& r, bool hard, const MusicData& music,
                                     int levelIndex) {
    const ScoreData old = PrivateScore::getInstance()->get(r.noteId);
    const int level = music.getLevelOfDifficulty(levelIndex);
    r.firstClearBonusPoint = 0;
    r.hardClearBonusPoint = 0;
    r.fullComboBonusPoint = 0;
    if (old.state <= static_cast<int>(NoteClearType::Failed) && isCleared(r.clearType))
        r.firstClearBonusPoint = level * 20 + 180;
    // The two bonuses exclude each other: a full combo or better gets level * 40 and no hard-clear
    // bonus.
    if (r.clearType == NoteClearType::HardClear) {
        r.hardClearBonusPoint = level * 10;
    } else if (r.clearType >= NoteClearType::FullCombo) {
        r.fullComboBonusPoint = level * 40;
    }
    r.point = level * 12 + r.rank * 10 + 200;
    // A failed play keeps 80% of its coins, or 10% in hard play: 370 becomes 296 or 37. The
    // fraction is cut off before the pickup doubling, so 222 gives 177 and then 354.
    if (r.clearType == NoteClearType::Failed)
        r.point = static_cast<int>(static_cast<float>(r.point) * (hard ? 0.1f : 0.8f));
    if (music.pickup) {
        r.point *= 2;
        r.firstClearBonusPoint *= 2;
        r.hardClearBonusPoint *= 2;
        r.fullComboBonusPoint *= 2;
    }
    r.isNewScore = r.score > old.score;
    r.isNewMaxCombo = old.max_combo < r.maxCombo;
    r.isNewRank = old.getRank() < r.rank;
}

// Merges field by field, so the stored best score and best combo may come from different plays and
// a worse play never lowers anything.
void MusicPlayEnding::saveScore(const ResultData& r) {
    PrivateScore* table = PrivateScore::getInstance();
    const ScoreData old = table->get(r.noteId);
    const bool recorded = old.state > 0 || old.miss_count > 0;
    ScoreData record = old;
    record.note_id = r.noteId;
    record.score = std::max(old.score, r.score);
    record.max_combo = std::max(old.max_combo, r.maxCombo);
    // A record without a play holds a miss count of 0, which would win the minimum; NO_MISS_COUNT
    // takes its place. A 0 with a state above 0 is a real result and stays.
    record.miss_count = std::min(recorded ? old.miss_count : NO_MISS_COUNT, r.missCount);
    record.state = std::max(old.state, static_cast<int>(r.clearType));
    writeThrough(*table, record);
}

void MusicPlayEnding::onResult(const ResultData& played) {
    ResultData r = played;
    const bool course = CourseUtils::isCourseMode();
    // Hard play is ignored in a course, so a failed course song takes the 0.8 factor.
    completeResult(r, !course && manager->isHardPlay(), MasterMusic::getInstance()->get(r.musicId),
                   GlobalVariables::getInstance()->getSelectedLevelIndex());
    saveScore(r);
    if (course) {
        _showCourseMusicResult(r);
    } else {
        _showMusicResult(r);
    }
}

// Counts cleared records, not plays, and runs after saveScore. The more charts are cleared, the
// lower the demand on this play: rank 6 from 30, rank 5 from 50, any clear from 100; a full combo
// is enough from 20. The flag is only ever raised here.
void MusicPlayEnding::_askForReview(const ResultData& r) const {
    if (PrivateKVS::getInstance()->getShowQuestionnaire()) return;
    int cleared = 0;
    for (const ScoreData& record : PrivateScore::getInstance()->getAll())
        cleared += record.state >= static_cast<int>(NoteClearType::Clear);
    const bool clear = isCleared(r.clearType);
    if ((cleared >= 30 && clear && r.rank == 6) || (cleared >= 50 && clear && r.rank >= 5) ||
        (cleared >= 100 && clear) || (cleared >= 20 && r.clearType >= NoteClearType::FullCombo))
        MusicSelectScene::isShowQuestionnaire = true;
}

void MusicPlayEnding::_showMusicResult(const ResultData& r) {
    // The check comes first because its outcome decides the next step: special points advance only
    // while no unknown song is opened.
    if (isCleared(r.clearType)) UnknownUtils::check(r.noteId);
    if (UnknownUtils::getOpenedUnknownMusicId() == 0)
        SpecialUtils::progressPoint(isCleared(r.clearType));
    _askForReview(r);
    MusicPlayManager* playing = manager;
    // The coins were stored as pending when the result showed them.
    resultLayer->setMusicResult(r, [playing](int) { playing->endResult(); });
}

void MusicPlayEnding::_showCourseMusicResult(const ResultData& r) {
    CourseUtils::setResult(static_cast<int>(r.achievement), r.perfectCount, r.greatCount,
                           r.goodCount, r.missCount, r.maxCombo);
    // The song's coins are not paid: only the course summary pays.
    resultLayer->setCourseMusicResult(r, [this, r](int) {
        // The summary follows the last song or an emptied gauge; otherwise the result just ends.
        // The callback uses this object, which must still exist when the layer calls it, while r
        // is captured as a copy.
        if (CourseUtils::isLast() || r.gauge <= 0.0f) {
            _saveCourseAndShowResult();
        } else {
            manager->endResult();
        }
    });
}

void MusicPlayEnding::_saveCourseAndShowResult() {
    const CourseData course = CourseUtils::getCurrentCourse();
    const float gauge = manager->getGauge();
    const int state = gauge > 0.0f ? 2 : 1;
    const int total = CourseUtils::getTotalAchievement();

    PrivateCourseScore* table = PrivateCourseScore::getInstance();
    const CourseScoreData old = table->get(course.id);
    // The first course clear pays the full course.point. A repeat or a failure pays the total
    // achievement as a percentage of it: 500 points at a total of 80 give 400.
    const int coins = old.state < 2 && gauge > 0.0f
                          ? course.point
                          : static_cast<int>(static_cast<float>(course.point * total) * 0.01f);
    const bool isNewBest = old.achievement < total;
    CourseScoreData record = old;
    record.course_id = course.id;
    record.achievement = std::max(old.achievement, total);
    record.state = std::max(old.state, state);
    writeThrough(*table, record);

    MusicPlayManager* playing = manager;
    ResultLayer* layer = resultLayer;
    std::function<void()> show = hooks.showResult;
    // Holds copies of the pointers, the hook and the numbers instead of this object, because
    // closeResult decides when it runs. The layer is filled before showResult is called.
    auto summary = [playing, layer, show, state, coins, isNewBest] {
        layer->setCourseResult(state == 2, coins, isNewBest,
                               [playing](int) { playing->endResult(); });
        if (show) show();
    };
    if (hooks.closeResult) {
        hooks.closeResult(summary);
    } else {
        summary();
    }
}

// For a continuing course the current song must already be the next one, so onLeave calls
// nextMusic first. A song whose files are still needed goes through the download scene.
engine::Scene* MusicPlayEnding::createNextScene(bool courseGoesOn) {
    if (!courseGoesOn) return MusicSelectScene::createScene();
    const FileInfo file = MusicUtils::getMusicFileInfo(CourseUtils::getCurrentMusic().id,
                                                       CourseUtils::getCurrentNote().id);
    if (DownloadManager::getInstance()->isNeedDownloadMusic(file))
        return DownloadScene::createScene();
    return MusicPlayScene::createScene();
}

void MusicPlayEnding::onLeave() {
    // Before the next scene is made: it registers listeners of its own.
    vexelLib::TouchUtil::removeAllEventListener();
    UserData* user = UserData::getInstance();
    user->incrementAdCount();
    if (user->getAdCount() >= AD_COUNT_TO_SHOW) MusicSelectScene::isShowAd = true;

    const bool course = CourseUtils::isCourseMode();
    const float gauge = manager->getGauge();
    // An emptied course gauge ends the course, whether or not a result was shown.
    if (course && gauge <= 0.0f) CourseUtils::forceEnd();
    // Evaluated after forceEnd and before nextMusic, so isLast refers to the song just played. A
    // retired course returns to song selection.
    const bool goesOn = course && !CourseUtils::isLast() && !retired;
    if (goesOn) {
        // The gauge is kept in a static member so that it outlasts this play and carries over to
        // the next song.
        MusicPlayManager::_course_gauge = gauge;
        CourseUtils::nextMusic();
    }
    replaceWithFade(createNextScene(goesOn));
}

}  // namespace murex
