#pragma once

#include "platform/engine/nodes/Scene.h"

namespace engine {

// A scene that stands between two others while the screen changes: the director's running
// scene during the change. It retains the outgoing scene (the running scene when it was
// initialised) and the incoming one, and draws both (then its own children, so a child at
// z >= 0 covers both scenes). Main thread only.
//
// Life of a change, driven by the director (Director::replaceScene(transition)):
//   entry (onEnter): the transition and its children enter, the outgoing scene gets
//     onExitTransitionDidStart, the incoming scene gets onEnter;
//   while it runs: both scenes keep updating; touches reach no listener (the director
//     consumes them undelivered; a touch that ends meanwhile never reaches its claimer);
//   finish(): asks the director for the incoming scene, which takes over at the next
//     scene swap (the same frame when called from an update);
//   exit (onExit): the outgoing scene gets onExit and cleanup (its actions, updates,
//     timers and listeners stop for good), the incoming one onEnterTransitionDidFinish.
// Replacing the transition by another scene before it finishes exits both of its scenes.
//
// The base only holds the scenes and the duration: subclasses time themselves (usually
// with scheduleUpdate in onEnter) and call hideOutShowIn and finish.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);

    TransitionScene();
    ~TransitionScene() override;

    // Fails for a null incoming scene, a negative duration, an incoming scene that is the
    // running scene or a transition, and while an unfinished transition is running
    // (one change at a time). With no running scene the outgoing scene is an empty one.
    virtual bool initWithDuration(float duration, Scene* incoming);

    bool isTransitionScene() const override { return true; }
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }

    // Hides the outgoing scene and shows the incoming one.
    void hideOutShowIn();
    // Both scenes visible again; the incoming scene becomes the running scene. Once only.
    virtual void finish();

    void onEnter() override;
    void onExit() override;
    // Draws the outgoing then the incoming scene (the other way round when the incoming
    // scene is not on top).
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    // Visits one of the two scenes (the cross-fade dims the outgoing one here).
    virtual void drawScene(Scene* scene, Renderer* renderer, uint32_t flags);

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.0f;
    bool _inSceneOnTop = true;
    bool _finished = false;
};

}  // namespace engine
