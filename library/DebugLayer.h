#pragma once

#include "platform/engine/Layer.h"

namespace vexelLib {

// An empty layer kept for debugging overlays; nothing in the game makes one.
class DebugLayer : public engine::Layer {
public:
    static DebugLayer* create() { return engine::createObject<DebugLayer>(); }
    bool init() override;
};

}  // namespace vexelLib
