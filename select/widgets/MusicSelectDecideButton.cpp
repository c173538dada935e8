/*
 * Builds the button's pictures and price text once, then turns touches into a highlight, a
 * callback and a sound. init() creates the nodes and the touch listener, whose handlers read the
 * current look at touch time, so a look can change without renewing the listener. lock(), secret()
 * and unlock() all go through _setLook(), which sets colour, visibility and flags together, so
 * just the stored price is left over from an earlier look.
 */
#include "select/widgets/MusicSelectDecideButton.h"

#include "data/tables/PrivateKVS.h"
#include "library/AudioManager.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/TouchUtil.h"
#include "library/Utility.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

using vexelLib::LayoutUtil;

bool MusicSelectDecideButton::init() {
    if (!engine::Node::init()) return false;
    baseSprite = LayoutUtil::createSprite(this, "music_select_play.png", {0, 0}, 0);
    pressedSprite = LayoutUtil::createSprite(this, "music_select_play_on.png", {0, 0}, 1);
    pressedSprite->setVisible(false);
    priceLabel =
        LayoutUtil::createBMFont(this, FontType::GoldNumber, "", {0, -25}, {0.5f, 0.5f}, 3);
    priceLabel->setVisible(false);
    coinIcon = LayoutUtil::createSprite(this, "music_select_coin.png", {0, 30}, 2);
    coinIcon->setVisible(false);

    vexelLib::TouchUtil::addEventListenerTouchOneByOne(
        baseSprite,
        [this] {
            // The price counts only while its label shows: after lock(500) and then unlock(),
            // price is still 500 but is not compared with the coins.
            if (priceLabel->isVisible() && PrivateKVS::getInstance()->getCoin() < price) return;
            if (locked) return;
            pressedSprite->setVisible(true);
        },
        [] {},
        [this] {
            if (locked) return;
            if (onTapCallback) onTapCallback();
            // The look is read after the callback, so a callback that calls unlock() on a priced
            // button hides the label and the button sound plays.
            if (!priceLabel->isVisible()) {
                vexelLib::AudioManager* audio = vexelLib::AudioManager::getInstance();
                secretState ? audio->playBubuuSe() : audio->playTitleButtonSe();
            }
            pressedSprite->setVisible(false);
        },
        [this] { pressedSprite->setVisible(false); }, true, true, TOUCH_PRIORITY);
    return true;
}

void MusicSelectDecideButton::_setLook(bool dim, bool showPrice, bool isLocked, bool isSecret) {
    const engine::Color3B color = dim ? engine::Color3B(100, 100, 100) : engine::Color3B::WHITE;
    baseSprite->setColor(color);
    pressedSprite->setColor(color);
    coinIcon->setVisible(showPrice);
    priceLabel->setVisible(showPrice);
    locked = isLocked;
    secretState = isSecret;
}

void MusicSelectDecideButton::lock(int newPrice) {
    // The locked flag stays false here: a priced button must still pass its taps to the callback.
    _setLook(true, true, false, false);
    priceLabel->setString(vexelLib::Utility::toString<int>(newPrice));
    price = newPrice;
}

void MusicSelectDecideButton::lock() { _setLook(true, false, true, false); }

void MusicSelectDecideButton::secret() { _setLook(true, false, false, true); }

void MusicSelectDecideButton::unlock() { _setLook(false, false, false, false); }

}  // namespace murex
