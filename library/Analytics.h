#pragma once

#include <string>

#include "play/types/NoteClearType.h"
#include "play/types/ResultData.h"

namespace vexelLib {

// Play events for the analytics service behind the host activity. Labels are built from
// the master song and course tables, read afresh for each event. Main thread only.
class Analytics {
public:
    // Chart start: select-content ("Music", chart label), then ("Music", song name).
    static void sendMusicPlay(int musicId, int noteId);
    // Course start: select-content ("Course", course name).
    static void sendCoursePlay(int courseId);
    // Song result: post-score (chart label, clear label, score).
    static void sendResult(const murex::ResultData& result);
    // Course result: post-score (course name, clear label, score).
    static void sendCourseResult(int courseId, murex::NoteClearType clearType, int score);

    // The host activity's "sendEventSelectContent"; nothing without it.
    static void sendEventSelectContent(const std::string& contentType, const std::string& item);
    // The host activity's "sendEventPostScore"; nothing without it.
    static void sendEventPostScore(const std::string& label, const std::string& clearLabel,
                                   const std::string& score);

    // The song's name, a space and the difficulty of the chart's position in the song's
    // chart list (note_id_list): "(Easy)" ... "(Extra+)", "(None)" past the fifth. A chart
    // that is not listed takes the position after the last entry.
    static std::string makeMusicLabel(int musicId, int noteId);
    // "Failed", "Clear", "Hard", "Full Combo", "All Perfect"; "" for any other value.
    static std::string makeClearLabel(murex::NoteClearType clearType);
};

}  // namespace vexelLib
