#pragma once

#include <string>

#include "platform/engine/nodes/Node.h"

namespace engine {
class ClippingRectangleNode;
class Sprite;
}  // namespace engine

namespace vexelLib {
class CustomLabel;
}

namespace murex {

// The progress widget of the loading and download screens: a framed gauge revealed from
// its left edge, a percentage, a spinning hexagon and a "NOW LOADING" caption whose dots
// cycle once a second. The target never moves back (except by reset()); it creeps by
// itself at 1% per second up to 80%, and the drawn value eases towards it by 10% of the
// gap per frame. An engine node made by create(); its parts are children, and its timers
// stop with it. Main thread only.
class LoadingBar : public engine::Node {
public:
    static constexpr float X_SCALE = 1.23f;
    static constexpr float CREEP_PER_SECOND = 0.01f;
    static constexpr float CREEP_LIMIT = 0.8f;

    static LoadingBar* create();
    bool init() override;

    // target = max(target, p).
    void setPercent(float p);
    // target, shown and elapsed back to 0; the drawn gauge stays until the next change.
    void reset();
    // Leaves only the spinner and the caption.
    void hideGauge();
    // Draws x (0..1): the percentage text and the revealed width.
    void setGauge(float x);

    void update(float dt) override;
    void _updateLoadingLabel(float dt);

    float getTarget() const { return target; }
    float getShown() const { return shown; }
    float getElapsed() const { return elapsed; }
    vexelLib::CustomLabel* getCaption() const { return caption; }
    vexelLib::CustomLabel* getPercentage() const { return percentage; }
    engine::ClippingRectangleNode* getClip() const { return clip; }
    engine::Sprite* getSpinner() const { return spinner; }

protected:
    LoadingBar() = default;

private:
    engine::Sprite* frame = nullptr;
    engine::Sprite* gauge = nullptr;
    engine::Sprite* spinner = nullptr;
    vexelLib::CustomLabel* caption = nullptr;
    vexelLib::CustomLabel* percentage = nullptr;
    engine::ClippingRectangleNode* clip = nullptr;
    int dotCounter = 0;
    float target = 0.0f;
    float shown = 0.0f;
    float elapsed = 0.0f;
};

}  // namespace murex
