/*
 * Works out the place in a course without a stage counter: the selected chart's id is looked up in
 * the selected course's chart list each time, so changing the selection moves the progress. Moving
 * on or starting again goes through _select(), which writes chart, song and level together. The
 * stage results are the one thing stored here, in a static list that setResult() appends to;
 * selecting another course does not empty it.
 */
#include "data/CourseUtils.h"

#include "data/GlobalVariables.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterNote.h"

namespace murex {

std::vector<CourseResult> CourseUtils::courseResults;

namespace {

// The stage index of the selected chart when it has an entry in both lists, else -1.
int currentStage(const CourseData& course) {
    const int index = CourseUtils::getMusicIndexInCourse();
    // The chart and song lists are separate and may differ in length, so the index must fit both
    // before a caller uses it on either.
    if (index < 0 || index == CourseUtils::NOT_IN_COURSE) return -1;
    const size_t i = static_cast<size_t>(index);
    if (i >= course.note_id_list.size() || i >= course.music_id_list.size()) return -1;
    return index;
}

}  // namespace

bool CourseUtils::isCourseMode() {
    return GlobalVariables::getInstance()->getSelectedCourseId() > 0;
}

CourseData CourseUtils::getCurrentCourse() {
    return MasterCourse::getInstance()->get(GlobalVariables::getInstance()->getSelectedCourseId());
}

int CourseUtils::getMusicIndexInCourse() {
    const CourseData course = getCurrentCourse();
    const int noteId = GlobalVariables::getInstance()->getSelectedNoteId();
    for (size_t i = 0; i < course.note_id_list.size(); ++i) {
        if (course.note_id_list[i] == noteId) return static_cast<int>(i);
    }
    return NOT_IN_COURSE;
}

MusicData CourseUtils::getCurrentMusic() {
    const CourseData course = getCurrentCourse();
    const int stage = currentStage(course);
    if (stage < 0) return MusicData();
    return MasterMusic::getInstance()->get(course.music_id_list[static_cast<size_t>(stage)]);
}

NoteData CourseUtils::getCurrentNote() {
    const CourseData course = getCurrentCourse();
    const int stage = currentStage(course);
    if (stage < 0) return NoteData();
    return MasterNote::getInstance()->get(course.note_id_list[static_cast<size_t>(stage)]);
}

std::vector<int> CourseUtils::getCourseMusicLevels() {
    std::vector<int> levels;
    for (int noteId : getCurrentCourse().note_id_list) {
        // The last digit of a chart id is its difficulty and the rest its song: 10022 gives song
        // 10020 and difficulty 2.
        const MusicData music = MasterMusic::getInstance()->get(noteId / 10 * 10);
        levels.push_back(music.getLevelOfDifficulty(noteId - music.id));
    }
    return levels;
}

bool CourseUtils::isLast() {
    const CourseData course = getCurrentCourse();
    const size_t count = course.note_id_list.size();
    if (count == 0) return false;
    const int index = getMusicIndexInCourse();
    if (index == NOT_IN_COURSE) return true;
    // Empty stages after this one are not played.
    for (size_t i = static_cast<size_t>(index) + 1; i < count; ++i) {
        // With charts {10000, 10011, 0, 0}, index 1 is already the last stage.
        if (course.note_id_list[i] > 0) return false;
    }
    return true;
}

void CourseUtils::_select(const CourseData& course, size_t index) {
    // Past the end nothing is written, so nextMusic() on the final stage keeps the current
    // selection.
    if (index >= course.note_id_list.size() || index >= course.music_id_list.size()) return;
    GlobalVariables* selection = GlobalVariables::getInstance();
    const int noteId = course.note_id_list[index];
    selection->setSelectedNoteId(noteId);
    selection->setSelectedMusicId(course.music_id_list[index]);
    selection->setSelectedLevelIndex(noteId % 10);
}

void CourseUtils::nextMusic() {
    const CourseData course = getCurrentCourse();
    const int stage = currentStage(course);
    if (stage < 0) return;
    _select(course, static_cast<size_t>(stage) + 1);
}

void CourseUtils::retry() {
    courseResults.clear();
    _select(getCurrentCourse(), 0);
}

// Only the chart id changes; the selected course, song and level stay as they were.
void CourseUtils::forceEnd() { GlobalVariables::getInstance()->setSelectedNoteId(0); }

void CourseUtils::clear() { courseResults.clear(); }

void CourseUtils::setResult(int achievement, int perfectCount, int greatCount, int goodCount,
                            int missCount, int /*maxCombo*/) {
    courseResults.push_back({achievement, perfectCount, greatCount, goodCount, missCount});
}

std::vector<CourseResult> CourseUtils::getResults() { return courseResults; }

int CourseUtils::getTotalAchievement() {
    long long sum = 0;
    for (const CourseResult& result : courseResults) sum += result.achievement;
    // Stages not played count as 0: results of 90, 80 and 71 sum to 241, and 241 / 4 gives 60.
    return static_cast<int>(sum / STAGE_COUNT);
}

}  // namespace murex
