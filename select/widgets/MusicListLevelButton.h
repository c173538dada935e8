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

// One difficulty button of the selected-song panel: level number, chosen (on) or not
// (off), the best clear mark, a padlock while locked, dimmed while filtered out. It holds
// no selection logic: a tap calls the owner's callback (fixed-order listeners at priority
// 2). The off picture always passes the tap on; the on picture and the padlock only while
// locked. Hidden parts take no touch. The listeners are fixed-order and outlive the button:
// remove them (TouchUtil::removeAllEventListener) before it goes away. Owned by the scene
// graph; the callback is a copy kept until replaced. Main thread only.
class MusicListLevelButton : public engine::Node, public CreateFunc<MusicListLevelButton> {
public:
    using CreateFunc<MusicListLevelButton>::create;
    enum Type : int { Easy = 0, Normal, Hard, Extra, ExtraPlus, Chaos, ChaosPlus, TypeCount };

    static constexpr int TOUCH_PRIORITY = 2;

    // False for a type outside Easy..ChaosPlus, or when the node fails.
    bool init(int type);

    void on();
    void off();
    void setToggleValue(bool value);
    bool getToggleValue() const { return toggleValue; }
    void setLevel(int level);
    // A NoteClearType: 2 to 5 show their mark, anything else none.
    void setClear(int clearType);
    void lock();
    void unlock();
    bool isLock() const;
    void setDark(bool dark);
    void setOnTapCallback(std::function<void()> callback) { onTapCallback = std::move(callback); }
    std::function<void()> getOnTapCallback() const { return onTapCallback; }

    engine::Node* content = nullptr;
    engine::Sprite* onSprite = nullptr;
    engine::Sprite* offSprite = nullptr;
    vexelLib::CustomLabel* onLabel = nullptr;
    vexelLib::CustomLabel* offLabel = nullptr;
    engine::Sprite* clearMark = nullptr;
    engine::Sprite* fullComboMark = nullptr;
    engine::Sprite* hardClearMark = nullptr;
    engine::Sprite* allPerfectMark = nullptr;
    engine::Sprite* lockSprite = nullptr;

private:
    using engine::Node::init;
    bool toggleValue = false;
    std::function<void()> onTapCallback;
};

}  // namespace murex
