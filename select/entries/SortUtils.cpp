#include "select/entries/SortUtils.h"

#include <algorithm>

namespace murex {

void SortUtils::sort(SortType type, std::vector<std::shared_ptr<MusicSelectListData>>& entries) {
    using Entry = std::shared_ptr<MusicSelectListData>;
    switch (type) {
        case SortType::Music:
            std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
                if (a->getMusicSortName() != b->getMusicSortName())
                    return a->getMusicSortName() < b->getMusicSortName();
                return a->getId() < b->getId();
            });
            break;
        case SortType::Artist:
            std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
                if (a->getSortArtistName() != b->getSortArtistName())
                    return a->getSortArtistName() < b->getSortArtistName();
                return a->getId() < b->getId();
            });
            break;
        default:
            std::sort(entries.begin(), entries.end(),
                      [](const Entry& a, const Entry& b) { return a->getId() < b->getId(); });
            break;
    }
}

void SortUtils::sort(SortType type, std::vector<MusicData>& songs) {
    switch (type) {
        case SortType::Music:
            std::sort(songs.begin(), songs.end(), [](const MusicData& a, const MusicData& b) {
                return a.music_sort_name < b.music_sort_name;
            });
            break;
        case SortType::Artist:
            std::sort(songs.begin(), songs.end(), [](const MusicData& a, const MusicData& b) {
                return a.sort_artist_name < b.sort_artist_name;
            });
            break;
        default:
            std::sort(songs.begin(), songs.end(),
                      [](const MusicData& a, const MusicData& b) { return a.id < b.id; });
            break;
    }
}

}  // namespace murex
