#pragma once

namespace murex {

// Which charts of the rule's songs count ("note_range"); bounds inclusive. Other values
// select no chart.
enum class UnlockNoteRange : int {
    IndexRange = 1,  // chart positions note_param1 to note_param2
    LevelRange = 2,  // charts whose level lies in note_param1 to note_param2
};

}  // namespace murex
