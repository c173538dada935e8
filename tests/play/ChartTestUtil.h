#pragma once

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "play/notes/Note.h"
#include "play/notes/NoteInfo.h"

namespace murex {
inline void PrintTo(ChartError error, std::ostream* os) {
    *os << "ChartError " << static_cast<int>(error);
}
}  // namespace murex

// What the play controller does with a parsed chart, for tests: take the notes over and
// release them at the end of the scope.
class TakenNotes {
public:
    explicit TakenNotes(const murex::NoteInfo& info) : _notes(info.getNotes()) {}
    ~TakenNotes() {
        for (murex::Note* note : _notes) murex::Note::release(note);
    }
    TakenNotes(const TakenNotes&) = delete;
    TakenNotes& operator=(const TakenNotes&) = delete;

    const std::vector<murex::Note*>& notes() const { return _notes; }
    size_t size() const { return _notes.size(); }
    murex::Note* operator[](size_t i) const { return _notes[i]; }
    int indexOf(const murex::Note* note) const {
        for (size_t i = 0; i < _notes.size(); ++i) {
            if (_notes[i] == note) return static_cast<int>(i);
        }
        return -1;
    }
    size_t count(murex::NoteType type) const {
        size_t n = 0;
        for (murex::Note* note : _notes) n += note->getType() == type ? 1 : 0;
        return n;
    }

private:
    std::vector<murex::Note*> _notes;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string fixturePath(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/fixtures/" + name;
}

// A chart of the given elements (the inside of "notes") at the given BPM.
inline std::string chart(const std::string& notes, const std::string& bpm = "120") {
    return R"({"info": {"dir": "t", "bpm": )" + bpm + R"(}, "notes": [)" + notes + "]}";
}
