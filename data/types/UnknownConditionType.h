#pragma once

namespace murex {

// What a hidden-song condition ("condition_type") asks of a cleared play. Other values
// never hold.
enum class UnknownConditionType : int {
    SpecialReached = 1,  // the special-stage chain has moved past the stage param1
    ClearMusics = 2,     // every song of param1 cleared, and the play is of one of them
    ClearNotes = 3,      // every chart of param1 cleared, and the play is one of them
};

}  // namespace murex
