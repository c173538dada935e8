#pragma once

#include <vector>

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Ref.h"

namespace engine {

// What a frame animation drives: a node that shows one frame at a time (the sprite,
// which comes with the sprite frames). Frames are engine objects; the animation keeps
// its own references on them.
class FrameAnimatable {
public:
    virtual ~FrameAnimatable() = default;
    // The frame shown now, or nullptr.
    virtual Ref* getAnimationFrame() const = 0;
    virtual void setAnimationFrame(Ref* frame) = 0;
};

// A list of frames with one delay per frame. Retains its frames. Main thread only.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<Ref*>& frames, float delayPerUnit);
    bool init(const std::vector<Ref*>& frames, float delayPerUnit);
    ~Animation() override;

    void addFrame(Ref* frame);
    const std::vector<Ref*>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }
    // Default true: when the animation ends the node shows the frame it showed before.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

private:
    std::vector<Ref*> _frames;
    float _delayPerUnit = 0.0f;
    bool _restoreOriginalFrame = true;
};

// Plays an animation on a FrameAnimatable node: frame i shows from time i * delay; when
// it ends (stop) the original frame comes back if the animation says so. On a node that
// cannot show frames it only waits. Retains the animation.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return _animation; }

private:
    Animation* _animation = nullptr;
    FrameAnimatable* _animatable = nullptr;
    Ref* _originalFrame = nullptr;
    int _shownIndex = -1;
};

}  // namespace engine
