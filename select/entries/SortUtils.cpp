/*
 * Orders song-list entries and plain song records by sort name or by id. Both overloads pick the
 * key once from the sort type and hand it to the comparator, where a null key means ordering by
 * id.
 */
#include "select/entries/SortUtils.h"

#include <algorithm>

namespace murex {

namespace {

using Entry = std::shared_ptr<MusicSelectListData>;
using EntryName = const std::string& (MusicSelectListData::*)() const;

// The name of the type: the song's or the artist's sort name; null orders by id alone.
EntryName entryName(SortType type) {
    switch (type) {
        case SortType::Music:
            return &MusicSelectListData::getMusicSortName;
        case SortType::Artist:
            return &MusicSelectListData::getSortArtistName;
        default:
            return nullptr;
    }
}

}  // namespace

void SortUtils::sort(SortType type, std::vector<Entry>& entries) {
    const EntryName name = entryName(type);
    // Entries are dereferenced unchecked, so the list must hold no null pointers. Sorted by name,
    // "b" with id 1, "a" with id 9 and "a" with id 4 come out as ids 4, 9, 1.
    std::sort(entries.begin(), entries.end(), [name](const Entry& a, const Entry& b) {
        if (name != nullptr) {
            const std::string& left = ((*a).*name)();
            const std::string& right = ((*b).*name)();
            if (left != right) return left < right;
        }
        return a->getId() < b->getId();
    });
}

void SortUtils::sort(SortType type, std::vector<MusicData>& songs) {
    // Stays null for any type other than the two below.
    std::string MusicData::*name = nullptr;
    if (type == SortType::Music) name = &MusicData::music_sort_name;
    if (type == SortType::Artist) name = &MusicData::sort_artist_name;
    std::sort(songs.begin(), songs.end(), [name](const MusicData& a, const MusicData& b) {
        return name != nullptr ? a.*name < b.*name : a.id < b.id;
    });
}

}  // namespace murex
