/*
 * Keeps a reference-counted tree of nodes and, for each node, its transform, cascaded opacity and
 * colour, running state and links to the director's action manager, scheduler and event
 * dispatcher. Children come and go through _insertChild and _detachChild, which move the parent's
 * reference, refresh the child's displayed look and fire the enter and exit callbacks. Sorting and
 * transforms are lazy: a change raises a dirty flag and the next reader rebuilds. Lifecycle steps
 * travel down through _propagate one level at a time, so an override that does not call its base
 * method cuts off its subtree.
 */
#include "platform/engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/rendering/GLProgramState.h"

namespace engine {

namespace {
constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}  // namespace

uint64_t Node::_constructedCount = 0;
// Shared by the nodes of every tree, so it tells that some order may have changed, not where. It
// only goes up, so a reader can save the value and test for inequality.
uint64_t Node::_orderGeneration = 0;

Node::Node() { ++_constructedCount; }

Node::~Node() {
    // A child that someone else still retains outlives this node, so its back pointer is cleared
    // before the parent's reference is given up.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* director = Director::getInstance();
    // Actions, timers and listeners are registered under this raw pointer, and the scheduled
    // closures capture it, so they have to be removed before the memory goes.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    if (_glProgramState) _glProgramState->release();
}

Node* Node::create() { return createObject<Node>(); }

bool Node::init() { return true; }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

// ---- Tree ----

void Node::addChild(Node* child) {
    if (child) addChild(child, child->_localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child->_parent || child == this) return;
    _insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child->_parent || child == this) return;
    // The tag is written after the guard, so a rejected child keeps its old one, and before the
    // insertion, so the child's onEnter can already read it. The name overload follows the same
    // order.
    child->setTag(tag);
    _insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->_parent || child == this) return;
    child->setName(name);
    _insertChild(child, localZOrder);
}

// Expects a non-null child without a parent, which the addChild overloads check. The links, order
// and displayed look are all in place before any callback runs, since onEnter may query or change
// the tree.
void Node::_insertChild(Node* child, int localZOrder) {
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    // The counter belongs to this parent and is not wound back on removal, so no two siblings
    // share a value, and a child removed and added again goes behind its equals.
    child->_orderOfArrival = ++_childArrivalCounter;
    _children.push_back(child);
    _reorderDirty = true;
    ++_orderGeneration;
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // A child joining a running parent has missed the parent's own onEnter and gets it here. If
    // the parent's transition is still under way, the finish callback is left to come later
    // through the parent's _propagate.
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

// The reference is to the live vector: adding or removing a child while iterating over it
// invalidates the iterators, and a later sort can move the entries.
const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return _children;
}

void Node::sortAllChildren() const {
    if (!_reorderDirty) return;
    // With (z, arrival) pairs (0, 1), (-1, 2) and (0, 3) the order becomes (-1, 2), (0, 1), (0,
    // 3).
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderDirty = false;
}

// Nodes start with INVALID_TAG, so searching for that value finds the first child that was never
// given a tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

// The exit callbacks and the clean-up run while the child is still linked, so they can reach the
// parent through getParent. The index is only a hint that saves a search when the callbacks leave
// the list alone.
void Node::_detachChild(Node* child, size_t index, bool cleanup) {
    // Exit callbacks may change the tree: keep the child alive and find it again after.
    child->retain();
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        // The list size serves as "not found": a callback has already removed the child, and the
        // block below must then be skipped, or the parent's reference would be released twice.
        index =
            it == _children.end() ? _children.size() : static_cast<size_t>(it - _children.begin());
    }
    if (index < _children.size()) {
        // Erasing keeps the others in their relative order, so a sorted list stays sorted and
        // _reorderDirty need not be raised.
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
        ++_orderGeneration;
        child->_parent = nullptr;
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is read afresh on each turn because callbacks may change it, so children added
    // meanwhile are removed too. Taking the last one means that erasing shifts no others.
    while (!_children.empty()) {
        Node* child = _children.back();
        _detachChild(child, _children.size() - 1, cleanup);
    }
}

