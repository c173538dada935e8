#pragma once

#include <functional>

#include "library/CreateFunc.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}
namespace vexelLib {
class CustomLabel;
}

namespace murex {

// The play button of song selection, in one of four looks set by the selected row: play
// (unlock), coin price (lock(price)), locked (lock()) and secret. It highlights while
// pressed, calls the owner's callback and plays its state's sound; it decides nothing.
// Play: callback, then the button sound. Coin price: callback, no sound, and no highlight
// while the player has fewer coins than the price. Locked: nothing at all. Secret:
// callback, then the error buzzer.
// The touch listener is fixed-order (priority 1) on the base picture: remove it (TouchUtil)
// before the button goes away. Owned by the scene graph; the callback is a copy kept until
// replaced. Main thread only.
class MusicSelectDecideButton : public engine::Node, public CreateFunc<MusicSelectDecideButton> {
public:
    using CreateFunc<MusicSelectDecideButton>::create;
    static constexpr int TOUCH_PRIORITY = 1;

    bool init() override;
    void lock(int price);
    void lock();
    void secret();
    void unlock();
    void setOnTapCallback(std::function<void()> callback) { onTapCallback = std::move(callback); }
    std::function<void()> getOnTapCallback() const { return onTapCallback; }

    bool isLocked() const { return locked; }
    bool isSecret() const { return secretState; }
    int getPrice() const { return price; }

    engine::Sprite* baseSprite = nullptr;
    engine::Sprite* pressedSprite = nullptr;
    vexelLib::CustomLabel* priceLabel = nullptr;
    engine::Sprite* coinIcon = nullptr;

private:
    // Dimmed or white; the coin icon and price shown or not; the two state flags.
    void _setLook(bool dim, bool showPrice, bool isLocked, bool isSecret);

    int price = 0;
    bool locked = false;
    bool secretState = false;
    std::function<void()> onTapCallback;
};

}  // namespace murex
