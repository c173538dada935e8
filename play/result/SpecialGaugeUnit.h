#pragma once

#include "platform/engine/nodes/Node.h"

namespace engine {
class ClippingRectangleNode;
}

namespace murex {

// One fifth of the special gauge: a background picture and a fill picture revealed from its
// left edge by a clipping rectangle. The pictures are children (the node tree owns them).
// Made by create (self-releasing). Main thread only.
class SpecialGaugeUnit : public engine::Node {
public:
    static constexpr const char* BACKGROUND_FRAME = "music_play_result_special_gauge_bg.png";
    static constexpr const char* FILL_FRAME = "music_play_result_special_gauge.png";

    // Null when init fails.
    static SpecialGaugeUnit* create(float progress);
    ~SpecialGaugeUnit() override;

    using engine::Node::init;
    virtual bool init(float progress);
    // The share of the fill shown, from its left edge; not clamped (the gauge passes 0..1).
    void setProgress(float progress);
    float getProgress() const { return _progress; }
    engine::ClippingRectangleNode* getClipNode() const { return _clipNode; }

protected:
    SpecialGaugeUnit() = default;

private:
    engine::ClippingRectangleNode* _clipNode = nullptr;
    float _progress = 0.0f;
    float _fullWidth = 0.0f;
};

}  // namespace murex
