#pragma once

#include "platform/engine/nodes/Node.h"

namespace engine {

// A node that shows its subtree only inside a rectangle of its own space. No GPU: the
// draw commands of the subtree carry the rectangle (in world space, as the axis-aligned
// box of the transformed region) as their clipping rectangle. Clipping never affects
// touches: hit tests and dispatch ignore it. Main thread only; create returns an
// autoreleased node.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    // The region may change at any time (it applies from the next visit). Default empty.
    void setClippingRegion(const Rect& region) { _clippingRegion = region; }
    const Rect& getClippingRegion() const { return _clippingRegion; }
    // On by default; off draws the subtree unclipped.
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               uint32_t parentFlags) override;

private:
    Rect _clippingRegion;
    bool _clippingEnabled = true;
};

}  // namespace engine
