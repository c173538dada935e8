/*
 * Steps through frame names on top of the base button's tap handling. A tap runs the base's end
 * handling, then _next() picks the following index and _updateIndex() reports and shows it, so the
 * change callback comes after the base has finished with the tap.
 */
#include "library/SequentialToggleButton.h"

#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"

namespace vexelLib {

SequentialToggleButton* SequentialToggleButton::create(const std::string& frame,
                                                       const std::string& pressedFrame,
                                                       const std::vector<std::string>& frameNames,
                                                       const engine::Vec2& overlayPosition,
                                                       int32_t index) {
    return autoreleasedIfInit(
        new (std::nothrow) SequentialToggleButton(), [&](SequentialToggleButton* button) {
            return button->init(frame, pressedFrame, frameNames, overlayPosition, index);
        });
}

SequentialToggleButton::~SequentialToggleButton() = default;

bool SequentialToggleButton::init(const std::string& frame, const std::string& pressedFrame,
                                  const std::vector<std::string>& names,
                                  const engine::Vec2& overlayPosition, int32_t start) {
    if (!Button::init(frame, pressedFrame, true)) return false;
    setCascadeOpacityEnabled(true);
    frameNames = names;
    index = start >= 0 && start < static_cast<int32_t>(frameNames.size()) ? start : 0;
    overlay = LayoutUtil::createSprite(this, 0);
    overlay->setPosition(overlayPosition);
    if (!frameNames.empty()) overlay->setSpriteFrame(frameNames[index]);
    return true;
}

void SequentialToggleButton::_updateIndex(int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(frameNames.size())) return;
    if (i != index && onChanged) {
        // A copy is called so that the running function survives a callback that replaces
        // onChanged; getIndex() still gives the old index during the call.
        ChangedCallback callback = onChanged;
        callback(i);
    }
    index = i;
    overlay->setSpriteFrame(frameNames[i]);
}

void SequentialToggleButton::_next() {
    if (frameNames.empty()) return;
    // With three names index 2 goes to 0; a single name leads back to itself and reports nothing.
    _updateIndex((index + 1) % static_cast<int32_t>(frameNames.size()));
}

void SequentialToggleButton::_onTouchEnd() {
    // The end callback may take the button away.
    retain();
    Button::_onTouchEnd();
    _next();
    // Comes last because the button may be destroyed here, and _next() above still uses its
    // members.
    release();
}

}  // namespace vexelLib
