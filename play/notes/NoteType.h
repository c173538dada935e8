#pragma once

#include <cstdint>

namespace murex {

// The kind of a chart object. The values are those of the chart format; a chart may carry
// values not listed here, which are kept as they are and treated as plain notes.
enum class NoteType : int32_t {
    SoundEvent = 0,   // names a sound file
    BgmStart = 1,     // the start of the song's music
    BpmChange = 2,    // new BPM in the option
    SpeedChange = 3,  // a scroll-speed entry; never becomes a Note
    Normal = 10,
    ChargeBegin = 20,
    ChargeEnd = 21,
    ChargeMiddle = 22,
    ChainBegin = 30,
    ChainPoint = 31,
    ChainEnd = 32,     // handled exactly like ChainPoint everywhere
    ChainMiddle = 33,  // generated between two chain points, never in the chart text
    Wide = 40,
    WideChargeBegin = 50,
    WideChargeEnd = 51,
    WideChargeMiddle = 52,  // read with link and width, but never linked, judged or shown
};

}  // namespace murex
