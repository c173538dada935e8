#include "data/tables/PrivateFavoriteMusic.h"

#include "data/WriteThrough.h"

namespace murex {

PrivateFavoriteMusic::PrivateFavoriteMusic()
    : vexelLib::DaoBase<FavoriteMusicData, int>(*vexelLib::DataManager::getPrivateDataManager(),
                                                TABLE_NAME, "id") {
    dataManager.executeQuery(CREATE_STATEMENT);
}

bool PrivateFavoriteMusic::isFavorite(int musicId) { return get(musicId).is_favorite; }

void PrivateFavoriteMusic::setFavorite(int musicId, bool favorite) {
    FavoriteMusicData record = get(musicId);
    record.id = musicId;
    record.is_favorite = favorite;
    writeThrough(*this, record);
}

}  // namespace murex
