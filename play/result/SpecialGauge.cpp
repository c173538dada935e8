/*
 * Turns points into a fraction of the maximum and spreads it over the row of units. The
 * three-value setProgress keeps the points and shows the start; playAnimation reads those kept
 * values, so it has to be called afterwards. Every animation step goes through the one-value
 * setProgress, which sets the fill of all units anew.
 */
#include "play/result/SpecialGauge.h"

#include <algorithm>
#include <new>

#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "library/Tween.h"
#include "play/result/SpecialGaugeUnit.h"

namespace murex {

namespace {
constexpr float UNIT_SHARE = 0.2f;
}  // namespace

SpecialGauge* SpecialGauge::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) SpecialGauge(),
                                        [](SpecialGauge* gauge) { return gauge->init(); });
}

SpecialGauge::~SpecialGauge() = default;

bool SpecialGauge::init() {
    if (!engine::Node::init()) return false;
    vexelLib::LayoutUtil::createSprite(this, FRAME, engine::Vec2(0, 0), 0);
    // Integer division makes i run from -2 to 2, placing units at x -80 to 80. They enter _units
    // left to right, the order setProgress fills them in. UNIT_COUNT must stay odd for the loop to
    // make exactly that many.
    for (int i = -UNIT_COUNT / 2; i <= UNIT_COUNT / 2; ++i) {
        SpecialGaugeUnit* unit = SpecialGaugeUnit::create(0.0f);
        if (!unit) return false;
        unit->setPosition(UNIT_SPACING * static_cast<float>(i), 0);
        addChild(unit, 1);
        _units.push_back(unit);
    }
    return true;
}

float SpecialGauge::_fraction(int points) const {
    if (_maxPoint <= 0) return 0.0f;
    return static_cast<float>(points) / static_cast<float>(_maxPoint);
}

void SpecialGauge::setProgress(int from, int to, int max) {
    _fromPoint = from;
    _toPoint = to;
    _maxPoint = max;
    setProgress(_fraction(from));
}

void SpecialGauge::setProgress(float fraction) {
    // Each unit fills only once the ones to its left are full.
    float rest = fraction;
    for (SpecialGaugeUnit* unit : _units) {
        // For 0.5, rest goes 0.5, 0.3, 0.1, 0, 0 and the units get 1, 1, 0.5, 0, 0.
        unit->setProgress(std::clamp(rest / UNIT_SHARE, 0.0f, 1.0f));
        rest = std::max(rest - UNIT_SHARE, 0.0f);
    }
}

void SpecialGauge::playAnimation(std::function<void()> callback) {
    // Captured by value, so a setProgress during the animation does not move its end points.
    const float from = _fraction(_fromPoint);
    const float to = _fraction(_toPoint);
    vexelLib::Tween::single(ANIMATION_DURATION)
        ->onUpdate([this, from, to](float p) { setProgress(from + p * (to - from)); })
        ->easeSineOut()
        ->onComplete([callback = std::move(callback)] {
            if (callback) callback();
        })
        ->play(this, 0);
}

}  // namespace murex
