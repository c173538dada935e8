/*
 * Reads and changes favourite marks by fetching a song's record and writing it back whole.
 */
#include "data/tables/PrivateFavoriteMusic.h"

#include "data/WriteThrough.h"

namespace murex {

bool PrivateFavoriteMusic::isFavorite(int musicId) { return get(musicId).is_favorite; }

void PrivateFavoriteMusic::setFavorite(int musicId, bool favorite) {
    FavoriteMusicData record = get(musicId);
    // Set here because the record of a song without a row does not carry its id.
    record.id = musicId;
    record.is_favorite = favorite;
    writeThrough(*this, record);
}

}  // namespace murex
