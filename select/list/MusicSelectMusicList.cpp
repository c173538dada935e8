/*
 * Supplies the song version of the list: its panel, its rows and the filter, which the base class
 * calls back for from init and reset. The sort type and filter groups are read from the global
 * selection each time, so a changed setting takes effect at the next reset.
 */
#include "select/list/MusicSelectMusicList.h"

#include "data/GlobalVariables.h"
#include "library/CreateFunc.h"
#include "select/entries/FilterUtils.h"
#include "select/entries/SortUtils.h"
#include "select/list/MusicSelectMusicListFixedItem.h"
#include "select/list/MusicSelectMusicListItem.h"
#include "select/scene/PreviewManager.h"

namespace murex {

MusicSelectMusicList* MusicSelectMusicList::create(const Entries& entries, float top, float bottom,
                                                   int id, MusicSelectDecideButton* button,
                                                   MusicListInfo* info,
                                                   CoinChangeCallback onCoinChange) {
    return vexelLib::autoreleasedIfInit(
        new (std::nothrow) MusicSelectMusicList(), [&](MusicSelectMusicList* list) {
            return list->init(entries, top, bottom, id, button, info, onCoinChange);
        });
}

bool MusicSelectMusicList::init(const Entries& entries, float top, float bottom, int id,
                                MusicSelectDecideButton* button, MusicListInfo* info,
                                CoinChangeCallback onCoinChange) {
    // Stored before the base init, which calls createFixedItem and so hands this callback to the
    // panel.
    coinChangeCallback = std::move(onCoinChange);
    return MusicSelectList::init(entries, top, bottom, id, button, info);
}

void MusicSelectMusicList::applyFilter() {
    GlobalVariables* selection = GlobalVariables::getInstance();
    const FilterUtils::Groups groups = selection->musicFilterConditions;
    // Sorts allEntries itself before filtering, so the shown entries keep that order; showEntries
    // finds the selected one again by its id.
    SortUtils::sort(selection->getSortType(), allEntries);
    const bool shown = showEntries([&groups](const MusicSelectListData& entry) {
        return FilterUtils::filter(entry.getMusicData(), groups);
    });
    // With no song shown, there is none left for a preview to belong to.
    if (!shown) vexelLib::PreviewManager::getInstance()->stop();
}

MusicSelectListFixedItem* MusicSelectMusicList::createFixedItem() {
    return MusicSelectMusicListFixedItem::create(decideButton, infoPanel, coinChangeCallback);
}

MusicSelectListItem* MusicSelectMusicList::createItem() {
    return MusicSelectMusicListItem::create();
}

}  // namespace murex
