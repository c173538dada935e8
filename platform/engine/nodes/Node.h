#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/AffineTransform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Size.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace engine {

class Action;
class ActionManager;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Scheduler;

// Which cameras draw a node: a node is drawn (and its scene-graph listeners served) in the
// pass of every camera whose flag is set in the node's camera mask.
enum class CameraFlag : unsigned short {
    DEFAULT = 1,
    USER1 = 1 << 1,
    USER2 = 1 << 2,
    USER3 = 1 << 3,
    USER4 = 1 << 4,
    USER5 = 1 << 5,
    USER6 = 1 << 6,
    USER7 = 1 << 7,
    USER8 = 1 << 8,
};

// The base of the scene graph. Main thread only.
//
// Ownership: a parent holds one reference on each child (addChild retains, removal
// releases); the running scene is held by the director. create() returns an autoreleased
// node: add it somewhere or retain it within the frame.
//
// Transform: node-to-parent = T(position [+ anchor offset when the anchor is ignored])
// * R(rotation, degrees, positive turns clockwise) * K(skewX, skewY, degrees) * S(scaleX,
// scaleY) * T(-anchor * contentSize). Ignoring the anchor (layers and scenes) puts the
// node's lower-left corner at its position; rotation and scale still pivot on the anchor.
//
// Children are kept sorted by local z, ties by order of addition (a later local z change
// keeps the original addition order). visit draws the negative-z children, then the node,
// then the rest: later in that order is in front.
//
// Cascading: displayed opacity = own * parent's displayed / 255 (integer, truncated) when
// the parent cascades opacity, else own; the same per channel for colour. Applied on set,
// on add, on removal (a removed child shows its own values) and when the flag changes.
//
// Lifecycle (each propagated to the whole subtree, the node before its children, children
// in draw order): onEnter, onEnterTransitionDidFinish, onExitTransitionDidStart, onExit.
// A node is running from onEnter to onExit, i.e. while it is on the running scene. While
// not running, the actions it ran with runAction, its scheduled updates and timers and its
// scene-graph listeners are paused; onEnter resumes them, onExit pauses them.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    ~Node() override;

    static Node* create();
    // Nodes of every kind constructed since the process started: lets a test see that a
    // pooled screen makes no node once warmed. Main thread only, like every node.
    static uint64_t getConstructedCount() { return _constructedCount; }
    // Changes whenever a change may alter the order in which nodes are drawn and served
    // touches: a child added or removed, a local or global z order, a camera mask.
    static uint64_t getOrderGeneration() { return _orderGeneration; }
    // Sets nothing beyond the constructor's defaults (subclasses rely on this: the window
    // size is the layer's business, not the plain node's). Reports success.
    virtual bool init();

    // ---- Tree ----
    // A child that already has a parent is ignored. z defaults to the child's local z.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    // First match in draw order, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // Sorted by local z, then order of addition.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    // Removal with clean-up stops the removed subtree's actions, scheduled updates, timers
    // and scene-graph listeners; without clean-up they survive (paused while not running).
    // Removing from a running parent calls onExitTransitionDidStart then onExit first.
    virtual void removeFromParent();  // with clean-up
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();  // with clean-up
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    void sortAllChildren() const;

    // The nearest scene at or above this node, or nullptr.
    Scene* getScene() const;
    virtual bool isScene() const { return false; }

    // Calls fn for this node and its whole subtree in draw order (back to front), visible
    // or not. The dispatcher walks it backwards for front-to-back order. fn must not
    // change the tree.
    void forEachInDrawOrder(const std::function<void(Node*)>& fn);
    // Position among the parent's children at addition; breaks local-z ties.
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // ---- Transform properties ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // z does not enter the 2D transform; cameras use it.
    virtual void setPositionZ(float z) { _positionZ = z; }
    float getPositionZ() const { return _positionZ; }
    void setPosition3D(const Vec3& p) {
        setPosition(p.xy());
        setPositionZ(p.z);
    }
    Vec3 getPosition3D() const { return Vec3(_position, _positionZ); }

    // Defaults to (0, 0) for a plain node.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    // setScale sets both axes; getScale gives the x scale.
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees; positive turns clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Renderer order across the whole frame (0 everywhere unless set): commands sort by
    // global z, then by visit order.
    virtual void setGlobalZOrder(float z) {
        _globalZOrder = z;
        ++_orderGeneration;
    }
    float getGlobalZOrder() const { return _globalZOrder; }

    // ---- Look ----
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // ---- Identity ----
    virtual void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    virtual void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    // Default CameraFlag::DEFAULT. applyChildren sets the whole subtree.
    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return _cameraMask; }

    // ---- Geometry ----
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverse();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // World = the scene's space (design units, origin bottom left, for the default camera).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle under the node-to-parent transform, axis-aligned.
    Rect getBoundingBox() const;

    // ---- Lifecycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, updates, timers and scene-graph listeners of the subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // ---- Actions (the director's action manager) ----
    // Paused until the node runs (see ActionManager::addAction for the not-paused form).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- Scheduling (the director's scheduler; paused while not running) ----
    // The node holds a reference on itself during each of its update and timer calls, so
    // a call may remove (and so release) the node. An empty callback schedules nothing.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priorities run first; equal ones in order of scheduling.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timers by key (one per key per node; scheduling a key again restarts it).
    // repeat = extra runs after the first (Scheduler::REPEAT_FOREVER for endless).
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    // Timers and the per-frame update.
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses / resumes this node's actions, updates, timers and listeners (not children's).
    virtual void pause();
    virtual void resume();

    // ---- Drawing ----
    // Skips invisible subtrees; draws the node (draw) when its camera mask matches the
    // renderer's current camera; always visits the children.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform,
                       uint32_t parentFlags);
    // Records this node's draw commands. A plain node draws nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    // ---- Shader program (recorded with the node's draw commands) ----
    // Giving just a program gives the node the program's shared state (one per program);
    // null clears. The node retains its state.
    virtual void setGLProgram(GLProgram* program);
    virtual void setGLProgramState(GLProgramState* state);
    // The state's program, or nullptr.
    GLProgram* getGLProgram() const;
    GLProgramState* getGLProgramState() const { return _glProgramState; }

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

protected:
    // The node's world quad (lower left, lower right, upper right, upper left).
    void _worldQuad(const AffineTransform& transform, Vec2 out[4]) const;

private:
    void _insertChild(Node* child, int localZOrder);
    void _detachChild(Node* child, size_t index, bool cleanup);
    void _propagate(void (Node::*step)());

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable bool _reorderDirty = false;
    uint64_t _orderOfArrival = 0;
    uint64_t _childArrivalCounter = 0;

    Vec2 _position;
    float _positionZ = 0.0f;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    bool _visible = true;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    std::string _name;
    int _tag = INVALID_TAG;
    static uint64_t _constructedCount;
    static uint64_t _orderGeneration;
    unsigned short _cameraMask = static_cast<unsigned short>(CameraFlag::DEFAULT);

    bool _running = false;
    bool _transitionFinished = false;
    GLProgramState* _glProgramState = nullptr;
};

}  // namespace engine
