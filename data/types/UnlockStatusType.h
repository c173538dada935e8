#pragma once

namespace murex {

// Which result an unlock rule compares with status_param1 ("status_type"). Other values
// count nothing (and fail a course condition).
enum class UnlockStatusType : int {
    Score = 1,
    Rank = 2,
    ClearType = 3,  // a chart's best clear type, or a course's state
    MaxCombo = 4,
    CourseAchievement = 5,  // courses only: cleared, with this achievement or more
};

}  // namespace murex
