/*
 * Evaluates the unlock rules of charts and courses, and stores an unlock once all rules of a
 * target hold. init groups the rules by target id; the two check methods walk the groups and pass
 * each target to isUnlocked or isUnlockedCourse, which ask isSatisfied rule by rule. Results are
 * cached by rule id, so clearSatisfiedCache must run after scores change for the new scores to
 * count. Fresh unlocks gather in two lists until clearNewUnlockedList or init empties them.
 */
#include "data/UnlockManager.h"

#include "data/WriteThrough.h"
#include "data/records/CourseScoreData.h"
#include "data/records/MusicData.h"
#include "data/records/ScoreData.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterUnlock.h"
#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateScore.h"
#include "data/types/UnlockMusicRange.h"
#include "data/types/UnlockNoteRange.h"
#include "data/types/UnlockStatusType.h"

namespace murex {

namespace {

// A rule's parameter lists come from fixed columns; a record built from no row has none.
int entry(const std::vector<int>& list, size_t index) {
    return index < list.size() ? list[index] : 0;
}

// Thresholds are inclusive: a score of exactly 900000 passes a threshold of 900000. Status types
// not handled here, such as CourseAchievement, pass no chart.
bool passes(const ScoreData& score, int statusType, int threshold) {
    switch (static_cast<UnlockStatusType>(statusType)) {
        case UnlockStatusType::Score:
            return score.score >= threshold;
        case UnlockStatusType::Rank:
            return score.getRank() >= threshold;
        case UnlockStatusType::ClearType:
            return score.state >= threshold;
        case UnlockStatusType::MaxCombo:
            return score.max_combo >= threshold;
        default:
            return false;
    }
}

// Calls visit(chart id) for each chart of one song that a rule's note range selects, in
// chart order, until visit returns false.
template <class Visit>
void forSelectedCharts(const std::vector<int>& levels, const std::vector<int>& charts,
                       const UnlockData& rule, Visit visit) {
    const int low = entry(rule.note_param_list, 0);
    const int high = entry(rule.note_param_list, 1);
    switch (static_cast<UnlockNoteRange>(rule.note_range)) {
        case UnlockNoteRange::IndexRange:
            // A negative low would turn into a huge index in the cast below; it selects nothing,
            // as does a reversed range.
            if (low < 0 || low > high) break;
            // Both ends are included and the list's end cuts the range: 3 to 9 on a song with five
            // charts visits indexes 3 and 4.
            for (long long i = low; i <= high && i < static_cast<long long>(charts.size()); ++i) {
                if (!visit(charts[static_cast<size_t>(i)])) return;
            }
            break;
        case UnlockNoteRange::LevelRange:
            // Levels and charts pair up by position, and the shorter list ends the walk. For
            // levels 3, 6 and 9, a range of 5 to 9 selects the second and third chart.
            for (size_t i = 0; i < levels.size() && i < charts.size(); ++i) {
                const int level = levels[i];
                if (low <= level && level <= high && !visit(charts[i])) return;
            }
            break;
        default:
            break;
    }
}

}  // namespace

bool UnlockManager::init() {
    newUnlockedNoteIdList.clear();
    newUnlockedCourseIdList.clear();
    // Emptied before the refill, as a second init would otherwise append every rule again. The
    // cached rule results are left alone; clearSatisfiedCache drops those.
    unlockDataMap.clear();
    for (const UnlockData& rule : MasterUnlock::getInstance()->records()) {
        unlockDataMap[rule.note_id].push_back(rule);
    }
    return true;
}

void UnlockManager::clearSatisfiedCache() {
    satisfiedCache.clear();
    invisibleNoteIdSet.clear();
}

std::vector<UnlockData> UnlockManager::getUnlockData(int targetId) const {
    auto found = unlockDataMap.find(targetId);
    if (found == unlockDataMap.end()) return {};
    return found->second;
}

bool UnlockManager::_evaluateCourseCondition(const UnlockData& rule) {
    const CourseScoreData& course =
        PrivateCourseScore::getInstance()->find(entry(rule.music_param_list, 0));
    const int threshold = entry(rule.status_param_list, 0);
    switch (static_cast<UnlockStatusType>(rule.status_type)) {
        case UnlockStatusType::CourseAchievement:
            // The achievement counts only with a state above 1; at state 1 even a high achievement
            // does not satisfy the rule.
            return course.state > 1 && course.achievement >= threshold;
        case UnlockStatusType::ClearType:
            return course.state >= threshold;
        default:
            return false;
    }
}

int UnlockManager::_countPassingCharts(const UnlockData& rule) {
    const std::vector<RuleSong>& songs = _ruleSongs();
    // Counting stops once the rule holds: the result is the same, with fewer reads.
    PrivateScore* scores = PrivateScore::getInstance();
    const int threshold = entry(rule.status_param_list, 0);
    int passing = 0;
    bool enough = false;
    // Counts the song's selected charts; false once the rule holds.
    auto count = [&](const std::vector<int>& levels, const std::vector<int>& charts) {
        forSelectedCharts(levels, charts, rule, [&](int noteId) {
            // Tested before counting, so the result never exceeds a positive rule.count. With
            // count 3 the third pass makes passing 3, and the next selected chart stops the walk.
            // With count 0 the result stays 0, which isSatisfied accepts as 0 >= 0.
            if (passing >= rule.count) {
                enough = true;
                return false;
            }
            if (passes(scores->find(noteId), rule.status_type, threshold)) ++passing;
            return true;
        });
        // The inner return false ends only the current song; this result lets the loops over songs
        // stop too.
        return !enough;
    };
    switch (static_cast<UnlockMusicRange>(rule.music_range)) {
        case UnlockMusicRange::OneMusic: {
            const int musicId = entry(rule.music_param_list, 0);
            auto found = ruleSongIndex.find(musicId);
            // The index avoids a walk over all songs; an id that is not in it is looked up in the
            // master table instead.
            if (found != ruleSongIndex.end()) {
                count(songs[found->second].level_list, songs[found->second].note_id_list);
            } else {
                const MusicData& missing = MasterMusic::getInstance()->find(musicId);
                count(missing.level_list, missing.note_id_list);
            }
            break;
        }
        case UnlockMusicRange::AllMusics:
            for (const RuleSong& song : songs) {
                if (!count(song.level_list, song.note_id_list)) break;
            }
            break;
        case UnlockMusicRange::Artist:
            for (const RuleSong& song : songs) {
                if (song.artist == rule.music_param_text &&
                    !count(song.level_list, song.note_id_list))
                    break;
            }
            break;
        default:
            return 0;
    }
    return passing;
}

const std::vector<UnlockManager::RuleSong>& UnlockManager::_ruleSongs() {
    // A flag, not a test for an empty list, so an empty master table is read once as well. The
    // copy is kept, so later changes to the master table do not reach the rules.
    if (!ruleSongsTaken) {
        for (const MusicData& song : MasterMusic::getInstance()->records()) {
            // Taken before the push_back, the size is the position the song is about to get. If an
            // id occurs twice, the index keeps the first.
            ruleSongIndex.emplace(song.id, ruleSongs.size());
            ruleSongs.push_back(RuleSong{song.artist, song.level_list, song.note_id_list});
        }
        ruleSongsTaken = true;
    }
    return ruleSongs;
}

bool UnlockManager::isSatisfied(const UnlockData& rule) {
    // The key is the rule's id alone, so rules must have distinct ids or they would share one
    // result.
    auto cached = satisfiedCache.find(rule.id);
    if (cached != satisfiedCache.end()) return cached->second;
    bool result = false;
    switch (static_cast<UnlockMusicRange>(rule.music_range)) {
        case UnlockMusicRange::Course:
            result = _evaluateCourseCondition(rule);
            break;
        case UnlockMusicRange::OneMusic:
        case UnlockMusicRange::AllMusics:
        case UnlockMusicRange::Artist:
            result = _countPassingCharts(rule) >= rule.count;
            break;
        default:
            result = false;
            break;
    }
    satisfiedCache[rule.id] = result;
    return result;
}

bool UnlockManager::isSatisfiedCourseCondition(const UnlockData& rule) {
    // Skips the cached answer and overwrites it, so later isSatisfied calls for this rule see the
    // fresh result.
    const bool result = _evaluateCourseCondition(rule);
    satisfiedCache[rule.id] = result;
    return result;
}

bool UnlockManager::isUnlocked(int noteId) {
    PrivateScore* scores = PrivateScore::getInstance();
    // A stored unlock is final: the rules are not looked at again, even if they would no longer
    // hold.
    if (scores->find(noteId).unlocked) return true;
    auto found = unlockDataMap.find(noteId);
    // A chart without rules counts as unlocked, but nothing is stored or announced for it.
    if (found == unlockDataMap.end() || found->second.empty()) return true;
    // Ends circular requirements: if chart 10 requires 20 and 20 requires 10, the nested question
    // about 10 answers false instead of recursing forever.
    if (evaluatingNoteIds.count(noteId) != 0) return false;

    evaluatingNoteIds.insert(noteId);
    bool allHold = true;
    for (const UnlockData& rule : found->second) {
        if (isSatisfied(rule)) continue;
        // A chart whose rule fails is hidden while the chart it requires is locked. The nested
        // call may itself store an unlock for that required chart; it does not change
        // unlockDataMap, so the loop's iterators stay valid.
        if (rule.required_id >= 1 && !isUnlocked(rule.required_id)) {
            invisibleNoteIdSet.insert(noteId);
        }
        if (rule.invisible) invisibleNoteIdSet.insert(noteId);
        allHold = false;
        // Only the first failing rule decides whether the chart is hidden; the ones after it are
        // not evaluated.
        break;
    }
    // Must happen on both outcomes, or later calls would take this chart for one still being
    // evaluated and answer false.
    evaluatingNoteIds.erase(noteId);
    if (!allHold) return false;

    // Starts from the stored record so that its scores survive the write.
    ScoreData record = scores->get(noteId);
    record.note_id = noteId;
    record.unlocked = true;
    writeThrough(*scores, record);
    newUnlockedNoteIdList.push_back(noteId);
    return true;
}

// The course counterpart of isUnlocked, without required charts or hiding, so it needs no guard
// against recursion.
bool UnlockManager::isUnlockedCourse(int courseId) {
    PrivateCourseScore* courses = PrivateCourseScore::getInstance();
    CourseScoreData record = courses->get(courseId);
    if (record.unlocked) return true;
    auto found = unlockDataMap.find(courseId);
    if (found == unlockDataMap.end() || found->second.empty()) return true;
    for (const UnlockData& rule : found->second) {
        if (!isSatisfied(rule)) return false;
    }
    record.course_id = courseId;
    record.unlocked = true;
    writeThrough(*courses, record);
    newUnlockedCourseIdList.push_back(courseId);
    return true;
}

void UnlockManager::checkUnlockedNoteId() {
    for (const auto& target : unlockDataMap) {
        // The first rule's type stands for the whole group: 0 marks a chart, 1 a course. The
        // return value is dropped because the stored unlock and the list of new ids are what
        // matter.
        if (!target.second.empty() && target.second.front().type == 0) isUnlocked(target.first);
    }
}

void UnlockManager::checkUnlockedCourseId() {
    for (const auto& target : unlockDataMap) {
        if (!target.second.empty() && target.second.front().type == 1) {
            isUnlockedCourse(target.first);
        }
    }
}

bool UnlockManager::isSecret(int noteId) const {
    auto found = unlockDataMap.find(noteId);
    // True for any chart that has rules, including one already unlocked.
    return found != unlockDataMap.end() && !found->second.empty();
}

bool UnlockManager::isInvisibleNote(int noteId) const {
    // Only isUnlocked fills this set, so it must have run for the chart first. An id stays in it,
    // even after the chart unlocks, until clearSatisfiedCache.
    return invisibleNoteIdSet.count(noteId) != 0;
}

void UnlockManager::clearNewUnlockedList() {
    newUnlockedNoteIdList.clear();
    newUnlockedCourseIdList.clear();
}

}  // namespace murex
