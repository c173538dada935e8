#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs action trees on nodes. The director owns the one manager and steps it first in each
// frame's scheduler step. It retains each action until the action ends or is removed, and
// holds a reference on the target only while stepping it (so an action may remove its own
// node); a node removes its actions when it is destroyed. Actions run in order of addition.
// Main thread only.
//
// Timing: an action added during frame f (after its clock step: from touch handlers,
// updates, timers, other actions) takes its first step in frame f + 1, at elapsed 0; each
// later frame adds dt. An action of duration T therefore ends, and runs what ends it, on
// the first frame where the dt summed since its first step reaches T (within 1e-6 s).
// startWithTarget runs at once, when the action is added.
//
// Removal (stop all, by tag, one action) drops the action without running any more of it;
// its stop() is not called. When an action removes itself or its node's actions while it is
// being stepped, that step completes and nothing after it runs. A finished action gets
// stop() and is dropped.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // paused = false runs it even while the node is not on the running scene (Node's
    // runAction passes !isRunning()). Each action has its own pause flag; pauseTarget and
    // resumeTarget set it for every action the node has at that moment.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    // The first action with the tag, in order of addition.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;

    // Actions not yet finished or removed, paused ones included.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const { return _live; }

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // The director calls startFrame as a frame begins (before touches) and update in its
    // scheduler step.
    void startFrame() { ++_frame; }
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        uint64_t frame;
        bool paused;
        bool dead;
    };
    void _kill(size_t index);
    void _compact();

    std::vector<Entry> _entries;
    std::unordered_map<const Node*, size_t> _countByTarget;
    size_t _live = 0;
    uint64_t _frame = 0;
    bool _inPass = false;
    bool _needsCompaction = false;
};

}  // namespace engine
