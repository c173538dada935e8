#pragma once

#include "platform/engine/nodes/Layer.h"

namespace vexelLib {

// The layer base of the splash, title, loading and download scenes: building one resets
// the touch guard, so each of those screens starts with nothing blocking touches.
// Main thread only; subclasses make themselves with their own create.
class SceneBase : public engine::Layer {
public:
    SceneBase() = default;
    ~SceneBase() override;

    // The plain node's initialisation (the content size stays 0, not the window's), then
    // TouchUtil::resetTouchGuard(); false only when the node's initialisation fails.
    bool init() override;
    // The engine's node behaviour.
    void onEnterTransitionDidFinish() override;
};

}  // namespace vexelLib
