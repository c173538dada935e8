#pragma once

#include <functional>

#include "library/CreateFunc.h"
#include "library/PopupBase.h"

namespace engine {
class Sprite;
}
namespace vexelLib {
class Button;
class CustomLabel;
}  // namespace vexelLib

namespace murex {

// "Unlock?" with the coin price and YES / NO: hands the answer to the opener's callbacks;
// the opener checks the coins and does the spending and unlocking. YES plays the unlock
// sound, NO the click; both close the popup (removed after it slides out). Built per use;
// the callbacks are copies kept until replaced. Main thread only.
class MusicSelectUnlockPopup : public vexelLib::PopupBase,
                               public CreateFunc<MusicSelectUnlockPopup> {
public:
    using CreateFunc<MusicSelectUnlockPopup>::create;
    ~MusicSelectUnlockPopup() override = default;
    bool init() override;
    // The price at scale 1.0, or 0.9 above 999.
    void setCoin(int price);

    virtual std::function<void()> getOnYesCallback() const { return onYesCallback; }
    virtual void setOnYesCallback(std::function<void()> callback) {
        onYesCallback = std::move(callback);
    }
    virtual std::function<void()> getOnNoCallback() const { return onNoCallback; }
    virtual void setOnNoCallback(std::function<void()> callback) {
        onNoCallback = std::move(callback);
    }

    vexelLib::CustomLabel* getCoinLabel() const { return coinLabel; }
    vexelLib::Button* getYesButton() const { return yesButton; }
    vexelLib::Button* getNoButton() const { return noButton; }

private:
    vexelLib::CustomLabel* coinLabel = nullptr;
    vexelLib::Button* yesButton = nullptr;
    vexelLib::Button* noButton = nullptr;
    std::function<void()> onYesCallback;
    std::function<void()> onNoCallback;
};

}  // namespace murex
