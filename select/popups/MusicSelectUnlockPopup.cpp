/*
 * Builds a framed yes/no window with a coin price and passes the answer on through two optional
 * callbacks. init creates the label and buttons, and setCoin fills in the price afterwards, so it
 * needs a successful init. Either answer runs its callback first and closes the window last.
 */
#include "select/popups/MusicSelectUnlockPopup.h"

#include "data/MasterText.h"
#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Utility.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

using vexelLib::LayoutUtil;

bool MusicSelectUnlockPopup::init() {
    if (!vexelLib::PopupBase::init(engine::Size(933, 267))) return false;
    LayoutUtil::createBMFont(contentNode, FontType::SystemFont3,
                             MasterText::getText(TextId::UnlockConfirm), {0, 90}, 0);
    engine::Sprite* coin =
        LayoutUtil::createSprite(contentNode, "music_select_coin.png", {-80, 20});
    coin->setScale(0.7f);
    coinLabel = LayoutUtil::createBMFont(contentNode, FontType::MiddleOrange, "", {20, 25}, 3);

    yesButton = vexelLib::Button::create("common_yes_button.png", "", true);
    noButton = vexelLib::Button::create("common_no_button.png", "", true);
    if (!yesButton || !noButton) return false;
    // The YES handler plays the unlock sound itself, so the button's own sound is turned off.
    yesButton->setIsPlaySound(false);
    yesButton->setPosition(-125, -70);
    noButton->setPosition(125, -70);
    contentNode->addChild(yesButton);
    contentNode->addChild(noButton);
    yesButton->setOnTouchEnd([this] {
        // Calling an empty std::function throws, so an unset callback is skipped.
        if (onYesCallback) onYesCallback();
        vexelLib::AudioManager::getInstance()->PlayUnlockSe();
        close(true);
    });
    noButton->setOnTouchEnd([this] {
        if (onNoCallback) onNoCallback();
        close(true);
    });
    return true;
}

void MusicSelectUnlockPopup::setCoin(int price) {
    // Set on every call, so a price of 999 after one of 1000 returns to full size.
    coinLabel->setScale(price > 999 ? 0.9f : 1.0f);
    coinLabel->setString(vexelLib::Utility::toString<int>(price));
}

}  // namespace murex
