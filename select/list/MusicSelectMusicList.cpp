#include "select/list/MusicSelectMusicList.h"

#include "data/GlobalVariables.h"
#include "library/CreateFunc.h"
#include "select/entries/FilterUtils.h"
#include "select/entries/SortUtils.h"
#include "select/list/MusicSelectMusicListFixedItem.h"
#include "select/list/MusicSelectMusicListItem.h"
#include "select/scene/PreviewManager.h"
#include "select/widgets/MusicListInfo.h"
#include "select/widgets/MusicSelectDecideButton.h"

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
    coinChangeCallback = std::move(onCoinChange);
    return MusicSelectList::init(entries, top, bottom, id, button, info);
}

void MusicSelectMusicList::applyFilter() {
    const int rememberedId = selectedId;
    selectedIndex = 0;
    selectedId = 0;
    GlobalVariables* selection = GlobalVariables::getInstance();
    const FilterUtils::Groups groups = selection->musicFilterConditions;
    shownEntries.clear();
    SortUtils::sort(selection->getSortType(), allEntries);
    for (const std::shared_ptr<MusicSelectListData>& entry : allEntries) {
        if (!FilterUtils::filter(entry->getMusicData(), groups)) continue;
        shownEntries.push_back(entry);
        if (entry->getId() == rememberedId) {
            selectedId = rememberedId;
            selectedIndex = static_cast<int>(shownEntries.size()) - 1;
        }
    }
    if (!shownEntries.empty()) {
        if (infoPanel) infoPanel->setVisible(true);
        return;
    }
    if (infoPanel) infoPanel->setVisible(false);
    if (decideButton) decideButton->lock();
    vexelLib::PreviewManager::getInstance()->stop();
}

MusicSelectListFixedItem* MusicSelectMusicList::createFixedItem() {
    return MusicSelectMusicListFixedItem::create(decideButton, infoPanel, coinChangeCallback);
}

MusicSelectListItem* MusicSelectMusicList::createItem() {
    return MusicSelectMusicListItem::create();
}

}  // namespace murex
