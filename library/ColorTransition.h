#pragma once

#include <cstdint>
#include <functional>

#include "library/Color.h"
#include "platform/engine/actions/ActionInterval.h"

namespace vexelLib {

// An interval action that moves its node's colour towards a target along one of five
// paths. The from colour is captured when the action starts on its node (when its place
// in an action tree is reached), not when it is made. Each step hands the colour to the
// callback (owned by the action; may be empty), then sets it on the node; the node's
// opacity is never touched. Created self-releasing. Main thread only.
class ColorTransition : public engine::ActionInterval {
public:
    enum class Type : int32_t {
        RGB = 0,           // straight line in RGB
        HSV = 1,           // straight line in HSV; the hue does not wrap (350 to 10 passes 180);
                           // a grey end (no hue) takes the other end's hue
        HSVFromWhite = 2,  // HSV line from white carrying the target's hue; node made white
        HSVtBlack = 3,     // through black at the halfway point
        HSVtWhite = 4,     // through white at the halfway point
    };
    using Callback = std::function<void(const Color&)>;

    // Nothing when initialisation fails.
    static ColorTransition* create(float duration, const Color& target, Type type,
                                   Callback callback);
    bool initWithDuration(float duration, const Color& target, Type type, Callback callback);
    ~ColorTransition() override;

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    // The colour at progress t from the captured from colour (white, alpha 255, for a type
    // outside the five).
    Color colorAt(float t) const;

private:
    Color _from;
    Color _to;
    Type _type = Type::RGB;
    Callback _callback;
};

}  // namespace vexelLib