// The arrival number is left alone: if A was added before B at the same z, moving A to 5 and back
// to 0 puts it before B again. An unchanged z returns early and causes no new sort.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this || child->_localZOrder == localZOrder) return;
    child->_localZOrder = localZOrder;
    _reorderDirty = true;
    ++_orderGeneration;
}

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // The parent has to hear of the change, as its child list would otherwise stay in the old
        // order. Without a parent the value is just stored, and addChild without a z picks it up
        // later.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
        ++_orderGeneration;
    }
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node && !node->isScene()) node = node->_parent;
    // The cast relies on isScene: a subclass may return true there only if it derives from Scene.
    return node ? static_cast<Scene*>(const_cast<Node*>(node)) : nullptr;
}

// Must split the children at z 0 exactly as visit does, or the order handed to listeners would no
// longer match what is on screen. Children with z -1, 0 and 3 give the -1 subtree, this node, then
// the 0 and 3 subtrees.
void Node::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    sortAllChildren();
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->forEachInDrawOrder(fn);
    fn(this);
    for (; i < _children.size(); ++i) _children[i]->forEachInDrawOrder(fn);
}

// ---- Transform ----

void Node::setPosition(const Vec2& position) {
    _position = position;
    // Only this node's flag is raised: a child's cached matrix is relative to its parent, and
    // world transforms are multiplied afresh on each call.
    _transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    _transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    // The anchor offset is a fraction of the size, so a new size moves the content even when
    // position and anchor stay the same.
    _transformDirty = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    _transformDirty = true;
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    _transformDirty = true;
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    _transformDirty = true;
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    _transformDirty = true;
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    _transformDirty = true;
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    _transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    Vec2 anchor = getAnchorPointInPoints();
    // For a 40 by 20 node with anchor (0.5, 0.5) at position (100, 50), unrotated and unscaled,
    // the lower-left corner lands at (80, 40). With the anchor ignored, origin becomes (120, 60)
    // and the corner lands at (100, 50).
    Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    float radians = _rotation * DEG_TO_RAD;
    float c = std::cos(radians), s = std::sin(radians);
    // Clockwise rotation of the skewed, scaled content.
    AffineTransform rotate(c, -s, s, c, 0.0f, 0.0f);
    AffineTransform skew(1.0f, std::tan(_skewY * DEG_TO_RAD), std::tan(_skewX * DEG_TO_RAD), 1.0f,
                         0.0f, 0.0f);
    AffineTransform scale(_scaleX, 0.0f, 0.0f, _scaleY, 0.0f, 0.0f);
    // The rightmost factor acts first: the anchor is moved to zero, the content is scaled, skewed
    // and rotated about it, then moved into place. Swapping factors changes the result.
    _transform = AffineTransform::translation(origin.x, origin.y) * rotate * skew * scale *
                 AffineTransform::translation(-anchor.x, -anchor.y);
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, up to and including the root. The cost grows with
    // depth, as only the single steps are cached.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With a 40 by 20 node anchored at its centre, the world point of its lower-left corner gives
    // (-20, -10).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // The result is in the parent's space and covers this node's own content only, not its
    // children. A 40 by 20 node turned by 90 degrees gives a box 20 wide and 40 high.
    return getNodeToParentTransform().applyToRect(
        Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

void Node::_worldQuad(const AffineTransform& t, Vec2 out[4]) const {
    out[0] = t.apply(Vec2(0.0f, 0.0f));
    out[1] = t.apply(Vec2(_contentSize.width, 0.0f));
    out[2] = t.apply(Vec2(_contentSize.width, _contentSize.height));
    out[3] = t.apply(Vec2(0.0f, _contentSize.height));
}

// ---- Look ----

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    uint8_t parentOpacity =
        (_parent && _parent->_cascadeOpacityEnabled) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // An own opacity of 128 under a parent showing 128 gives 16384 / 255, cut to 64. A parent
    // value of 255 leaves the own value exact, which is why 255 stands for "no cascade".
    _displayedOpacity =
        static_cast<uint8_t>(static_cast<unsigned>(_realOpacity) * parentOpacity / 255u);
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    // This push is needed because updateDisplayedOpacity no longer reaches the children once the
    // flag is off; they would keep the last dimmed value.
    uint8_t toChildren = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(toChildren);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor =
        (_parent && _parent->_cascadeColorEnabled) ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

// White is the neutral parent colour, as 255 in each channel leaves the own value unchanged. The
// own colour in _realColor is never overwritten, so the displayed one can be worked out again at
// any time.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor.r =
        static_cast<uint8_t>(static_cast<unsigned>(_realColor.r) * parentColor.r / 255u);
    _displayedColor.g =
        static_cast<uint8_t>(static_cast<unsigned>(_realColor.g) * parentColor.g / 255u);
    _displayedColor.b =
        static_cast<uint8_t>(static_cast<unsigned>(_realColor.b) * parentColor.b / 255u);
    if (_cascadeColorEnabled) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    Color3B toChildren = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(toChildren);
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    if (_cameraMask != mask) ++_orderGeneration;
    _cameraMask = mask;
    if (applyChildren) {
        // The children are visited even when this node's mask did not change, since theirs may
        // differ. Each one counts its own change.
        for (Node* child : _children) child->setCameraMask(mask, true);
    }
}

// ---- Lifecycle ----

void Node::_propagate(void (Node::*step)()) {
    // Callbacks may add or remove children: walk a retained copy.
    sortAllChildren();
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        // An earlier sibling's callback may have removed this child, which then must not get the
        // step. The call through the member pointer is virtual, so subclass overrides run.
        if (child->_parent == this) (child->*step)();
    }
    for (Node* child : children) child->release();
}

