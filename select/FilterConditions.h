#pragma once

namespace murex {

// One group of conditions of the song-list filter, built by the filter screen. The current
// selection only holds the active groups; the conditions and their matching belong to song
// selection, which fills this type in.
class FilterConditions {
public:
    virtual ~FilterConditions() = default;
};

}  // namespace murex
