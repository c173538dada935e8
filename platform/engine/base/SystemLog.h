#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The phone's system log (logcat): lines with a priority and a tag. No phone here: the
// lines are kept in memory, and the desktop host moves them into its log after every
// step of the run (stamped with the virtual time of that step). Any thread.
//
// Decision: at most CAPACITY lines wait to be taken; beyond that the oldest are dropped
// and counted, so a process nobody drains does not grow without a bound.
class SystemLog {
public:
    // The phone's priorities.
    static constexpr int PRIORITY_VERBOSE = 2;
    static constexpr int PRIORITY_DEBUG = 3;
    static constexpr int PRIORITY_INFO = 4;
    static constexpr int PRIORITY_WARN = 5;
    static constexpr int PRIORITY_ERROR = 6;
    static constexpr int PRIORITY_FATAL = 7;
    static constexpr size_t CAPACITY = 10000;

    struct Entry {
        int priority = PRIORITY_DEBUG;
        std::string tag;
        std::string text;
        // As logcat shows it: "D/main: launch"; control characters and backslashes of the
        // text escaped, so the line stays one line. Unknown priorities show as '?'.
        std::string toString() const;
    };

    static void write(int priority, const std::string& tag, const std::string& text);
    // printf-style, as the phone's log call; returns the bytes of the text (or -1).
    static int print(int priority, const char* tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // The lines not taken yet, oldest first, and forgets them.
    static std::vector<Entry> take();
    // Lines dropped since the last take (see CAPACITY).
    static size_t dropped();
    static void clear();
};

}  // namespace engine
