#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace murex {

// One choice of the song-list filter: plain values, shared by the filter popup's toggle and
// every group that holds it. What a condition matches is song selection's (FilterUtils).
class FilterCondition {
public:
    // Values are fixed; 6, 7 and values above 9 match no song.
    enum Type : int32_t {
        Secret = 0,      // song: its first chart is governed by rules, special or hidden
        ClearState = 1,  // chart: the player's clear type equals value
        Level = 2,       // chart: the chart's level equals value
        Rank = 3,        // chart: the player's rank equals value
        Category = 4,    // song: category mask AND value is not 0
        Pickup = 5,      // song: the pickup flag
        Favorite = 8,    // song: the player's favourite mark
        Chaos = 9,       // song: the chaos flag
    };

    FilterCondition() = default;
    FilterCondition(int32_t id, int32_t type, int32_t value) : id(id), type(type), value(value) {}

    int32_t id = 0;  // the popup toggle that owns the condition
    int32_t type = 0;
    int32_t value = 0;
};

// One row of the popup's toggles: its conditions are alternatives, and an empty group
// restricts nothing. Groups of the active filter are all required.
class FilterConditions {
public:
    std::vector<std::shared_ptr<FilterCondition>> conditions;
};

}  // namespace murex
