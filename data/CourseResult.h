#pragma once

namespace murex {

// The result of one stage of a course. A plain value.
struct CourseResult {
    int achievement = 0;  // 0 to 100, the play's achievement truncated
    int perfectCount = 0;
    int greatCount = 0;
    int goodCount = 0;
    int missCount = 0;  // bad and miss together
};

}  // namespace murex
