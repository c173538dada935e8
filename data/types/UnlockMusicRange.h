#pragma once

namespace murex {

// Which songs an unlock rule looks at ("music_range"). Other values make the rule fail.
enum class UnlockMusicRange : int {
    OneMusic = 1,   // the song music_param1
    AllMusics = 2,  // every song of the master table
    Course = 4,     // a condition on the course music_param1
    Artist = 5,     // every song whose artist equals the text of music_param1
};

}  // namespace murex
