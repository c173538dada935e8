/*
 * Turns the selected song entry into a set of difficulty buttons, a chart choice and the action
 * offered on the decide button. setData swaps the button set if needed and calls refresh, which
 * works out each slot's state and the first locked slot, then hands the wanted difficulty to
 * setLevelIndex. That clamps it to a playable slot and updates the decide button, the info panel
 * and the delayed preview. Taps, decide and a finished coin purchase feed back into the same
 * chain, so firstLockedIndex must be current before setLevelIndex runs. levelIndex is what is
 * selected now, while preferredLevelIndex is what the player last asked for.
 */
#include "select/list/MusicSelectMusicListFixedItem.h"

#include <algorithm>

#include "data/GlobalVariables.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UserData.h"
#include "data/WriteThrough.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateScore.h"
#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/ToggleButton.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Sprite.h"
#include "select/entries/FilterUtils.h"
#include "select/popups/MusicSelectSecretUnlockConditionPopup.h"
#include "select/popups/MusicSelectUnlockPopup.h"
#include "select/scene/MusicSelectScene.h"
#include "select/scene/PreviewManager.h"
#include "select/widgets/MusicListInfo.h"
#include "select/widgets/MusicListLevelButton.h"
#include "select/widgets/MusicSelectDecideButton.h"

namespace murex {

using vexelLib::AudioManager;
using vexelLib::LayoutUtil;
using ColorType = vexelLib::CustomLabel::ColorType;

namespace {
const engine::Color3B TRIGGER_PRESSED{128, 128, 128};
}

MusicSelectMusicListFixedItem* MusicSelectMusicListFixedItem::create(
    MusicSelectDecideButton* button, MusicListInfo* info, CoinChangeCallback onCoinChange) {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) MusicSelectMusicListFixedItem(),
                                        [&](MusicSelectMusicListFixedItem* panel) {
                                            return panel->init(button, info, onCoinChange);
                                        });
}

