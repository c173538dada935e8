#pragma once

#include <functional>
#include <string>

#include "platform/engine/nodes/Node.h"

namespace vexelLib {

class Button;

// A two-state picture button: each tap flips the state, shows the new state's frame and
// reports the new state. setActive and toggle change the state without reporting it.
// Ownership: made by create (self-releasing); the inner button is a child; the callback is
// stored until replaced. Main thread only.
class ToggleButton : public engine::Node {
public:
    using ChangedCallback = std::function<void(bool)>;

    // Nothing when the node cannot be initialised.
    static ToggleButton* create(const std::string& activeFrame, const std::string& inactiveFrame,
                                bool active);

    ToggleButton() = default;
    ~ToggleButton() override;

    using engine::Node::init;
    bool init(const std::string& activeFrame, const std::string& inactiveFrame, bool active);

    bool isActive() const { return active; }
    // Only when the state differs: flips it and shows its frame.
    void setActive(bool value);
    void toggle();
    void setOnChanged(ChangedCallback callback) { onChanged = std::move(callback); }
    ChangedCallback getOnChanged() const { return onChanged; }

    Button* getButton() const { return button; }

private:
    void _show();

    Button* button = nullptr;
    std::string activeFrame;
    std::string inactiveFrame;
    bool active = false;
    ChangedCallback onChanged;
};

}  // namespace vexelLib
