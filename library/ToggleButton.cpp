/*
 * Wraps one button whose picture follows the active flag. A tap runs toggle, which flips the flag
 * and swaps the frame through _show, and then calls onChanged; setActive and toggle called from
 * code stop short of that last step.
 */
#include "library/ToggleButton.h"

#include "library/Button.h"
#include "library/CreateFunc.h"

namespace vexelLib {

ToggleButton* ToggleButton::create(const std::string& activeFrame, const std::string& inactiveFrame,
                                   bool active) {
    return autoreleasedIfInit(new (std::nothrow) ToggleButton(), [&](ToggleButton* toggle) {
        return toggle->init(activeFrame, inactiveFrame, active);
    });
}

ToggleButton::~ToggleButton() = default;

bool ToggleButton::init(const std::string& activeName, const std::string& inactiveName,
                        bool isActiveNow) {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    // Init clears the callback, so it has to be set after create.
    onChanged = nullptr;

    button = Button::create(isActiveNow ? activeName : inactiveName, "", true);
    if (!button) return false;
    button->setCascadeOpacityEnabled(true);
    addChild(button);
    setContentSize(button->getContentSize());

    activeFrame = activeName;
    inactiveFrame = inactiveName;
    active = isActiveNow;

    button->setOnTouchEnd([this] {
        toggle();
        if (onChanged) {
            // The copy keeps the running function alive if the callback itself calls setOnChanged
            // and so replaces the stored one.
            ChangedCallback callback = onChanged;
            callback(active);
        }
    });
    return true;
}

void ToggleButton::_show() { button->setTexture(active ? activeFrame : inactiveFrame); }

void ToggleButton::setActive(bool value) {
    if (value == active) return;
    toggle();
}

void ToggleButton::toggle() {
    // The flag flips before _show, which reads it to choose the frame.
    active = !active;
    _show();
}

}  // namespace vexelLib
