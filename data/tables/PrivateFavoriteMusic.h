#pragma once

#include "data/PlayerTable.h"
#include "data/records/FavoriteMusicData.h"

namespace murex {

// "favorite_music": the favourite mark of each song (see PlayerTable).
class PrivateFavoriteMusic : public PlayerTable<PrivateFavoriteMusic, FavoriteMusicData> {
public:
    static constexpr const char* TABLE_NAME = "favorite_music";
    static constexpr const char* CREATE_STATEMENT =
        "CREATE TABLE IF NOT EXISTS favorite_music("
        "id INTEGER PRIMARY KEY,"
        "is_favorite INTEGER)";

    // The mark of a song; a song without a row is no favourite.
    bool isFavorite(int musicId);
    // Writes the row on every call, also when the mark does not change.
    void setFavorite(int musicId, bool favorite);

private:
    friend class TableSingleton<PrivateFavoriteMusic>;
    PrivateFavoriteMusic() : PlayerTable(TABLE_NAME, "id", CREATE_STATEMENT) {}
};

}  // namespace murex