bool MusicSelectMusicListFixedItem::init(MusicSelectDecideButton* button, MusicListInfo* info,
                                         CoinChangeCallback onCoinChange) {
    if (!MusicSelectListFixedItem::init(button, info)) return false;
    coinChangeCallback = std::move(onCoinChange);
    // The preference starts from the level index that decide stored globally, so the difficulty
    // carries over when the panel is built again.
    preferredLevelIndex = GlobalVariables::getInstance()->getSelectedLevelIndex();

    LayoutUtil::createSprite(this, "music_select_list_selected_frame.png", {0, 0}, {0, 0.5f}, 0);

    hiddenTriggerButton = vexelLib::Button::create("music_select_black.png", "", true);
    hiddenTriggerButton->setPosition(75, 34);
    hiddenTriggerButton->setScale(10);
    hiddenTriggerButton->setCascadeOpacityEnabled(true);
    // Zero opacity keeps the button unseen even while it is visible to touches; setVisible is what
    // arms or disarms it.
    hiddenTriggerButton->setOpacity(0);
    hiddenTriggerButton->setVisible(false);
    hiddenTriggerButton->setTouchAreaSize(150, 150);
    // The touch-end handler below plays its own note sound, so the button's standard sound is
    // turned off.
    hiddenTriggerButton->setIsPlaySound(false);
    addChild(hiddenTriggerButton, 1);

    titleHeadLabel = LayoutUtil::createBMFont(this, FontType::Large, "", {75, 34}, {0.5f, 0.5f}, 2);
    titleHeadLabel->setScale(0.9f);
    titleTailLabel =
        LayoutUtil::createBMFont(this, FontType::MiddleOrange, "", {145, 45}, {0, 0.5f}, 2);
    titleTailLabel->setLineSpacing(-15);
    subTitleLabel =
        LayoutUtil::createBMFont(this, FontType::SmallOrange, "", {150, 0}, {0, 0.5f}, 2);
    subTitleLabel->setMask(-270, 210, 230);

    const bool english = UserData::getInstance()->isEnglish();
    aprilFoolLabel = LayoutUtil::createBMFont(
        this, FontType::SmallRed, english ? "April Fool's Day Only" : "エイプリルフール限定",
        {286, -36}, {0, 0.5f}, 2);
    if (english) aprilFoolLabel->setScale(0.8f);
    aprilFoolLabel->setVisible(false);

    for (int i = 0; i < SLOTS; ++i) {
        MusicListLevelButton* levelButton = MusicListLevelButton::create(i);
        if (!levelButton) return false;
        // Slots stand 106 apart, at x = 112, 218, 324, 430 and 536; the chaos pair below reuses
        // the first two positions.
        levelButton->setPosition(112.0f + 106.0f * static_cast<float>(i), -56);
        levelButton->setLevel(0);
        levelButton->setOnTapCallback([this, i] { onLevelButtonTapped(i); });
        addChild(levelButton, 3);
        normalLevelButtons[static_cast<size_t>(i)] = levelButton;
        shownLevelButtons[static_cast<size_t>(i)] = levelButton;
    }
    // Matches the initial levelIndex of 0. setLevelIndex changes toggle values only when the index
    // changes, so a first song that selects slot 0 would otherwise show no button as on.
    normalLevelButtons[0]->setToggleValue(true);
    chaosButton0 = MusicListLevelButton::create(static_cast<int>(MusicListLevelButton::Chaos));
    chaosButton1 = MusicListLevelButton::create(static_cast<int>(MusicListLevelButton::ChaosPlus));
    if (!chaosButton0 || !chaosButton1) return false;
    // The chaos buttons report slot 0 or 1, not their own type number, so the tap handling is the
    // same in both modes. They stay hidden until setData puts them into shownLevelButtons.
    int slot = 0;
    for (MusicListLevelButton* chaos : {chaosButton0, chaosButton1}) {
        chaos->setPosition(112.0f + 106.0f * static_cast<float>(slot), -56);
        chaos->setLevel(0);
        chaos->setVisible(false);
        chaos->setOnTapCallback([this, slot] { onLevelButtonTapped(slot); });
        addChild(chaos, 3);
        ++slot;
    }
    chaosButton0->setToggleValue(true);

    favoriteToggle = vexelLib::ToggleButton::create("music_select_favorite_on.png",
                                                    "music_select_favorite_off.png", false);
    favoriteToggle->setPosition(-17, 90);
    favoriteToggle->setOnChanged([this](bool on) {
        if (data) data->setFavorite(on);
    });
    addChild(favoriteToggle, 4);

    pickupMark = LayoutUtil::createSprite(this, "music_select_pickup.png", {80, 80}, 4);
    pickupMark->setVisible(false);

    hiddenTriggerButton->setOnTouchBegin([this] { titleHeadLabel->setColor(TRIGGER_PRESSED); });
    hiddenTriggerButton->setOnTouchCancel(
        [this] { titleHeadLabel->setColor(engine::Color3B::WHITE); });
    hiddenTriggerButton->setOnTouchEnd([this] {
        AudioManager::getInstance()->playNoteSe2();
        titleHeadLabel->setColor(engine::Color3B::WHITE);
        // The first five taps only count; the sixth and later ones reach the scene lookup. setData
        // sets the count back to zero whenever it arms the button.
        if (++hiddenTapCount < TRIGGER_TAPS) return;
        auto* scene =
            dynamic_cast<MusicSelectScene*>(engine::Director::getInstance()->getRunningScene());
        // The cast gives null when the running scene is of another type, and the tap then does
        // nothing more.
        if (scene) scene->playUnknownSequence();
    });
    return true;
}

void MusicSelectMusicListFixedItem::enable() {
    MusicSelectListFixedItem::enable();
    vexelLib::PreviewManager::getInstance()->setEnable(true);
    refresh(true);
}

void MusicSelectMusicListFixedItem::disable() {
    MusicSelectListFixedItem::disable();
    // A preview can be waiting in the tagged action or already playing, so both the action and the
    // manager are stopped.
    stopActionByTag(PREVIEW_ACTION_TAG);
    vexelLib::PreviewManager* previews = vexelLib::PreviewManager::getInstance();
    previews->setEnable(false);
    previews->stop();
}

