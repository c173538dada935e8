#pragma once

#include <cstdint>

namespace murex {

// Why a chart text was rejected. A rejected chart yields no note at all.
enum class ChartError : int32_t {
    None = 0,
    NotJson,       // a JSON syntax error
    TooDeep,       // nested deeper than json::MAX_DEPTH
    NotObject,     // the root is not an object
    TrailingText,  // something other than white space after the root object
    BadNotes,      // "notes" missing or not an array
    BadInfo,       // "info" missing or not an object, or its "dir" missing or not a string
    BadBpm,        // a BPM ("info" or a BPM change) that is not a positive finite number
    BadElement,    // an element not an array, too short, or a field of the wrong type/range
    BadLaneCount,  // lane count below 2
    BadDivision,   // division 0
    BadLane,       // lane outside 0 .. lane count - 1
    UnknownLink,   // a hold end or middle, or a chain point, whose link names no open begin
    BadTime,       // a time that does not fit a float (absurd measures or BPMs)
    TooManyNotes,  // more than NoteInfo::MAX_NOTES notes, generated middle points included
    Internal,      // out of memory, or another failure inside the parse
};

}  // namespace murex
