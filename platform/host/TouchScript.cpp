/*
 * Turns the text of a touch script into a time-sorted list of events, or into one error message
 * that names the script. load refuses what it cannot read as a regular file and hands the text to
 * parse. parse works in three steps: it checks the text line by line, choosing the form of a line
 * by its second field, stable-sorts the events, then walks them in time order to see that the
 * touches fit together. The list is built in a local vector and moved into the caller's object at
 * the very end, so a failed call leaves that object empty.
 */
#include "platform/host/TouchScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/engine/files/RegularFile.h"

namespace engine {

namespace {

// A token as it may be shown in an error: printable ASCII kept, the rest escaped.
std::string _shown(const std::string& token) {
    // Bytes are taken as unsigned so that one above 0x7f formats as two hex digits: 0xe3 becomes
    // \xe3, where a negative char would be widened and print as ffffffe3.
    std::string out;
    for (unsigned char c : token) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

// True only when the whole token is the number: "12x" stops at the x and fails, as does "1.5" read
// into an int or a value too large for T. from_chars ignores the locale and takes no leading plus
// or blank. For floating types it does accept "inf" and "nan", so callers test isfinite as well.
template <class T>
bool _number(const std::string& token, T& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string> _tokens(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The quoted text of a "TIME text \"WORDS\"" line (the whole line, comment included).
bool _quoted(const std::string& line, std::string& out, std::string& error) {
    out.clear();
    // The first "text" in the line is the keyword because parse has already accepted the field
    // before it as a number; this must therefore run after that check.
    const size_t keyword = line.find("text");
    size_t i = keyword + 4;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] != '"') {
        error = "expected TIME text \"WORDS\": the words go in double quotes";
        return false;
    }
    for (++i; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '"') break;
        if (c < 0x20 || c == 0x7f) {
            error = "text holds a control character";
            return false;
        }
        if (c == '\\') {
            // Looking at the next character before taking it keeps an escaped quote from ending
            // the text: a\"b gives a"b. A backslash at the very end of the line has no partner and
            // is an error.
            if (i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                out += line[++i];
                continue;
            }
            error = "text: only \\\" and \\\\ may follow a backslash";
            return false;
        }
        out += static_cast<char>(c);
    }
    // The loop leaves i on the closing quote when it breaks there, so reaching the end of the line
    // means no quote was found.
    if (i >= line.size()) {
        error = "text: the closing quote is missing";
        return false;
    }
    for (++i; i < line.size() && line[i] != '#'; ++i) {
        if (line[i] != ' ' && line[i] != '\t') {
            error = "text: nothing may follow the closing quote but a comment";
            return false;
        }
    }
    return true;
}

// Knows just the four touch phases; parse handles text and screenshot lines, which have their own
// field counts, before it gets here.
bool _phase(const std::string& token, TouchScript::Phase& out) {
    static const struct {
        const char* name;
        TouchScript::Phase phase;
    } PHASES[] = {{"began", TouchScript::Phase::BEGAN},
                  {"moved", TouchScript::Phase::MOVED},
                  {"ended", TouchScript::Phase::ENDED},
                  {"cancelled", TouchScript::Phase::CANCELLED}};
    for (const auto& p : PHASES) {
        if (token == p.name) {
            out = p.phase;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* TouchScript::phaseName(Phase phase) {
    switch (phase) {
        case Phase::BEGAN:
            return "began";
        case Phase::MOVED:
            return "moved";
        case Phase::ENDED:
            return "ended";
        case Phase::CANCELLED:
            return "cancelled";
        case Phase::TEXT:
            return "text";
        case Phase::SCREENSHOT:
            return "screenshot";
    }
    // Reached only for a value outside the enum; the switch has no default, so a compiler can warn
    // when a new phase is not handled.
    return "?";
}

bool TouchScript::parse(const std::string& text, const std::string& name, TouchScript& out,
                        std::string& error) {
    out._events.clear();
    std::vector<Event> events;
    // Returns false so that a caller can set the error and leave in one statement.
    auto fail = [&](int line, const std::string& what) {
        error = name + ":" + std::to_string(line) + ": " + what;
        return false;
    };

    int lineNumber = 0;
    // Every line's event starts with its line and its time; false (the error set) when the
    // first field is no time.
    auto begin = [&](Event& e, const std::string& time) {
        e.line = lineNumber;
        // NaN must not get through: it compares false with everything and would break the ordering
        // that the sort below relies on.
        if (_number(time, e.time) && std::isfinite(e.time) && e.time >= 0.0) return true;
        return fail(lineNumber, "time \"" + _shown(time) + "\" is not a number of seconds >= 0");
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // For a last line without a newline this is one past the size, which ends the loop; a
        // newline at the very end adds no extra empty line.
        start = end + 1;
        ++lineNumber;
        // Files with CRLF line ends are accepted; a '\r' left in place would stick to the last
        // field and make "270\r" no number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Kept before the comment is cut, because a '#' inside the quotes belongs to the words: in
        // 1 text "a#b" the cut line ends after the a.
        const std::string whole = line;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> t = _tokens(line);
        if (t.empty()) continue;
        if (t.size() >= 2 && t[1] == "text") {
            Event e;
            e.phase = Phase::TEXT;
            if (!begin(e, t[0])) return false;
            std::string what;
            if (!_quoted(whole, e.text, what)) return fail(lineNumber, what);
            events.push_back(std::move(e));
            continue;
        }
        if (t.size() >= 2 && t[1] == "screenshot") {
            Event e;
            e.phase = Phase::SCREENSHOT;
            if (!begin(e, t[0])) return false;
            if (t.size() != 3) return fail(lineNumber, "expected \"TIME screenshot NAME\"");
            // Plain ASCII ranges, not isalnum, so the locale cannot widen the set; a dot or a
            // slash cannot get into the name.
            const bool fits = !t[2].empty() && t[2].size() <= MAX_SCREENSHOT_NAME &&
                              std::all_of(t[2].begin(), t[2].end(), [](unsigned char c) {
                                  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                         (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
                              });
            if (!fits)
                return fail(lineNumber, "screenshot name \"" + _shown(t[2]) +
                                            "\" is not 1 to 64 letters, digits, - or _");
            e.text = t[2];
            events.push_back(std::move(e));
            continue;
        }
        // Everything else has to be a touch: "0.5 began 1 480" is refused here with "found 4
        // fields".
        if (t.size() != 5)
            return fail(lineNumber, "expected \"TIME PHASE ID X Y\", found " +
                                        std::to_string(t.size()) + " field" +
                                        (t.size() == 1 ? "" : "s"));
        Event e;
        if (!begin(e, t[0])) return false;
        if (!_phase(t[1], e.phase))
            return fail(lineNumber, "phase \"" + _shown(t[1]) +
                                        "\" is not one of began, moved, ended, cancelled");
        if (!_number(t[2], e.id) || e.id < 0)
            return fail(lineNumber, "touch id \"" + _shown(t[2]) + "\" is not a whole number >= 0");
        if (!_number(t[3], e.x) || !std::isfinite(e.x))
            return fail(lineNumber, "x \"" + _shown(t[3]) + "\" is not a number");
        if (!_number(t[4], e.y) || !std::isfinite(e.y))
            return fail(lineNumber, "y \"" + _shown(t[4]) + "\" is not a number");
        events.push_back(e);
    }

    // Stable, so lines of equal time keep their file order: began and ended both at 0.5 stay a
    // valid tap when written in that order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    // The ids held down at this point of the walk. It has to follow the sort, since lines may be
    // written in any time order; an error found here names the line that is earliest in time, not
    // in the file.
    std::set<int> down;
    for (const Event& e : events) {
        if (e.phase == Phase::TEXT || e.phase == Phase::SCREENSHOT) continue;
        const bool isDown = down.count(e.id) != 0;
        if (e.phase == Phase::BEGAN) {
            if (isDown)
                return fail(e.line, "touch " + std::to_string(e.id) + " began while it is down");
            down.insert(e.id);
        } else {
            if (!isDown)
                return fail(e.line, std::string("touch ") + std::to_string(e.id) + " " +
                                        phaseName(e.phase) + " while it is not down");
            // moved keeps the touch down, ended and cancelled release it, after which the same id
            // may begin again.
            if (e.phase != Phase::MOVED) down.erase(e.id);
        }
    }
    out._events = std::move(events);
    return true;
}

bool TouchScript::load(const std::string& path, TouchScript& out, std::string& error) {
    out._events.clear();
    std::error_code ec;
    // Tested apart from the read to give a folder its own message; the error_code overload keeps a
    // failing lookup from throwing.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a touch script";
        return false;
    }
    // Never blocks: a FIFO or a device (/dev/zero) is refused, not read.
    std::string text;
    std::string why;
    if (!RegularFile::read(path, MAX_BYTES, true, text, why)) {
        error = path + ": cannot read the touch script: " + why;
        return false;
    }
    return parse(text, path, out, error);
}

}  // namespace engine
