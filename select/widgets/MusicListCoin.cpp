/*
 * Shows the old coin total first and then counts to the new one, using the same updateCoin path
 * for the coins just credited as for later changes. The count runs as a tween on this node and
 * writes the label, while the badge fades on a tween of its own.
 */
#include "select/widgets/MusicListCoin.h"

#include <cmath>

#include "data/tables/PrivateKVS.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Tween.h"
#include "library/Utility.h"

namespace murex {

using vexelLib::LayoutUtil;
using vexelLib::Utility;

bool MusicListCoin::init() {
    if (!engine::Node::init()) return false;
    PrivateKVS* settings = PrivateKVS::getInstance();
    // Must be read before the pending coins are credited, or the count would start at its own
    // target.
    shownCoins = settings->getCoin();
    const int earned = settings->creditPendingCoin();

    LayoutUtil::createSprite(this, "music_select_coin_back.png", {0, 0}, 0);
    coinLabel =
        LayoutUtil::createBMFont(this, FontType::SmallGoldNumber,
                                 Utility::toString<int>(shownCoins), {20, 0}, {0.5f, 0.5f}, 1);
    if (earned > 0) {
        badge = LayoutUtil::createNode(this, {0, -55}, 0, true);
        LayoutUtil::createSprite(badge, "music_select_coin_add.png", {0, 0}, 0);
        vexelLib::CustomLabel* points = LayoutUtil::createBMFont(
            badge, FontType::SmallGoldNumber, "+" + Utility::toString<int>(earned), {0, -7},
            {0.5f, 0.5f}, 1);
        if (earned > 9999) points->setScale(0.8f);
        vexelLib::Tween::single(0.5f)->delay(2.0f)->alpha(0.0f)->play(badge, 0.0f);
    }
    updateCoin(settings->getCoin());
    return true;
}

void MusicListCoin::updateCoin(int newTotal) {
    countFrom = shownCoins;
    shownCoins = newTotal;
    const int from = countFrom;
    vexelLib::CustomLabel* label = coinLabel;
    vexelLib::Tween::single(COUNT_DURATION)
        ->delay(COUNT_DELAY)
        ->onUpdate([label, from, newTotal](float t) {
            // The ease starts fast and slows down: from 100 to 200, half the time already shows
            // 170. The cast drops fractions, so onComplete writes the exact total.
            const double shown =
                from + (newTotal - from) * std::sin(static_cast<double>(t) * M_PI / 2.0);
            label->setString(Utility::toString<int>(static_cast<int>(shown)));
        })
        ->onComplete([label, newTotal] { label->setString(Utility::toString<int>(newTotal)); })
        ->play(this, 0.0f);
}

}  // namespace murex
