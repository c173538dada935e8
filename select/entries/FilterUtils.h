#pragma once

#include <memory>
#include <vector>

#include "data/records/CourseData.h"
#include "data/records/MusicData.h"
#include "data/types/CourseCategoryData.h"
#include "data/types/FilterCondition.h"

namespace murex {

// The song-list filter's tests over the plain condition types the current selection holds.
// Stateless; reads the filter switch and the keyword result of the moment, the player's
// scores and favourites, and the unlock, special and hidden-song rules. Main thread only.
//
// A song-level type (Secret, Category, Pickup, Favorite, Chaos) always matches when asked
// about a chart, and a chart-level one (ClearState, Level, Rank) when asked about a song.
class FilterUtils {
public:
    using Groups = std::vector<std::shared_ptr<FilterConditions>>;

    static bool isValidMusic(const FilterCondition& condition, const MusicData& music);
    // index: the chart slot; a slot outside the song's lists reads chart id 0 and level 0.
    static bool isValidNote(const FilterCondition& condition, const MusicData& music, int index);
    // True for an empty group, else when any condition matches (the first match ends it).
    static bool isValidMusic(const FilterConditions& group, const MusicData& music);
    static bool isValidNote(const FilterConditions& group, const MusicData& music, int index);

    // Whether the song stays in the filtered list: the keyword, every song-level group, and
    // one and the same chart meeting every chart-level group. A song without charts fails
    // while the filter is on. Everything passes while the filter is off.
    static bool filter(const MusicData& music, const Groups& groups);
    // Whether this chart of the song passes (the panel dims the ones that fail).
    static bool isEnable(const MusicData& music, int index, const Groups& groups);
    // The course list keeps the courses of the chosen category (course version).
    static bool checkFilter(const CourseData& course, CourseCategoryData::CategoryType type);
};

}  // namespace murex