void Node::onEnter() {
    _transitionFinished = false;
    // Set before the children are told: a child added by one of their callbacks is not in the
    // copied list and gets its onEnter from _insertChild instead.
    _running = true;
    resume();
    _propagate(&Node::onEnter);
}

void Node::onEnterTransitionDidFinish() {
    // Raised before the walk for the same reason: a child added during it receives both enter
    // callbacks at once from _insertChild.
    _transitionFinished = true;
    _propagate(&Node::onEnterTransitionDidFinish);
}

void Node::onExitTransitionDidStart() { _propagate(&Node::onExitTransitionDidStart); }

void Node::onExit() {
    pause();
    // Cleared before the walk, so a child added by an exit callback is not entered.
    _running = false;
    _propagate(&Node::onExit);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    dispatcher()->removeEventListenersForTarget(this);
    _propagate(&Node::cleanup);
}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    dispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    dispatcher()->resumeEventListenersForTarget(this);
}

// ---- Actions ----

Action* Node::runAction(Action* action) {
    // The third argument starts the action paused when the node is not running; resume, called
    // from onEnter, sets it going. A null action is passed back and nothing is started.
    if (action) getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- Scheduling ----

void Node::scheduleUpdateWithPriority(int priority) {
    // The node keeps itself alive through its own call: an update may remove it.
    getScheduler()->scheduleUpdate(this, priority, !_running, [this](float dt) {
        retain();
        update(dt);
        // This may be the last reference, so nothing may touch the node after it.
        release();
    });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    // Calling an empty std::function throws, so it is turned away here rather than when the timer
    // fires.
    if (!callback) return;
    auto guarded = [this, callback = std::move(callback)](float dt) {
        retain();
        callback(dt);
        release();
    };
    getScheduler()->schedule(std::move(guarded), this, interval, repeat, delay, !_running, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Zero extra repeats with no interval leaves a single run once the delay has passed.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

// ---- Drawing ----

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    // Worked out before the mask test, because children need it even when this node itself is not
    // drawn by the current camera.
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    bool drawn = (_cameraMask & renderer->getCurrentCameraFlag()) != 0;
    sortAllChildren();
    size_t i = 0;
    // Relies on the sort just above: the first child with z 0 or more ends the loop, and i carries
    // over so that the second loop starts there.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, transform, parentFlags);
    }
    if (drawn) draw(renderer, transform, parentFlags);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform, parentFlags);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

// ---- Shader program ----

void Node::setGLProgram(GLProgram* program) {
    setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

void Node::setGLProgramState(GLProgramState* state) { assignRetained(_glProgramState, state); }

GLProgram* Node::getGLProgram() const {
    return _glProgramState ? _glProgramState->getGLProgram() : nullptr;
}

}  // namespace engine