// Order matters here: the id comparison needs the previous entry in data, the button swap has to
// be done before refresh uses shownLevelButtons, and the colours and the hidden trigger read data
// after the base call has taken the new entry. A null entry is accepted and counts as not chaos.
void MusicSelectMusicListFixedItem::setData(std::shared_ptr<MusicSelectListData> entry) {
    // Setting the same song again leaves a running preview alone at this point; another song or a
    // null on either side stops it.
    if (!entry || !data || entry->getId() != data->getId())
        vexelLib::PreviewManager::getInstance()->stop();

    const bool chaos = entry && entry->isChaos();
    // Only slots 0 and 1 have a chaos version; slots 2 to 4 keep the same button in both modes.
    // With levelIndex 1, entering chaos mode sets chaosButton0 off and chaosButton1 on; with
    // levelIndex 3 both are set off, as the selected look stays on slot 3.
    if (chaos != chaosMode) {
        MusicListLevelButton* to0 = chaos ? chaosButton0 : normalLevelButtons[0];
        MusicListLevelButton* to1 = chaos ? chaosButton1 : normalLevelButtons[1];
        for (int slot = 0; slot < 2; ++slot) {
            MusicListLevelButton* from = shownLevelButtons[static_cast<size_t>(slot)];
            MusicListLevelButton* to = slot == 0 ? to0 : to1;
            // Only the outgoing button is hidden here. refresh makes the incoming one visible if
            // the song has a chart for that slot.
            from->setVisible(false);
            // on() and off() leave the toggle value alone, so the look comes from the slot
            // that is selected, not from the button's stored value.
            to->setToggleValue(slot == levelIndex);
            shownLevelButtons[static_cast<size_t>(slot)] = to;
        }
        chaosMode = chaos;
    }
    aprilFoolLabel->setVisible(entry && entry->isAprilFool());

    MusicSelectListFixedItem::setData(entry);
    pickupMark->setVisible(data && data->isPickup());

    // The first match wins: grey, then pickup, then chaos. A chaos song that is also a pickup is
    // therefore drawn in the pickup colour.
    ColorType color = ColorType::Normal;
    if (data && UnknownUtils::isUnlockTriggerMusic(data->getId()))
        color = ColorType::GrayScale;
    else if (data && data->isPickup())
        color = ColorType::Pickup;
    else if (chaosMode)
        color = ColorType::Chaos;
    for (vexelLib::CustomLabel* label : {titleHeadLabel, titleTailLabel, subTitleLabel})
        label->setColorMode(color);

    if (data && data->getId() == TRIGGER_MUSIC_ID &&
        !PrivateScore::getInstance()->get(UNKNOWN_MUSIC_ID).unlocked && data->isClearAnyChart()) {
        hiddenTapCount = 0;
        hiddenTriggerButton->setVisible(true);
        // Has to follow the colour loop above, which would otherwise set the first letter back to
        // the song's ordinary colour.
        titleHeadLabel->setGrayScaleMode();
    } else {
        hiddenTriggerButton->setVisible(false);
    }
    refresh(true);
}

// Rebuilds everything that depends on the entry, the scores or the filter. Pass false to keep the
// chain from scheduling a preview, as the coin purchase does.
void MusicSelectMusicListFixedItem::refresh(bool preview) {
    if (!data) {
        vexelLib::PreviewManager::getInstance()->stop();
        return;
    }
    const FilterUtils::Groups groups = GlobalVariables::getInstance()->musicFilterConditions;
    // SLOTS, one past the last slot, stands for no locked chart, so the clamp in setLevelIndex
    // then has no effect.
    int firstLocked = SLOTS;
    PrivateScore* scores = PrivateScore::getInstance();
    for (int i = 0; i < SLOTS; ++i) {
        MusicListLevelButton* button = shownLevelButtons[static_cast<size_t>(i)];
        // Buttons are reused from song to song, so a lock left by the previous one is taken off
        // before the new state is worked out.
        button->unlock();
        const int chart = _chartPosition(i);
        // A slot without a chart is skipped before the lock test, so a gap never counts as the
        // first locked slot.
        if (chart < 0) {
            button->setVisible(false);
            continue;
        }
        button->setVisible(true);
        button->setLevel(data->getLevel(chart));
        button->setClear(scores->get(data->getNoteId(chart)).state);
        if (firstLocked == SLOTS && !data->isUnlocked(chart)) firstLocked = i;
        button->setDark(button->isLock() ||
                        !FilterUtils::isEnable(data->getMusicData(), chart, groups));
    }
    firstLockedIndex = firstLocked;
    // The first locked chart stays visible because it can be selected and unlocked; harder ones
    // are hidden until then. If slots 0 and 1 are open and 2 to 4 locked, slot 2 shows the lock
    // and slots 3 and 4 disappear.
    if (firstLocked < SLOTS) {
        shownLevelButtons[static_cast<size_t>(firstLocked)]->lock();
        for (int i = firstLocked + 1; i < SLOTS; ++i)
            shownLevelButtons[static_cast<size_t>(i)]->setVisible(false);
    }

    subTitleLabel->resetSubText();
    if (_isHiddenSong()) {
        // Needed here as well as in refreshPreview, which is not reached when preview is false.
        stopActionByTag(PREVIEW_ACTION_TAG);
        setText("???????", "????");
    } else {
        setText(data->getTitleForFixedItem(), data->getSubTitle());
        const MusicData& music = data->getMusicData();
        // Only some songs carry this option, which is why the sub text is reset before each text
        // change.
        if (music.hasOption("ArtistTextScale"))
            subTitleLabel->applySubTextScale(music.getValue<int>("ArtistTextScale", 0),
                                             music.getValue<float>("ArtistTextScale", 1));
    }
    if (subTitleLabel->getContentSize().width > SUBTITLE_MAX_WIDTH)
        subTitleLabel->startAutoScroll();
    else
        subTitleLabel->finishAutoScroll();

    favoriteToggle->setActive(data->isFavorite());
    // Uses the preference, not the current levelIndex, so a song with fewer charts lowers the
    // selection only for itself. With a preference of 3, a song ending at slot 1 selects 1, and
    // the next full, unlocked song selects 3 again.
    setLevelIndex(preferredLevelIndex, false, preview);
}

