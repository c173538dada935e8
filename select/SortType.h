#pragma once

namespace murex {

// The order of the song list. Values are fixed.
enum class SortType : int {
    Id = 0,          // by song id
    MusicName = 1,   // by the title's sort key, ties by song id
    ArtistName = 2,  // by the artist's sort key, ties by song id
};

}  // namespace murex
