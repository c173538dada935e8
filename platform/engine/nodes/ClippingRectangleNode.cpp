/*
 * Brackets the drawing of a subtree with a clipping rectangle on the renderer. The rectangle is
 * pushed before the node and its children are visited and popped right after.
 */
#include "platform/engine/nodes/ClippingRectangleNode.h"

#include "platform/engine/rendering/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() {
    return createObject<ClippingRectangleNode>();
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    ClippingRectangleNode* node = create();
    if (node) node->setClippingRegion(clippingRegion);
    return node;
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                                  uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_clippingEnabled) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The region is in this node's own space, so its transform joins the parent's here;
    // Node::visit still receives the parent's alone.
    AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer->pushClippingRect(world.applyToRect(_clippingRegion));
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->popClippingRect();
}

}  // namespace engine
