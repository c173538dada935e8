/*
 * Wraps a song or a course as one list entry and answers questions about price, favourite and
 * unlock state. Song facts come from the shared record, while the player's state is asked from the
 * score, favourite and unlock tables on each call, so it is not cached here.
 */
#include "select/entries/MusicSelectListData.h"

#include "data/MusicUtils.h"
#include "data/UnlockManager.h"
#include "data/records/ScoreData.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateScore.h"

namespace murex {

std::shared_ptr<MusicSelectListData> MusicSelectListData::create(const MusicData& music) {
    return create(std::make_shared<const MusicData>(music));
}

std::shared_ptr<MusicSelectListData> MusicSelectListData::create(
    std::shared_ptr<const MusicData> music) {
    auto entry = std::make_shared<MusicSelectListData>();
    entry->_isMusic = true;
    entry->_music = std::move(music);
    return entry;
}

std::shared_ptr<MusicSelectListData> MusicSelectListData::create(const CourseData& course) {
    // Made once and shared by the course entries, so _music is set for them too and the inline
    // readers can use it without a null check.
    static const std::shared_ptr<const MusicData> noSong = std::make_shared<const MusicData>();
    auto entry = std::make_shared<MusicSelectListData>();
    entry->_isMusic = false;
    entry->_music = noSong;
    entry->_course = course;
    return entry;
}

const std::string& MusicSelectListData::getTitleForFixedItem() const {
    if (!_isMusic) return _course.name;
    return _music->music_list_display_name.empty() ? _music->name : _music->music_list_display_name;
}

int MusicSelectListData::getRequiredPoint(int index) const {
    // The cast turns a negative index into a huge value, so this one comparison rejects both ends.
    if (static_cast<size_t>(index) >= _music->note_id_list.size()) return 0;
    const int noteId = getNoteId(index);
    // A first chart id of 0 (no chart of this song) keeps its own column.
    const int column = noteId != 0 && MusicUtils::getMusicId(noteId) == _music->id
                           ? MusicUtils::getLevelIndex(noteId)
                           : index;
    return _at(_music->required_point_list, column);
}

bool MusicSelectListData::isFavorite() const { return _isMusic && _music->isFavorite(); }

void MusicSelectListData::setFavorite(bool favorite) {
    // Writes to the player's table by song id; the shared record stays unchanged.
    if (_isMusic) PrivateFavoriteMusic::getInstance()->setFavorite(_music->id, favorite);
}

bool MusicSelectListData::isUnlocked(int index) const {
    if (!_isMusic) return UnlockManager::getInstance()->isUnlockedCourse(_course.id);
    const int noteId = getNoteId(index);
    // The stored mark has to be tested before the price, or a chart already bought with coins
    // would still count as locked. The rules come last, and so decide for free charts alone.
    if (PrivateScore::getInstance()->find(noteId).unlocked) return true;
    if (getRequiredPoint(index) != 0) return false;
    return UnlockManager::getInstance()->isUnlocked(noteId);
}

bool MusicSelectListData::isClearAnyChart() const {
    if (!_isMusic) return false;
    PrivateScore* scores = PrivateScore::getInstance();
    for (int noteId : _music->note_id_list) {
        if (scores->find(noteId).state >= 2) return true;
    }
    return false;
}

bool MusicSelectListData::isSecret(int index) const {
    return UnlockManager::getInstance()->isSecret(getNoteId(index));
}

}  // namespace murex
