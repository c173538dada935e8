#pragma once

#include <array>
#include <functional>

#include "select/list/MusicSelectListFixedItem.h"

namespace engine {
class Sprite;
}
namespace vexelLib {
class Button;
class ToggleButton;
}  // namespace vexelLib

namespace murex {

class MusicListLevelButton;

// The selected-song panel: title, artist, the difficulty buttons, favourite toggle, pickup
// mark and April-fool note. It chooses the chart (never beyond the first locked one),
// offers play, coin unlock or the unlock conditions on the decide button, starts the
// preview 0.5 s after the selection settles, runs the coin unlock and, on decide, writes
// the current selection and leaves song selection. On song 67200, once a chart is cleared
// and while song 67300 is locked, six taps on the title's first letter start the scene's
// hidden-song sequence.
//
// Made by the song list and kept as its child; the level buttons' fixed-order listeners
// are removed with every listener when the scene is left. Main thread only.
//
// Decision: a hidden song whose first chart is still locked plays no preview at all, the
// one left pending is cancelled and no new one is scheduled.
// Decision: disabling the panel cancels the preview it has scheduled; enabling it asks
// again.
// Decision: each difficulty keeps its own button; one the song lacks is hidden (takes no tap).
// Decision: a preferred difficulty the song lacks selects the nearest easier chart, else harder.
// Decision: the selection turns buttons on and off through their toggle values, so a
// button's value is its look; swapping between the chaos and the normal buttons of slots 0
// and 1 carries the look of the selected slot over.
class MusicSelectMusicListFixedItem : public MusicSelectListFixedItem {
public:
    using CoinChangeCallback = std::function<void(int)>;

    static constexpr float HEIGHT = 195.0f;
    static constexpr int SLOTS = 5;
    static constexpr int PREVIEW_ACTION_TAG = 1234;
    static constexpr float PREVIEW_DELAY = 0.5f;
    static constexpr int TRIGGER_MUSIC_ID = 67200;
    static constexpr int UNKNOWN_MUSIC_ID = 67300;
    static constexpr int TRIGGER_TAPS = 6;
    static constexpr float SUBTITLE_MAX_WIDTH = 450.0f;

    static MusicSelectMusicListFixedItem* create(MusicSelectDecideButton* decideButton,
                                                 MusicListInfo* infoPanel,
                                                 CoinChangeCallback onCoinChange);
    bool init(MusicSelectDecideButton* decideButton, MusicListInfo* infoPanel,
              CoinChangeCallback onCoinChange);

    void enable() override;
    void disable() override;
    float getHeight() const override { return HEIGHT; }
    void setData(std::shared_ptr<MusicSelectListData> entry) override;
    void decide() override;

    void refresh(bool preview);
    void setLevelIndex(int index, bool playSound, bool preview);
    void updateDecideButton();
    void refreshPreview();
    void onLevelButtonTapped(int index);
    void showSecretUnlockCondition(int index);
    void unlock(int index);
    void updateMusicInfo();

    void setOnLevelIndexChangeCallback(std::function<void(int)> callback) {
        onLevelIndexChange = std::move(callback);
    }
    void setOnSecretTapCallback(std::function<void()> callback) {
        onSecretTap = std::move(callback);
    }
    void setOnLockTapCallback(std::function<void()> callback) { onLockTap = std::move(callback); }

    // Slots, the level index and the preferred one are difficulties, never list positions.
    int getLevelIndex() const { return levelIndex; }
    int getPreferredLevelIndex() const { return preferredLevelIndex; }
    int getFirstLockedIndex() const { return firstLockedIndex; }
    bool isChaosMode() const { return chaosMode; }
    MusicListLevelButton* getLevelButton(int slot) const {
        return shownLevelButtons[static_cast<size_t>(slot)];
    }
    vexelLib::ToggleButton* getFavoriteToggle() const { return favoriteToggle; }
    engine::Sprite* getPickupMark() const { return pickupMark; }
    vexelLib::CustomLabel* getAprilFoolLabel() const { return aprilFoolLabel; }
    vexelLib::Button* getHiddenTriggerButton() const { return hiddenTriggerButton; }

private:
    using MusicSelectListFixedItem::init;
    bool _isHiddenSong() const;
    // The slot's chart in the entry's lists, -1 when the song has no chart of that difficulty.
    int _chartPosition(int slot) const;

    CoinChangeCallback coinChangeCallback;
    std::array<MusicListLevelButton*, SLOTS> shownLevelButtons{};
    std::array<MusicListLevelButton*, SLOTS> normalLevelButtons{};
    MusicListLevelButton* chaosButton0 = nullptr;
    MusicListLevelButton* chaosButton1 = nullptr;
    vexelLib::ToggleButton* favoriteToggle = nullptr;
    engine::Sprite* pickupMark = nullptr;
    vexelLib::CustomLabel* aprilFoolLabel = nullptr;
    vexelLib::Button* hiddenTriggerButton = nullptr;
    int hiddenTapCount = 0;
    int levelIndex = 0;
    int preferredLevelIndex = 0;
    int firstLockedIndex = SLOTS;
    bool chaosMode = false;
    std::function<void(int)> onLevelIndexChange;
    std::function<void()> onSecretTap;
    std::function<void()> onLockTap;
};

}  // namespace murex
