#pragma once

#include <functional>

#include "platform/engine/nodes/Node.h"

namespace engine {

class EventListenerTouchOneByOne;

// A scrolling window onto a larger container node. The scroll view's own content size is
// its view size (the window; its lower-left corner at its position); the scrollable area
// is the container's content size, and setContentSize sets that. The container is a
// child whose position is the content offset: (0, 0) shows the container's lower-left
// corner at the view's; the minimum offset (view size - container size x scale) shows its
// top-right corner at the view's, so for a vertical list "back to the top" is
// setContentOffset(minContainerOffset()). Main thread only; create returns an
// autoreleased view, which retains its container.
//
// Offsets are clamped into the range between the minimum and the maximum (0, 0) offset on
// the axes the direction scrolls; an axis it does not scroll keeps its value. No bounce
// and no inertia. A finger that goes down inside the view drags the container (an
// ordinary single-touch listener tied to the view, not swallowing); touches are not
// clipped. The subtree is drawn clipped to the view rectangle.
class ScrollView : public Node {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };
    static constexpr float ANIMATION_DURATION = 0.15f;

    // View size 200 x 200 and an empty container.
    static ScrollView* create();
    // A null container gets an empty plain node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    ScrollView();
    ~ScrollView() override;
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    // Replaces the container (the old one is removed with clean-up); null is ignored. The
    // offset is clamped again.
    void setContainer(Node* container);
    Node* getContainer() const { return _container; }
    // The container's content size.
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    // Animated: over ANIMATION_DURATION on the virtual clock (while the view is running).
    // A new offset stops an animation in progress.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    bool isAnimating() const { return _animating; }
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(0.0f, 0.0f); }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    bool isDragging() const { return _dragging; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    bool isClippingToBounds() const { return _clippingToBounds; }

    // Called after every change of the offset.
    void setOnScroll(std::function<void(ScrollView*)> callback) { _onScroll = std::move(callback); }

    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               uint32_t parentFlags) override;

private:
    Vec2 _clamped(const Vec2& offset) const;
    void _apply(const Vec2& offset);
    void _stopAnimation();
    bool _visibleChain() const;

    Node* _container = nullptr;
    Direction _direction = Direction::BOTH;
    EventListenerTouchOneByOne* _listener = nullptr;
    bool _touchEnabled = true;
    bool _dragging = false;
    bool _clippingToBounds = true;
    bool _animating = false;
    Vec2 _animationFrom;
    Vec2 _animationTo;
    double _animationElapsed = 0.0;
    float _animationDuration = 0.0f;
    std::function<void(ScrollView*)> _onScroll;
};

}  // namespace engine
