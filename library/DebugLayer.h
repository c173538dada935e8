#pragma once

#include "library/CreateFunc.h"
#include "platform/engine/nodes/Layer.h"

namespace vexelLib {

// An empty layer kept for debugging overlays; nothing in the game makes one. Created
// self-releasing; main thread only.
class DebugLayer : public engine::Layer {
public:
    static DebugLayer* create() {
        return autoreleasedIfInit(new (std::nothrow) DebugLayer(),
                                  [](DebugLayer* layer) { return layer->init(); });
    }
    bool init() override;
};

}  // namespace vexelLib
