#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/math/Size.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/rendering/Renderer.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// How the design area maps to the window (the game uses SHOW_ALL: the whole design area,
// with borders where the aspect ratio differs).
enum class ResolutionPolicy {
    EXACT_FIT = 0,
    NO_BORDER = 1,
    SHOW_ALL = 2,
    FIXED_HEIGHT = 3,
    FIXED_WIDTH = 4
};

// The frame loop and its services: running scene, scheduler, action manager, event
// dispatcher, renderer (the draw list), GL view. One per process (getInstance; never
// destroyed). Main thread only.
//
// One frame (runFrame), in this order:
//   0. the clock: VirtualClock advances by the animation interval, dt = that interval;
//   1. buffered touches are delivered (GLView::deliverBufferedTouches, when a view is set);
//      while the running scene is a transition they are consumed without dispatch;
//   2. the main-thread queue is drained;
//   3. the scheduler step: the action manager, then per-node updates by priority, then timers;
//   4. the pending scene, if any, replaces the running one;
//   5. the running scene is visited: the renderer records the draw list, camera by camera;
//   6. after-draw callbacks run (screen captures complete here);
//   7. the autorelease pool is drained.
// While the animation is stopped, runFrame does nothing at all (no time passes).
//
// Scene swap (step 4): the outgoing scene gets onExitTransitionDidStart, onExit and
// cleanup and is released; the incoming one gets onEnter then onEnterTransitionDidFinish.
// A transition scene (Scene::isTransitionScene) takes over both ends: when it comes in,
// the outgoing scene is only released (the transition holds it and exits it); when it goes
// out, its incoming scene is not entered again, and a transition that replaces a transition
// exits it as usual.
class Director {
public:
    static constexpr double DEFAULT_ANIMATION_INTERVAL = 1.0 / 60.0;

    static Director* getInstance();

    // ---- Scenes (the director retains the running and the pending scene) ----
    // Both take effect at step 4 of the next frame; a second call before then replaces the
    // pending scene; the running scene cancels a pending change. runWithScene is
    // replaceScene for the first scene. Null is ignored.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    Scene* getNextScene() const { return _nextScene; }

    // ---- Frame loop ----
    void runFrame();
    void runFrames(unsigned int count) {
        for (unsigned int i = 0; i < count; ++i) runFrame();
    }
    double getAnimationInterval() const { return _animationInterval; }
    // Non-positive values are ignored.
    void setAnimationInterval(double seconds);
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Frames run so far (stopped frames do not count) and the last frame's dt.
    uint64_t getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    // ---- Window ----
    // The design resolution is 960 x 540 with SHOW_ALL unless changed; the window size and
    // the visible size are the design size (shown whole), the visible origin (0, 0).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    const Size& getWinSize() const { return _designSize; }
    const Size& getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2(); }

    // The director owns the view from then on (a previous one is deleted); null clears it.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _openGLView; }

    // ---- Services (owned by the director; the pointers stay valid for the process) ----
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Renderer* getRenderer() const { return _renderer; }
    // The commands recorded by the last visit.
    const std::vector<DrawCommand>& getDrawList() const { return _renderer->getDrawList(); }

    // Runs once, at step 6 of the next frame that visits.
    void addAfterDrawCallback(std::function<void()> callback);

#ifdef GAME_TEST_BUILD
    // Back to a fresh process state: no scenes, empty scheduler, action manager, queue,
    // pool and dispatcher, default interval and design size, animation on, clock at 0.
    static void resetForTests() { getInstance()->_reset(); }
#endif
    // Used by the reset hook of test builds; not for game code.
    void _reset();

private:
    Director();
    ~Director() = delete;
    void _swapScene();
    void _visit();

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;
    GLView* _openGLView = nullptr;
    std::vector<std::function<void()>> _afterDraw;

    double _animationInterval = DEFAULT_ANIMATION_INTERVAL;
    float _deltaTime = 0.0f;
    bool _animating = true;
    uint64_t _totalFrames = 0;
    Size _designSize = Size(960.0f, 540.0f);
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
};

}  // namespace engine
