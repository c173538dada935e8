/*
 * Builds the on and off looks of one difficulty on top of each other and switches between them by
 * visibility alone. Everything that can be dimmed hangs under content, whose colour cascades,
 * while the padlock sits beside it and keeps its full colour. Visibility is also state: the
 * padlock's decides whether the button counts as locked and whether a tap on the on picture is
 * passed on.
 */
#include "select/widgets/MusicListLevelButton.h"

#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/TouchUtil.h"
#include "library/Utility.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

using vexelLib::LayoutUtil;

namespace {

struct Look {
    const char* on;
    const char* off;
    const char* clear;
    FontType onFont;
    FontType offFont;
};

// Indexed by Type, so the rows must keep the order of that enum. Extra and ExtraPlus share their
// fonts, as do Chaos and ChaosPlus.
const Look LOOKS[MusicListLevelButton::TypeCount] = {
    {"music_list_difficult_easy_on.png", "music_list_difficult_easy_off.png",
     "music_list_difficult_easy_clear.png", FontType::MiddleBlue, FontType::FillBlue},
    {"music_list_difficult_normal_on.png", "music_list_difficult_normal_off.png",
     "music_list_difficult_normal_clear.png", FontType::MiddleOrange, FontType::FillOrange},
    {"music_list_difficult_hard_on.png", "music_list_difficult_hard_off.png",
     "music_list_difficult_hard_clear.png", FontType::MiddleRed, FontType::FillRed},
    {"music_list_difficult_ex_on.png", "music_list_difficult_ex_off.png",
     "music_list_difficult_extra_clear.png", FontType::MiddlePurple, FontType::FillPurple},
    {"music_list_difficult_exp_on.png", "music_list_difficult_exp_off.png",
     "music_list_difficult_extraplus_clear.png", FontType::MiddlePurple, FontType::FillPurple},
    {"music_list_difficult_chaos_on.png", "music_list_difficult_chaos_off.png",
     "music_list_difficult_chaos_clear.png", FontType::MiddleChaos, FontType::FillChaos},
    {"music_list_difficult_chaos_plus_on.png", "music_list_difficult_chaos_plus_off.png",
     "music_list_difficult_chaos_plus_clear.png", FontType::MiddleChaos, FontType::FillChaos},
};

// A tint that multiplies the picture's colours: 100 of 255 leaves about 39 percent brightness.
const engine::Color3B DIM(100, 100, 100);

}  // namespace

bool MusicListLevelButton::init(int type) {
    // The range is checked first because type indexes LOOKS right after.
    if (type < 0 || type >= TypeCount || !engine::Node::init()) return false;
    const Look& look = LOOKS[type];
    setCascadeOpacityEnabled(true);
    content = LayoutUtil::createNode(this, {0, 0}, 0, true);
    content->setCascadeColorEnabled(true);
    content->setColor(engine::Color3B::WHITE);

    // The parts start in the off look, matching toggleValue's initial false.
    onSprite = LayoutUtil::createSprite(content, look.on, 1);
    onSprite->setVisible(false);
    offSprite = LayoutUtil::createSprite(content, look.off, 0);
    onLabel = LayoutUtil::createBMFont(content, look.onFont, "", {11, 9}, {0.5f, 0.5f}, 2);
    onLabel->setScale(0.65853f);
    onLabel->setVisible(false);
    offLabel = LayoutUtil::createBMFont(content, look.offFont, "", {11, 15.5f}, {0.5f, 0.5f}, 2);
    offLabel->setScale(0.7317f);
    // The four marks share one spot; setClear shows at most one of them.
    const engine::Vec2 markAt(-21.5f, 12);
    clearMark = LayoutUtil::createSprite(content, look.clear, markAt, 3);
    fullComboMark =
        LayoutUtil::createSprite(content, "music_list_difficult_fullcombo.png", markAt, 3);
    hardClearMark = LayoutUtil::createSprite(content, "music_list_difficult_hard.png", markAt, 3);
    allPerfectMark =
        LayoutUtil::createSprite(content, "music_list_difficult_all_perfect.png", markAt, 3);
    for (engine::Sprite* mark : {clearMark, fullComboMark, hardClearMark, allPerfectMark})
        mark->setVisible(false);
    lockSprite = LayoutUtil::createSprite(this, "music_select_lock.png", {10, 1}, 4);
    lockSprite->setScale(0.813f);
    lockSprite->setVisible(false);

    auto none = [] {};
    // The callback is looked up at the time of the tap, so it may be set or replaced after init.
    vexelLib::TouchUtil::addEventListenerTouchOneByOne(
        offSprite, none, none,
        [this] {
            if (onTapCallback) onTapCallback();
        },
        none, true, true, TOUCH_PRIORITY);
    // The chosen chart again does nothing, unless it is locked (the panel offers the unlock).
    for (engine::Node* target :
         {static_cast<engine::Node*>(onSprite), static_cast<engine::Node*>(lockSprite)}) {
        vexelLib::TouchUtil::addEventListenerTouchOneByOne(
            target, none, none,
            [this] {
                if (onTapCallback && lockSprite->isVisible()) onTapCallback();
            },
            none, true, true, TOUCH_PRIORITY);
    }
    return true;
}

// Changes the look only; toggleValue follows just through setToggleValue.
void MusicListLevelButton::on() {
    onSprite->setVisible(true);
    onLabel->setVisible(true);
    offSprite->setVisible(false);
    offLabel->setVisible(false);
}

void MusicListLevelButton::off() {
    onSprite->setVisible(false);
    onLabel->setVisible(false);
    offSprite->setVisible(true);
    offLabel->setVisible(true);
}

void MusicListLevelButton::setToggleValue(bool value) {
    toggleValue = value;
    value ? on() : off();
}

// Both labels get the text, so a later toggle needs no refresh.
void MusicListLevelButton::setLevel(int level) {
    const std::string text = vexelLib::Utility::toString<int>(level);
    onLabel->setString(text);
    offLabel->setString(text);
}

void MusicListLevelButton::setClear(int clearType) {
    clearMark->setVisible(clearType == 2);
    hardClearMark->setVisible(clearType == 3);
    fullComboMark->setVisible(clearType == 4);
    allPerfectMark->setVisible(clearType == 5);
}

// Uses the same tint as setDark, so whichever of lock, unlock and setDark is called last decides
// the brightness.
void MusicListLevelButton::lock() {
    lockSprite->setVisible(true);
    content->setColor(DIM);
}

// Resets the tint to white even if setDark(true) was called before; a button that should stay
// dimmed needs setDark again afterwards.
void MusicListLevelButton::unlock() {
    content->setColor(engine::Color3B::WHITE);
    lockSprite->setVisible(false);
}

// There is no separate flag: hiding the padlock by any other way also unlocks the button.
bool MusicListLevelButton::isLock() const { return lockSprite->isVisible(); }

// Leaves the padlock alone: setDark(false) on a locked button brightens it, yet isLock() stays
// true.
void MusicListLevelButton::setDark(bool dark) {
    content->setColor(dark ? DIM : engine::Color3B::WHITE);
}

}  // namespace murex