bool MusicSelectMusicListFixedItem::_isHiddenSong() const {
    // The first locked slot must be 0 and its chart secret; a song with an open slot 0, or one
    // that is merely priced there, shows its title.
    return data && firstLockedIndex == 0 && data->isSecret(_chartPosition(0));
}

int MusicSelectMusicListFixedItem::_chartPosition(int slot) const {
    return data ? data->getMusicData().getChartPosition(slot) : -1;
}

// Picks a slot that has a chart and does not lie past the first locked one. With charts in slots
// 0, 1, 2 and 4 and nothing locked, index 3 becomes min(3, 4, 5) = 3, has no chart and falls to 2.
// With slot 1 locked, index 4 becomes 1. Negative input becomes 0.
void MusicSelectMusicListFixedItem::setLevelIndex(int index, bool playSound, bool preview) {
    int lastSlot = SLOTS - 1;
    while (lastSlot > 0 && _chartPosition(lastSlot) < 0) --lastSlot;
    index = std::min({index, lastSlot, firstLockedIndex});
    if (index < 1) index = 0;
    if (_chartPosition(index) < 0) {
        // Looks for an easier chart first and climbs only if there is none. If the easiest chart
        // is in slot 2, index 0 ends at 2. The climb cannot pass the first locked slot, since that
        // slot has a chart itself.
        int easier = index;
        while (easier >= 0 && _chartPosition(easier) < 0) --easier;
        if (easier >= 0) {
            index = easier;
        } else {
            while (index < lastSlot && _chartPosition(index) < 0) ++index;
        }
    }
    if (index != levelIndex) {
        if (levelIndex >= 0) {
            if (playSound) {
                AudioManager* audio = AudioManager::getInstance();
                index < levelIndex ? audio->playLevelDownSe() : audio->playLevelUpSe();
            }
            shownLevelButtons[static_cast<size_t>(levelIndex)]->setToggleValue(false);
        }
        shownLevelButtons[static_cast<size_t>(index)]->setToggleValue(true);
        levelIndex = index;
    }
    // Runs even when the index is unchanged, because the song or its unlock state may have changed
    // under the same slot.
    updateDecideButton();
    updateMusicInfo();
    if (preview) refreshPreview();
}

// Unlocked is tested first, then secret, so a secret chart never shows a price. decide and
// onLevelButtonTapped split the cases in the same order; keep the three in step.
void MusicSelectMusicListFixedItem::updateDecideButton() {
    if (!data || !decideButton) return;
    const int chart = _chartPosition(levelIndex);
    if (chart < 0)
        decideButton->lock();
    else if (data->isUnlocked(chart))
        decideButton->unlock();
    else if (data->isSecret(chart))
        decideButton->secret();
    else
        decideButton->lock(data->getRequiredPoint(chart));
}

void MusicSelectMusicListFixedItem::updateMusicInfo() {
    if (!data || !infoPanel) return;
    infoPanel->setData(
        PrivateScore::getInstance()->get(data->getNoteId(_chartPosition(levelIndex))));
}

// Each call drops the pending preview and starts the delay again, so moving quickly through songs
// or levels plays only the one settled on.
void MusicSelectMusicListFixedItem::refreshPreview() {
    stopActionByTag(PREVIEW_ACTION_TAG);
    if (!data || _isHiddenSong()) return;
    const int songId = data->getId();
    const int slot = levelIndex;
    engine::Action* action = engine::Sequence::create(
        {engine::DelayTime::create(PREVIEW_DELAY), engine::CallFunc::create([this, songId, slot] {
             // Checked again after the delay: the entry may have been replaced, or refresh(false)
             // may have moved the level without scheduling a new preview.
             if (!data || data->getId() != songId || levelIndex != slot) return;
             vexelLib::PreviewManager::getInstance()->play(songId,
                                                           data->getNoteId(_chartPosition(slot)));
         })});
    action->setTag(PREVIEW_ACTION_TAG);
    runAction(action);
}

