#pragma once

#include <functional>
#include <vector>

#include "platform/engine/nodes/Node.h"

namespace murex {

class SpecialGaugeUnit;

// The five-segment gauge of the special stage's points on the result screen: a frame and
// five units left to right, each standing for a fifth of the way to the stage's required
// points. The frame and units are children (the node tree owns them; _units only points at
// them). Made by create (self-releasing); its owner places it. Main thread only.
//
// Decision: a maximum of 0 or less shows an empty gauge (and animates nothing), rather than
// dividing by it.
class SpecialGauge : public engine::Node {
public:
    static constexpr const char* FRAME = "music_play_result_special_gauge_frame.png";
    static constexpr int UNIT_COUNT = 5;
    static constexpr float UNIT_SPACING = 40.0f;
    static constexpr float ANIMATION_DURATION = 0.5f;

    // Null when init fails.
    static SpecialGauge* create();
    ~SpecialGauge() override;

    bool init() override;
    // Keeps the three values and shows from / max.
    void setProgress(int from, int to, int max);
    // Shows the fraction (1 or more is full, 0 or less empty).
    void setProgress(float fraction);
    // 0.5 s, sine ease-out, from from / max to to / max as they stand now; then the callback
    // (skipped when empty). Replaces any animation of the gauge node.
    void playAnimation(std::function<void()> callback);

    int getFromPoint() const { return _fromPoint; }
    int getToPoint() const { return _toPoint; }
    int getMaxPoint() const { return _maxPoint; }
    const std::vector<SpecialGaugeUnit*>& getUnits() const { return _units; }

protected:
    SpecialGauge() = default;

private:
    float _fraction(int points) const;

    int _fromPoint = 0;
    int _toPoint = 0;
    int _maxPoint = 0;
    std::vector<SpecialGaugeUnit*> _units;
};

}  // namespace murex
