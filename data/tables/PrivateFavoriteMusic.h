#pragma once

#include "data/DaoBase.h"
#include "data/records/FavoriteMusicData.h"

namespace murex {

// The player table "favorite_music" of "data.db", held whole in memory. The singleton is created at
// the first getInstance() (filled from the player manager of that moment, then the table is
// created when missing) and never destroyed. Writers use writeThrough (data/WriteThrough.h).
// Main thread only.
class PrivateFavoriteMusic : public vexelLib::DaoBase<FavoriteMusicData, int> {
public:
    static constexpr const char* TABLE_NAME = "favorite_music";
    static constexpr const char* CREATE_STATEMENT =
        "CREATE TABLE IF NOT EXISTS favorite_music("
        "id INTEGER PRIMARY KEY,"
        "is_favorite INTEGER)";

    static PrivateFavoriteMusic* getInstance();

    // The mark of a song; a song without a row is no favourite.
    bool isFavorite(int musicId);
    // Writes the row on every call, also when the mark does not change.
    void setFavorite(int musicId, bool favorite);
#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        delete instance;
        instance = nullptr;
    }
#endif

private:
    PrivateFavoriteMusic();
    static PrivateFavoriteMusic* instance;
};

}  // namespace murex
