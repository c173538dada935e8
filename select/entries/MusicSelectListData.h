#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/records/CourseData.h"
#include "data/records/MusicData.h"

namespace murex {

// One entry of the song-selection lists: a song or a course, built once and shared by the
// lists, their rows and the panel (std::shared_ptr; it lives until the last holder lets
// go). Everything the screens show or test about a song or course is read through it.
// A song entry may share the song table's own record instead of holding a copy (the master
// data does not change while the game runs). Main thread only.
//
// Per-slot readers (getLevel, getNoteId, getRequiredPoint) give 0 for an index outside the
// list, negative ones included. A course entry answers false, 0, or empty on the song side.
// The level and chart-id lists leave out a song's missing charts while the price list keeps
// all five columns, so getRequiredPoint(index) reads the price of the chart at that index
// (its column is chart id - song id), never the column of the same number.
class MusicSelectListData {
public:
    static std::shared_ptr<MusicSelectListData> create(const MusicData& music);
    // Shares the record (never null).
    static std::shared_ptr<MusicSelectListData> create(std::shared_ptr<const MusicData> music);
    static std::shared_ptr<MusicSelectListData> create(const CourseData& course);

    bool isMusic() const { return _isMusic; }
    int getId() const { return _isMusic ? _music->id : _course.id; }
    const std::string& getTitle() const { return _isMusic ? _music->name : _course.name; }
    // The panel's title: "music_list_display_name" when the song has one.
    const std::string& getTitleForFixedItem() const;
    const std::string& getSubTitle() const { return _isMusic ? _music->artist : _course.sub_name; }
    const std::string& getMusicSortName() const { return _music->music_sort_name; }
    const std::string& getSortArtistName() const { return _music->sort_artist_name; }
    const std::vector<int>& getLevelList() const { return _music->level_list; }
    const std::vector<int>& getNoteIdList() const { return _music->note_id_list; }
    // Coin price per chart column 0 to 4 (missing charts included), 0 for a free chart.
    const std::vector<int>& getRequiredPointList() const { return _music->required_point_list; }
    const MusicData& getMusicData() const { return *_music; }
    const CourseData& getCourseData() const { return _course; }
    int getLevel(int index) const { return _at(_music->level_list, index); }
    int getNoteId(int index) const { return _at(_music->note_id_list, index); }
    // The coin price of the chart at `index` of the chart-id list.
    int getRequiredPoint(int index) const;
    bool isPickup() const { return _music->pickup; }
    bool isChaos() const { return _music->chaos; }
    bool isAprilFool() const { return _music->april_fool; }

    // The player's favourite table; a course is never a favourite and ignores the write.
    bool isFavorite() const;
    void setFavorite(bool favorite);
    // Asks the score table and the unlock rules, which may write the chart's (or course's)
    // unlocked mark for good and announce it. A chart with a coin price stays locked until
    // a coin unlock has written its mark, whatever the rules say.
    bool isUnlocked(int index) const;
    // A chart of the song has a clear (state 2 or more) in the player's scores.
    bool isClearAnyChart() const;
    // At least one unlock rule names the slot's chart.
    bool isSecret(int index) const;
    // The first chart is governed by rules and still locked: shown as a hidden song.
    bool isUnknown() const { return isSecret(0) && !isUnlocked(0); }

private:
    static int _at(const std::vector<int>& list, int index) {
        return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
    }

    bool _isMusic = false;
    // A course entry's is an empty song.
    std::shared_ptr<const MusicData> _music;
    CourseData _course;
};

}  // namespace murex
