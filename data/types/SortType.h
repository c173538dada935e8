#pragma once

namespace murex {

// The order of the song list, kept for the run by the current selection. Values are fixed;
// any other value orders like Default.
enum class SortType : int {
    Default = 0,  // by song id
    Music = 1,    // by the song's sort name, ties by song id
    Artist = 2,   // by the artist's sort name, ties by song id
};

}  // namespace murex
