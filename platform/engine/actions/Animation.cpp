/*
 * Holds a list of retained frames and plays it on a node by turning the action's progress into a
 * frame index. Animate passes the animation's duration on once, in init, so frames added later
 * change the index but not that duration. A run goes startWithTarget, update, stop, and the frame
 * shown at the start is kept across it.
 */
#include "platform/engine/actions/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/nodes/Node.h"

namespace engine {

Animation* Animation::create(const std::vector<Ref*>& frames, float delayPerUnit) {
    return createObject<Animation>(frames, delayPerUnit);
}

bool Animation::init(const std::vector<Ref*>& frames, float delayPerUnit) {
    for (Ref* frame : frames) addFrame(frame);
    _delayPerUnit = delayPerUnit > 0.0f ? delayPerUnit : 0.0f;
    return true;
}

Animation::~Animation() {
    for (Ref* frame : _frames) {
        if (frame) frame->release();
    }
}

void Animation::addFrame(Ref* frame) {
    // A null frame still takes a slot and one delay, hence the null test in the destructor.
    if (frame) frame->retain();
    _frames.push_back(frame);
}

Animate* Animate::create(Animation* animation) { return createObject<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    assignRetained(_animation, animation);
    return initWithDuration(animation->getDuration());
}

Animate::~Animate() {
    if (_originalFrame) _originalFrame->release();
    if (_animation) _animation->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _animatable = dynamic_cast<FrameAnimatable*>(target);
    assignRetained(_originalFrame, _animatable ? _animatable->getAnimationFrame() : nullptr);
    _shownIndex = -1;
}

void Animate::stop() {
    // Restoring comes before the release below, which may drop the last reference to the original
    // frame.
    if (_animatable && _animation->getRestoreOriginalFrame())
        _animatable->setAnimationFrame(_originalFrame);
    assignRetained(_originalFrame, static_cast<Ref*>(nullptr));
    _animatable = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = _animation->getFrames();
    if (!_animatable || frames.empty()) return;
    int count = static_cast<int>(frames.size());
    // Frame i from time i * delay (the margin keeps exact boundaries on the later frame).
    int index = static_cast<int>(std::floor(static_cast<double>(t) * count + 1e-4));
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, clamped to 3.
    index = std::max(0, std::min(count - 1, index));
    // The starting -1 never matches a clamped index, so the first update sets a frame.
    if (index == _shownIndex) return;
    _shownIndex = index;
    _animatable->setAnimationFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace engine
