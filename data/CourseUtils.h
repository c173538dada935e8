#pragma once

#include <vector>

#include "data/CourseResult.h"
#include "data/records/CourseData.h"
#include "data/records/MusicData.h"
#include "data/records/NoteData.h"

namespace murex {

// Course progress over the current selection (GlobalVariables) and the master course
// table: which stage of the selected course is being played, moving from stage to stage,
// and the stage results so far (kept for the run, emptied by clear() and retry()).
// Static functions; main thread only.
//
// Decisions: when the selected chart is not in the course (after forceEnd(), or a course
// without charts), getCurrentMusic() and getCurrentNote() give the empty record and
// nextMusic() leaves the selection as it is, while retry() still selects the first stage
// (only a course without charts leaves the selection); none reads outside the course's
// lists.
class CourseUtils {
public:
    // The index of a chart that is in no course.
    static constexpr int NOT_IN_COURSE = 1000000;
    // The total achievement is over this many stages, played or not.
    static constexpr int STAGE_COUNT = 4;

    static bool isCourseMode();
    static CourseData getCurrentCourse();
    // The first position of the selected chart in the course, or NOT_IN_COURSE.
    static int getMusicIndexInCourse();
    static MusicData getCurrentMusic();
    static NoteData getCurrentNote();
    // The level of each chart of the course, in stage order.
    static std::vector<int> getCourseMusicLevels();
    // True from the last stage on (stages without a chart after it do not count), and for
    // a chart that is not in the course; false for a course without charts.
    static bool isLast();
    static void nextMusic();
    // Empties the results and selects the first stage, whatever chart was selected.
    static void retry();
    // Ends the course after the current stage: the selected chart becomes 0.
    static void forceEnd();
    static void clear();
    // The longest combo is taken and not kept.
    static void setResult(int achievement, int perfectCount, int greatCount, int goodCount,
                          int missCount, int maxCombo);
    static std::vector<CourseResult> getResults();
    // The sum of the stage achievements over STAGE_COUNT, truncated; 0 without results.
    static int getTotalAchievement();

private:
    static void _select(const CourseData& course, size_t index);

    static std::vector<CourseResult> courseResults;
};

}  // namespace murex
