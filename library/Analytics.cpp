/*
 * Turns plays and results into text events and hands them to the host class. The public senders
 * first build labels from the master tables, then pass through one of two functions,
 * sendEventSelectContent or sendEventPostScore, which hold the only host calls. Scores travel as
 * text, because the host call takes strings.
 */
#include "library/Analytics.h"

#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "library/HostClasses.h"
#include "library/JniUtility.h"
#include "library/Utility.h"

namespace vexelLib {

namespace {

// Indexed by a chart's position in its song's note_id_list, so the order here must follow the
// order of the charts there.
constexpr const char* DIFFICULTY_LABELS[] = {"(Easy)", "(Normal)", "(Hard)", "(Extra)", "(Extra+)"};
// Derived from the array, so a label added above is within the bounds check of makeMusicLabel
// without another edit.
constexpr int DIFFICULTY_LABEL_COUNT =
    static_cast<int>(sizeof DIFFICULTY_LABELS / sizeof DIFFICULTY_LABELS[0]);

std::string courseName(int courseId) {
    return murex::MasterCourse::getInstance()->get(courseId).name;
}

}  // namespace

std::string Analytics::makeMusicLabel(int musicId, int noteId) {
    const murex::MusicData music = murex::MasterMusic::getInstance()->get(musicId);
    int position = 0;
    const int entries = static_cast<int>(music.note_id_list.size());
    // Stops at the first match. With the list 11, 12, 13 and noteId 13, position ends at 2 and the
    // label is the song's name followed by "(Hard)".
    while (position < entries && music.note_id_list[static_cast<size_t>(position)] != noteId)
        ++position;
    // The bound keeps a sixth chart, position 5, from reading past the five labels.
    const char* difficulty =
        position < DIFFICULTY_LABEL_COUNT ? DIFFICULTY_LABELS[position] : "(None)";
    return music.name + " " + difficulty;
}

std::string Analytics::makeClearLabel(murex::NoteClearType clearType) {
    switch (clearType) {
        case murex::NoteClearType::Failed:
            return "Failed";
        case murex::NoteClearType::Clear:
            return "Clear";
        case murex::NoteClearType::HardClear:
            return "Hard";
        case murex::NoteClearType::FullCombo:
            return "Full Combo";
        case murex::NoteClearType::AllPerfect:
            return "All Perfect";
        // None ends here too, so a play without a clear state is sent with an empty label.
        default:
            return "";
    }
}

void Analytics::sendMusicPlay(int musicId, int noteId) {
    // Two events for one start: the first tells the charts of a song apart, the second carries the
    // bare name, so that plays of the song can be counted across its charts.
    sendEventSelectContent("Music", makeMusicLabel(musicId, noteId));
    sendEventSelectContent("Music", murex::MasterMusic::getInstance()->get(musicId).name);
}

void Analytics::sendCoursePlay(int courseId) {
    sendEventSelectContent("Course", courseName(courseId));
}

void Analytics::sendResult(const murex::ResultData& result) {
    sendEventPostScore(makeMusicLabel(result.musicId, result.noteId),
                       makeClearLabel(result.clearType), Utility::toString<int>(result.score));
}

void Analytics::sendCourseResult(int courseId, murex::NoteClearType clearType, int score) {
    sendEventPostScore(courseName(courseId), makeClearLabel(clearType),
                       Utility::toString<int>(score));
}

void Analytics::sendEventSelectContent(const std::string& contentType, const std::string& item) {
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "sendEventSelectContent", contentType, item);
}

void Analytics::sendEventPostScore(const std::string& label, const std::string& clearLabel,
                                   const std::string& score) {
    JniUtility::callMethod(SOCIAL_SHARE_CLASS_NAME, "sendEventPostScore", label, clearLabel, score);
}

}  // namespace vexelLib
