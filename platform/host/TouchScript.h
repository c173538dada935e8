#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A timed list of touches for the desktop host, read from a text file. One touch phase a
// line: "TIME PHASE ID X Y", e.g. "0.500 began 1 480 270": TIME in seconds (>= 0) from the
// start, PHASE one of began, moved, ended, cancelled, ID a whole number >= 0, X and Y in
// design units (origin bottom left). A line "TIME text \"WORDS\"" types WORDS on the
// phone's keyboard (UTF-8; inside the quotes \" is a quote and \\ a backslash; no control
// characters). A line "TIME screenshot NAME" takes a picture of the frame of that moment
// (with game-host --screenshots; NAME: 1 to 64 letters, digits, '-' or '_', which the file
// is named after). '#' starts a comment (not inside the quotes); blank lines are skipped.
//
// Decisions: lines may come in any time order; events are kept sorted by time, lines of
// equal time in file order. A sequence that no finger can make (began for a touch already
// down; moved, ended or cancelled for one that is not) is an error like a malformed
// line. A touch may still be down at the end of the script. A script file must be a
// regular file (a link to one is read) of at most MAX_BYTES.
class TouchScript {
public:
    static constexpr size_t MAX_BYTES = 16u << 20;

    static constexpr size_t MAX_SCREENSHOT_NAME = 64;

    // TEXT: typed text, SCREENSHOT: a picture named `text`; neither is a touch (id, x and y
    // unused).
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED, TEXT, SCREENSHOT };
    struct Event {
        double time = 0.0;
        Phase phase = Phase::BEGAN;
        int id = 0;
        float x = 0.0f;
        float y = 0.0f;
        std::string text;  // TEXT: the words; SCREENSHOT: the name
        int line = 0;      // 1-based line in the script
    };

    // False with error "NAME:LINE: what is wrong" (NAME as given) on the first bad line;
    // out is then empty. Never throws.
    static bool parse(const std::string& text, const std::string& name, TouchScript& out,
                      std::string& error);
    // The same for a file; a file that cannot be read, or is not a regular file, or is too
    // large, is an error naming it.
    static bool load(const std::string& path, TouchScript& out, std::string& error);

    static const char* phaseName(Phase phase);

    const std::vector<Event>& events() const { return _events; }
    bool empty() const { return _events.empty(); }

private:
    std::vector<Event> _events;
};

}  // namespace engine
