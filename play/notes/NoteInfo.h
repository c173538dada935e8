#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/PrivateKVS.h"
#include "play/notes/ChartError.h"
#include "play/notes/Note.h"

namespace murex {

// One entry of the scroll-speed list: the play time (s) from which it applies, then the scale.
using TimeScaleData = std::pair<float, float>;

// Turns the JSON text of one chart into the notes of a play: sorted by time, holds and
// chains linked, simultaneous notes grouped, chain middle points generated, and the
// scroll-speed list.
//
// The NoteInfo does not own its notes: whoever takes the list over (the play controller)
// destroys each with Note::release; destroying the NoteInfo frees only its containers. The
// notes of one chart share a few NoteBlocks, each freed with the last of its notes.
// A malformed chart is rejected whole: isValid() is false, getError() says why, and no note
// exists (none is left to release). Main thread only (notes take process-wide tags).
class NoteInfo {
public:
    // The player's settings the parse depends on, passed in so the parse reads nothing else.
    struct Options {
        bool mirror = false;   // lane -> laneCount - lane - 1
        float hiSpeed = 4.0f;  // sizes the generated chain middle points
    };

    // One element of "notes", as read.
    struct Info {
        int32_t measure = 0;
        int32_t laneCount = 0;
        int32_t division = 0;
        int32_t lane = 0;  // mirrored already when the option is on
        int32_t numerator = 0;
        int32_t type = 0;
        int32_t link = 0;
        float option = 0.0f;
        std::string file;
    };

    // Bounds the memory and time a chart can cost: generated chain middle points count too
    // (the densest real charts have about 5,000 notes). The nesting of the text is bounded
    // by the JSON reader (platform/json/JsonReader.h).
    static constexpr size_t MAX_NOTES = 100000;

    // Keeps the text and parses it at once.
    NoteInfo(const std::string& text, const Options& options);
    // The same, with the player's mirror and hi-speed settings of the moment. Inline, so
    // that the parser itself (and its fuzz target) needs no player database.
    explicit NoteInfo(const std::string& text)
        : NoteInfo(text, Options{PrivateKVS::getInstance()->getMirror(),
                                 PrivateKVS::getInstance()->getHiSpeed()}) {}

    bool isValid() const { return _error == ChartError::None; }
    ChartError getErrorCode() const { return _error; }
    // Readable reason of the rejection (names the element by its index in "notes"); empty
    // when valid.
    const std::string& getError() const { return _errorText; }

    // Empty when the chart's "info" has no "dir".
    virtual std::string getDir() const { return _dir; }
    virtual float getBpm() const { return _bpm; }
    // Sorted by time; equal times keep the order in which the notes were made.
    virtual const std::vector<Note*>& getNotes() const { return _notes; }
    // Sorted by time; starts at 0.0 and ends with (100000.0, 1.0).
    const std::vector<TimeScaleData>& getTimeScaleDataList() const { return _timeScaleDataList; }

private:
    // Both report failure through _fail; a failed parse leaves notes behind for the
    // constructor to release.
    bool parse();
    bool insertChainMiddleNote(Note* from, Note* to);

    // The JSON text to checked entries, and "dir" and "bpm".
    bool _readChart(std::vector<Info>& infos);
    bool _fail(ChartError error, std::string text);
    void _releaseAll();
    // A note in the parse's current block (a new one when it is full).
    Note* _makeNote(NoteType type, float time, float position, const std::string& file,
                    float option);

    std::string _text;
    std::vector<TimeScaleData> _timeScaleDataList;
    std::string _dir;
    float _bpm = 0.0f;
    std::vector<Note*> _notes;

    Options _options;
    ChartError _error = ChartError::None;
    std::string _errorText;
    // The block the parse makes notes in, held only while parsing; the notes keep their
    // blocks alive afterwards.
    NoteBlock* _block = nullptr;
    size_t _blockRoom = 0;
};

}  // namespace murex
