#pragma once

#include <functional>

#include "select/list/MusicSelectList.h"

namespace murex {

// The song list: every song entry in the player's sort order, the shown ones passing the
// player's filter; the selection stays on the same song when it passes, else falls to the
// first shown song. Its panel is the selected-song panel, which reports coin unlocks
// through the coin-change callback (a copy is handed to the panel). Main thread only.
class MusicSelectMusicList : public MusicSelectList {
public:
    using CoinChangeCallback = std::function<void(int)>;

    static MusicSelectMusicList* create(const Entries& entries, float topLimit, float bottomLimit,
                                        int selectedId, MusicSelectDecideButton* decideButton,
                                        MusicListInfo* infoPanel, CoinChangeCallback onCoinChange);
    bool init(const Entries& entries, float topLimit, float bottomLimit, int selectedId,
              MusicSelectDecideButton* decideButton, MusicListInfo* infoPanel,
              CoinChangeCallback onCoinChange);

    void changeSelectedDataIndex(int index) override {
        MusicSelectList::changeSelectedDataIndex(index);
    }
    // Sorts all entries in place, then keeps those that pass the filter. With none left
    // the info panel hides, the decide button locks and the preview stops.
    void applyFilter() override;

protected:
    MusicSelectListFixedItem* createFixedItem() override;
    MusicSelectListItem* createItem() override;
    using MusicSelectList::createItem;

private:
    CoinChangeCallback coinChangeCallback;
};

}  // namespace murex