// The first tap on a locked chart only selects it; a second tap on the same button buys it or
// shows its conditions. Tapping an unlocked chart that is already selected schedules its preview
// again.
void MusicSelectMusicListFixedItem::onLevelButtonTapped(int index) {
    const int chart = _chartPosition(index);
    if (chart < 0) return;
    if (index != levelIndex || data->isUnlocked(chart)) {
        preferredLevelIndex = index;
        setLevelIndex(index, true, true);
        // Passes the slot setLevelIndex settled on, after its clamping.
        if (onLevelIndexChange) onLevelIndexChange(levelIndex);
        return;
    }
    if (!data->isSecret(chart)) {
        unlock(index);
    } else {
        AudioManager::getInstance()->playBubuuSe();
        showSecretUnlockCondition(index);
    }
}

void MusicSelectMusicListFixedItem::showSecretUnlockCondition(int index) {
    if (!data) return;
    MusicSelectSecretUnlockConditionPopup* popup = MusicSelectSecretUnlockConditionPopup::create();
    if (!popup) return;
    popup->setNoteId(data->getNoteId(_chartPosition(index)));
    popup->open(true);
}

void MusicSelectMusicListFixedItem::unlock(int index) {
    const int chart = _chartPosition(index);
    if (chart < 0) return;
    const int price = data->getRequiredPoint(chart);
    // Having exactly the price is enough: 100 coins pay for a 100-coin chart, while 99 only play
    // the refusal sound.
    if (PrivateKVS::getInstance()->getCoin() < price) {
        AudioManager::getInstance()->playBubuuSe();
        return;
    }
    AudioManager::getInstance()->playClickSe();
    MusicSelectUnlockPopup* popup = MusicSelectUnlockPopup::create();
    if (!popup) return;
    popup->setCoin(price);
    // The price and note id are captured by value, so the purchase applies to the chart the popup
    // was opened for, whatever is selected later.
    const int noteId = data->getNoteId(chart);
    popup->setOnYesCallback([this, price, noteId] {
        PrivateKVS* kvs = PrivateKVS::getInstance();
        // Read before the deduction, so the callback can be given the new balance: 500 coins and a
        // price of 120 report 380.
        const int coins = kvs->getCoin();
        kvs->addCoin(-price);
        PrivateScore* scores = PrivateScore::getInstance();
        ScoreData score = scores->get(noteId);
        // A note id of 0 marks a score without a record of its own, so it gets the id before being
        // stored.
        if (score.note_id == 0) score.note_id = noteId;
        score.unlocked = true;
        writeThrough(*scores, score);
        // Comes after the score is stored, so the button states are worked out with the chart
        // unlocked. The preference applies again: with 3 preferred and slot 1 just bought, the
        // selection moves on to slot 2 if that is now the first locked one.
        refresh(false);
        if (coinChangeCallback) coinChangeCallback(coins - price);
    });
    popup->open(true);
}

// Does nothing without an entry, because _chartPosition then returns -1; this is what protects the
// uses of data below.
void MusicSelectMusicListFixedItem::decide() {
    const int chart = _chartPosition(levelIndex);
    if (chart < 0) return;
    if (data->isUnlocked(chart)) {
        const int songId = data->getId();
        const int chartId = data->getNoteId(chart);
        GlobalVariables* selection = GlobalVariables::getInstance();
        // The selection is written before gotoNextScene, so it is complete when the change of
        // scene begins. The stored level is the slot being played, which can be lower than the
        // preference.
        selection->setSelectedCourseId(0);
        selection->setSelectedMusicId(songId);
        selection->setSelectedNoteId(chartId);
        selection->setSelectedLevelIndex(levelIndex);
        if (SpecialUtils::isOpen())
            SpecialUtils::progressStep(songId);
        else if (UnknownUtils::getOpenedUnknownMusicId() > 0)
            UnknownUtils::close();
        gotoNextScene(songId, chartId);
    } else if (data->isSecret(chart)) {
        showSecretUnlockCondition(levelIndex);
    } else {
        unlock(levelIndex);
    }
}

}  // namespace murex
