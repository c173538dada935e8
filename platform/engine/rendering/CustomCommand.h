#pragma once

#include <functional>

namespace engine {

// A draw command that runs a callback when the renderer reaches it (global z, then queue
// order; see Renderer). Owned by whoever queues it, usually as a member of its node; it
// must stay alive until the camera pass it was queued in is rendered (the end of the
// visit). Main thread only.
class CustomCommand {
public:
    using Callback = std::function<void()>;

    void init(float globalZOrder) { _globalZOrder = globalZOrder; }
    void init(float globalZOrder, Callback callback) {
        _globalZOrder = globalZOrder;
        func = std::move(callback);
    }
    float getGlobalZOrder() const { return _globalZOrder; }

    // Run by the renderer; an empty callback is skipped.
    Callback func;

private:
    float _globalZOrder = 0.0f;
};

}  // namespace engine
