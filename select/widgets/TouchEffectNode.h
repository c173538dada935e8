#pragma once

#include "library/CreateFunc.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}

namespace murex {

// Two orange hexagons under the player's finger: they pop in at the touch, spin in opposite
// directions, glide after the finger (a fifth of the remaining distance per frame, not
// scaled by the frame time) and burst away at the release. The whole-screen listener
// never swallows, so every button and list under the finger still gets its touches; every
// touch drives the one effect. Owned by the scene graph; its listener goes with it. Main
// thread only.
class TouchEffectNode : public engine::Node, public CreateFunc<TouchEffectNode> {
public:
    using CreateFunc<TouchEffectNode>::create;
    static constexpr float POP_DURATION = 0.15f;
    static constexpr float FOLLOW = 0.2f;

    bool init() override;
    void update(float dt) override;

    engine::Node* effectNode = nullptr;
    engine::Sprite* hexA = nullptr;
    engine::Sprite* hexB = nullptr;
    engine::Vec2 targetPosition;

    void _startEffect(const engine::Vec2& position);
    void _moveEffect(const engine::Vec2& position);
    void _endEffect(const engine::Vec2& position);
};

}  // namespace murex
