#include "platform/engine/base/Director.h"

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/base/VirtualClock.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/GLView.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/nodes/Scene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: whatever it holds at exit stays reachable (no exit-order hazards).
    static Director* director = new Director();
    return director;
}

Director::Director() {
    AutoreleasePool::getInstance();
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _eventDispatcher = new EventDispatcher();
    _renderer = new Renderer();
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (scene == _runningScene) {
        // Already showing: drop a pending change rather than exit and re-enter it.
        assignRetained(_nextScene, static_cast<Scene*>(nullptr));
        return;
    }
    assignRetained(_nextScene, scene);
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) _animationInterval = seconds;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;
    _designSize = Size(width, height);
    _policy = policy;
}

void Director::setOpenGLView(GLView* view) {
    if (view == _openGLView) return;
    delete _openGLView;
    _openGLView = view;
}

void Director::addAfterDrawCallback(std::function<void()> callback) {
    if (callback) _afterDraw.push_back(std::move(callback));
}

void Director::runFrame() {
    if (!_animating) return;
    // 0. The clock.
    ++_totalFrames;
    _scheduler->startFrame();
    _actionManager->startFrame();
    _deltaTime = static_cast<float>(_animationInterval);
    VirtualClock::advance(_animationInterval);
    // 1. Touches.
    // No touch reaches a listener while a scene transition runs; the view still tracks
    // them, so nothing is left half-down afterwards.
    if (_openGLView) {
        if (_runningScene && _runningScene->isTransitionScene())
            _openGLView->deliverBufferedTouches(nullptr);
        else
            _openGLView->deliverBufferedTouches();
    }
    // 2. Work handed over from other threads.
    MainThreadQueue::getInstance().drain();
    // 3. Actions, updates, timers.
    _actionManager->update(_deltaTime);
    _scheduler->update(_deltaTime);
    // 4. The pending scene.
    if (_nextScene) _swapScene();
    // 5. The draw list.
    _visit();
    // 6. Captures and other after-draw work (added meanwhile: next frame).
    if (!_afterDraw.empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(_afterDraw);
        for (auto& callback : batch) callback();
    }
    // 7. The pool.
    AutoreleasePool::getInstance().clear();
}

void Director::_swapScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;  // our reference moves to _runningScene
    Scene* previous = _runningScene;
    bool previousIsTransition = previous && previous->isTransitionScene();
    bool nextIsTransition = next->isTransitionScene();
    // A transition following a transition exits it: only a plain scene is handed over.
    if (previous && (!nextIsTransition || previousIsTransition)) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    _runningScene = next;
    if (previous) previous->release();
    // A transition already entered its incoming scene; a scene replacing an unfinished
    // transition is not running yet and is entered as usual.
    if (!previousIsTransition || !next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::_visit() {
    _renderer->clear();
    if (!_runningScene) return;
    // Copy: a camera's visit could in principle change the list.
    std::vector<Camera*> cameras = _runningScene->getCameras();
    const Camera* defaultCamera = _runningScene->getDefaultCamera();
    for (Camera* camera : cameras) {
        const auto flag = static_cast<unsigned short>(camera->getCameraFlag());
        if (camera == defaultCamera) {
            _renderer->beginCameraPass(flag);
        } else {
            // Clip space to design units, as Camera::project maps it.
            Mat4 viewport;
            viewport.at(0, 0) = _designSize.width * 0.5f;
            viewport.at(0, 3) = _designSize.width * 0.5f;
            viewport.at(1, 1) = _designSize.height * 0.5f;
            viewport.at(1, 3) = _designSize.height * 0.5f;
            const Mat4 screenFromWorld = viewport * camera->getViewProjectionMatrix();
            _renderer->beginCameraPass(flag, &screenFromWorld);
        }
        _runningScene->visit(_renderer, AffineTransform::identity(), 0);
        _renderer->endCameraPass();
    }
}

void Director::_reset() {
    if (_nextScene) {
        Scene* next = _nextScene;
        _nextScene = nullptr;
        next->release();
    }
    if (_runningScene) {
        Scene* running = _runningScene;
        _runningScene = nullptr;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    delete _openGLView;
    _openGLView = nullptr;
    _afterDraw.clear();
    // Captures dropped with their callbacks hold no picture requests.
    while (_renderer->isRecordingPictures()) _renderer->endRecordingPictures();
    MainThreadQueue::getInstance().clear();
    AutoreleasePool::getInstance().clear();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    delete _eventDispatcher;
    _eventDispatcher = new EventDispatcher();
    AutoreleasePool::getInstance().clear();
    _renderer->clear();
    _animationInterval = DEFAULT_ANIMATION_INTERVAL;
    _deltaTime = 0.0f;
    _animating = true;
    _totalFrames = 0;
    _designSize = Size(960.0f, 540.0f);
    _policy = ResolutionPolicy::SHOW_ALL;
    VirtualClock::reset();
}

}  // namespace engine
