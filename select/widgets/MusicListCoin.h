#pragma once

#include "library/CreateFunc.h"
#include "platform/engine/nodes/Node.h"

namespace vexelLib {
class CustomLabel;
}

namespace murex {

// The coin counter of song selection. Building it credits the coins of the plays that
// ended (PrivateKVS's pending coins, cleared) to the player's settings at once, then counts the
// label up from the old total; a badge "+points" shows while points were earned and fades
// after 2 s. Owned by the scene graph. Main thread only.
class MusicListCoin : public engine::Node, public CreateFunc<MusicListCoin> {
public:
    using CreateFunc<MusicListCoin>::create;
    static constexpr float COUNT_DELAY = 0.5f;
    static constexpr float COUNT_DURATION = 1.0f;

    bool init() override;
    // Counts to the total: after 0.5 s, over 1 s on a sine ease, ending on it exactly. A new
    // count replaces a running one and starts from that one's target, not from the label.
    void updateCoin(int newTotal);

    vexelLib::CustomLabel* getCoinLabel() const { return coinLabel; }
    // Null when the last play earned nothing.
    engine::Node* getBadge() const { return badge; }
    int getShownCoins() const { return shownCoins; }

private:
    int shownCoins = 0;
    int countFrom = 0;
    vexelLib::CustomLabel* coinLabel = nullptr;
    engine::Node* badge = nullptr;
};

}  // namespace murex
