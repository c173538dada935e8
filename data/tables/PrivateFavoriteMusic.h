#pragma once

#include "data/DaoBase.h"
#include "data/TableSingleton.h"
#include "data/records/FavoriteMusicData.h"

namespace murex {

// The player table "favorite_music" of "data.db", held whole in memory. The singleton is created at
// the first getInstance() (filled from the player manager of that moment, then the table is
// created when missing) and never destroyed. Writers use writeThrough (data/WriteThrough.h).
// Main thread only.
class PrivateFavoriteMusic : public vexelLib::DaoBase<FavoriteMusicData, int>,
                             public TableSingleton<PrivateFavoriteMusic> {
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
    PrivateFavoriteMusic();
};

}  // namespace murex
