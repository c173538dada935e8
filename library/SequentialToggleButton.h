#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/Button.h"

namespace engine {
class Sprite;
}

namespace vexelLib {

// A button that steps an overlay picture through a list of frame names: each tap plays the
// click, runs the end callback, then moves to the next name (wrapping) and reports the new
// index when it differs. Ownership: made by create (self-releasing); the overlay is a child.
// Decision: an empty name list shows no overlay picture and taps change nothing; a start
// index outside the list is taken as 0. Main thread only.
class SequentialToggleButton : public Button {
public:
    using ChangedCallback = std::function<void(int32_t)>;

    static SequentialToggleButton* create(const std::string& frame, const std::string& pressedFrame,
                                          const std::vector<std::string>& frameNames,
                                          const engine::Vec2& overlayPosition, int32_t index);

    ~SequentialToggleButton() override;

    using Button::init;
    bool init(const std::string& frame, const std::string& pressedFrame,
              const std::vector<std::string>& frameNames, const engine::Vec2& overlayPosition,
              int32_t index);

    virtual ChangedCallback getOnChanged() const { return onChanged; }
    virtual void setOnChanged(ChangedCallback callback) { onChanged = std::move(callback); }

    // Reports i when it differs from the current index, then shows frame name i; an index
    // outside the list is ignored.
    void _updateIndex(int32_t i);
    void _next();

    int32_t getIndex() const { return index; }
    engine::Sprite* getOverlay() const { return overlay; }

protected:
    SequentialToggleButton() = default;
    // The base's tap handling, then the next name.
    void _onTouchEnd() override;

private:
    engine::Sprite* overlay = nullptr;
    std::vector<std::string> frameNames;
    int32_t index = 0;
    ChangedCallback onChanged;
};

}  // namespace vexelLib
