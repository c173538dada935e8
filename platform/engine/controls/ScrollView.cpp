/*
 * Keeps a container child positioned behind a fixed window. Drags, direct offsets, size changes
 * and animation steps all end in _apply, which clamps the target, moves the container and reports
 * the change. The offset has no field of its own: it is read back from the container's position,
 * so the two cannot disagree. An animation stores its start and its clamped end, and update
 * interpolates between them until it finishes or a new offset or an accepted touch stops it.
 */
#include "platform/engine/controls/ScrollView.h"

#include <algorithm>

#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListenerTouchOneByOne.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/rendering/Renderer.h"

namespace engine {

namespace {
// Slack for summed frame times, so rounding that leaves the elapsed time just short of the
// duration does not cost an extra frame.
constexpr double EPSILON = 1e-6;
}

ScrollView* ScrollView::create() { return createObject<ScrollView>(); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    if (_listener) _listener->release();
}

bool ScrollView::init() { return initWithViewSize(Size(200.0f, 200.0f), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    if (!container) container = Node::create();
    if (!container) return false;
    // Calls the base version because this class's override resizes the container, which does not
    // exist yet.
    Node::setContentSize(viewSize);
    setContainer(container);

    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!_touchEnabled || !_visibleChain()) return false;
        Vec2 local = convertToNodeSpace(touch->getLocation());
        if (!Rect(Vec2(), getViewSize()).containsPoint(local)) return false;
        _stopAnimation();
        _dragging = true;
        return true;
    };
    _listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Both points are converted to the view's own space, so in a view drawn at twice its size
        // a finger move of 20 shifts the offset by 10.
        Vec2 delta = convertToNodeSpace(touch->getLocation()) -
                     convertToNodeSpace(touch->getPreviousLocation());
        _apply(getContentOffset() + delta);
    };
    _listener->onTouchEnded = [this](Touch*, Event*) { _dragging = false; };
    _listener->onTouchCancelled = [this](Touch*, Event*) { _dragging = false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener,
                                                                                          this);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    Node::setContentSize(size);
    _apply(getContentOffset());
}

void ScrollView::setContainer(Node* container) {
    // Setting the same container again must stop here, or it would be removed with clean-up before
    // being added back.
    if (!container || container == _container) return;
    if (_container) removeChild(_container, true);
    _container = container;
    // The offset arithmetic needs the container's position to mean its lower-left corner, whatever
    // anchor it came with.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2(0.0f, 0.0f));
    addChild(container);
    _apply(container->getPosition());
}

void ScrollView::setContentSize(const Size& size) {
    if (!_container) return;
    _container->setContentSize(size);
    _apply(getContentOffset());
}

Size ScrollView::getContainerSize() const {
    return _container ? _container->getContentSize() : Size();
}

Vec2 ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Vec2();
}

// A view 200 high over content 500 high at scale 1 gives -300. Content only 150 high gives +50, so
// the minimum can lie above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    if (!_container) return Vec2();
    const Size& view = getViewSize();
    const Size& content = _container->getContentSize();
    return Vec2(view.width - content.width * _container->getScaleX(),
                view.height - content.height * _container->getScaleY());
}

// The bounds are put in order first because std::clamp requires low <= high: content 150 high in a
// view of 200 gives the range 0 to 50.
Vec2 ScrollView::_clamped(const Vec2& offset) const {
    Vec2 current = getContentOffset();
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    bool horizontal = _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
    bool vertical = _direction == Direction::VERTICAL || _direction == Direction::BOTH;
    return Vec2(
        horizontal ? std::clamp(offset.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)) : current.x,
        vertical ? std::clamp(offset.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y)) : current.y);
}

void ScrollView::_apply(const Vec2& offset) {
    if (!_container) return;
    Vec2 target = _clamped(offset);
    // Makes the callback fire only on a real move; dragging on against the end of the range stays
    // silent.
    if (target == _container->getPosition()) return;
    _container->setPosition(target);
    if (_onScroll) _onScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, ANIMATION_DURATION);
        return;
    }
    _stopAnimation();
    _apply(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    _stopAnimation();
    // Written as a negation so that a NaN duration also jumps straight to the offset.
    if (!(duration > 0.0f)) {
        _apply(offset);
        return;
    }
    _animating = true;
    _animationFrom = getContentOffset();
    _animationTo = _clamped(offset);
    _animationElapsed = 0.0;
    _animationDuration = duration;
    scheduleUpdate();
}

void ScrollView::_stopAnimation() {
    if (!_animating) return;
    _animating = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!_animating) return;
    _animationElapsed += dt;
    double t = std::min(1.0, _animationElapsed / _animationDuration);
    if (_animationElapsed + EPSILON >= _animationDuration) t = 1.0;
    Vec2 target = _animationFrom + (_animationTo - _animationFrom) * static_cast<float>(t);
    if (t >= 1.0) {
        // Stops before the last _apply, so a scroll callback sees the animation as over and can
        // start a new one that is not cancelled here.
        _stopAnimation();
        target = _animationTo;
    }
    _apply(target);
}

void ScrollView::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    if (!enabled) _dragging = false;
}

bool ScrollView::_visibleChain() const {
    // A node's own flag says nothing about a hidden ancestor, so the walk goes up to the root.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform,
                       uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_clippingToBounds) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer->pushClippingRect(world.applyToRect(Rect(Vec2(), getViewSize())));
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->popClippingRect();
}

}  // namespace engine
