/*
 * Decides which songs and charts pass the song-list filter, and which courses belong to a
 * category. Conditions inside a group are alternatives, while the groups must all be met. filter
 * tests the song against the groups first and then looks for one chart that isEnable accepts.
 */
#include "select/entries/FilterUtils.h"

#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UnlockManager.h"
#include "data/tables/MasterMusicKeyword.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateScore.h"

namespace murex {

bool FilterUtils::isValidMusic(const FilterCondition& condition, const MusicData& music) {
    switch (condition.type) {
        case FilterCondition::Secret: {
            // The song is judged by its first chart alone, which must be an easy one. After that,
            // one of three signs is enough: an unlock rule, the special list or the unknown list.
            if (music.note_id_list.empty()) return false;
            const int first = music.note_id_list.front();
            if (!MusicUtils::isEasyNoteId(first)) return false;
            return !UnlockManager::getInstance()->getUnlockData(first).empty() ||
                   SpecialUtils::isSpecialMusic(first) || UnknownUtils::isUnknownMusic(first);
        }
        // Chart-level types pass here and are settled per chart in isValidNote. A group should not
        // mix both kinds, because one of its conditions would then match in either test and the
        // group would filter nothing.
        case FilterCondition::ClearState:
        case FilterCondition::Level:
        case FilterCondition::Rank:
            return true;
        case FilterCondition::Category:
            // Categories are bit flags: a song with category 5 matches the values 1 and 4 but not
            // 2, and a value of 0 matches no song.
            return (music.category & condition.value) != 0;
        case FilterCondition::Pickup:
            return music.pickup;
        case FilterCondition::Favorite:
            return PrivateFavoriteMusic::getInstance()->isFavorite(music.id);
        case FilterCondition::Chaos:
            return music.chaos;
        default:
            return false;
    }
}

bool FilterUtils::isValidNote(const FilterCondition& condition, const MusicData& music, int index) {
    switch (condition.type) {
        case FilterCondition::ClearState:
            return PrivateScore::getInstance()->get(music.getNoteId(index)).state ==
                   condition.value;
        case FilterCondition::Level:
            return music.getLevel(index) == condition.value;
        case FilterCondition::Rank:
            return PrivateScore::getInstance()->get(music.getNoteId(index)).getRank() ==
                   condition.value;
        default:
            return true;
    }
}

bool FilterUtils::isValidMusic(const FilterConditions& group, const MusicData& music) {
    if (group.conditions.empty()) return true;
    for (const auto& condition : group.conditions) {
        // Null conditions are skipped, so a group holding nothing but nulls rejects the song,
        // unlike an empty group.
        if (condition && isValidMusic(*condition, music)) return true;
    }
    return false;
}

bool FilterUtils::isValidNote(const FilterConditions& group, const MusicData& music, int index) {
    if (group.conditions.empty()) return true;
    for (const auto& condition : group.conditions) {
        if (condition && isValidNote(*condition, music, index)) return true;
    }
    return false;
}

bool FilterUtils::filter(const MusicData& music, const Groups& groups) {
    if (!GlobalVariables::getInstance()->getEnableMusicFilter()) return true;
    if (!MasterMusicKeyword::getInstance()->isValidMusicId(music.id)) return false;
    for (const auto& group : groups) {
        if (group && !isValidMusic(*group, music)) return false;
    }
    const int charts = static_cast<int>(music.level_list.size());
    // One chart has to meet all groups by itself. With a group for level 10 and a group for state
    // 2, a song whose level 10 chart has state 0 and whose level 12 chart has state 2 fails.
    for (int i = 0; i < charts; ++i) {
        if (isEnable(music, i, groups)) return true;
    }
    return false;
}

bool FilterUtils::isEnable(const MusicData& music, int index, const Groups& groups) {
    if (!GlobalVariables::getInstance()->getEnableMusicFilter()) return true;
    if (!MasterMusicKeyword::getInstance()->isValidMusicId(music.id)) return false;
    // Song-level groups pass here whatever the song is, so a true result does not mean that the
    // song itself stays in the list.
    for (const auto& group : groups) {
        if (group && !isValidNote(*group, music, index)) return false;
    }
    return true;
}

// Does not look at the music filter switch, so courses are sorted out by category even while that
// filter is off.
bool FilterUtils::checkFilter(const CourseData& course, CourseCategoryData::CategoryType type) {
    return course.version == type;
}

}  // namespace murex
