/*
 * Animates a two-part touch marker from a whole-screen listener. A touch goes through
 * _startEffect(), _moveEffect() and _endEffect(), which record the finger's place in
 * targetPosition, while update() moves the parent node towards that place frame by frame. Position
 * belongs to the parent, and scale, spin and opacity to the two sprites, so the glide and the
 * tweens do not disturb one another.
 */
#include "select/widgets/TouchEffectNode.h"

#include "library/Color.h"
#include "library/LayoutUtil.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

using vexelLib::Tween;

bool TouchEffectNode::init() {
    if (!engine::Node::init()) return false;
    vexelLib::TouchUtil::addEventListenerTouchOneByOneAllArea(
        this,
        [this](const engine::Vec2& p) {
            _startEffect(p);
            return true;
        },
        [this](const engine::Vec2& p) { _moveEffect(p); },
        [this](const engine::Vec2& p) { _endEffect(p); },
        [this](const engine::Vec2& p) { _endEffect(p); }, false);
    effectNode = engine::Node::create();
    addChild(effectNode);
    hexA = vexelLib::LayoutUtil::createSprite(effectNode, "music_play_effect_hex2.png");
    hexB = vexelLib::LayoutUtil::createSprite(effectNode, "music_play_effect_hex2.png");
    const engine::Color3B orange = vexelLib::Color(231, 98, 0, 255).toColor3B();
    for (engine::Sprite* hex : {hexA, hexB}) {
        hex->setVisible(false);
        hex->setColor(orange);
    }
    scheduleUpdate();
    return true;
}

void TouchEffectNode::update(float) {
    const engine::Vec2 q = effectNode->getPosition();
    // With the finger held 100 units away, the node covers 20, then 16, then 12.8 units, so it
    // slows as it nears the target.
    effectNode->setPosition(q.x + (targetPosition.x - q.x) * FOLLOW,
                            q.y + (targetPosition.y - q.y) * FOLLOW);
}

void TouchEffectNode::_startEffect(const engine::Vec2& position) {
    targetPosition = position;
    // Jumps straight to the finger, so a new touch does not glide in from where the last one
    // ended.
    effectNode->setPosition(position);
    // hexB has 0.7 of hexA's size at both ends of the pop: 3.0 x 0.7 = 2.1 and 1.0 x 0.7 = 0.7.
    const struct {
        engine::Sprite* hex;
        float from, to, turn;
    } steps[] = {{hexA, 3.0f, 1.0f, 360.0f}, {hexB, 2.1f, 0.7f, -360.0f}};
    for (const auto& s : steps) {
        auto pop = Tween::single(POP_DURATION);
        pop->_visible(true)->_alpha(0.0f)->_scale(s.from)->scale(s.to)->alpha(0.5f);
        auto spin = Tween::single(1.0f);
        spin->$rotation(s.turn)->repeat(1000000);
        Tween::parallel({pop.get(), spin.get()})->play(s.hex, 0.0f);
    }
}

void TouchEffectNode::_moveEffect(const engine::Vec2& position) { targetPosition = position; }

void TouchEffectNode::_endEffect(const engine::Vec2& position) {
    // The node may still be behind the finger at release; update() goes on closing the gap during
    // the burst.
    targetPosition = position;
    Tween::single(POP_DURATION)
        ->scale(3.0f)
        ->$rotation(216.0f)
        ->alpha(0.0f)
        ->hideAtLast()
        ->play(hexA, 0.0f);
    Tween::single(POP_DURATION)
        ->scale(2.1f)
        ->$rotation(-216.0f)
        ->alpha(0.0f)
        ->hideAtLast()
        ->play(hexB, 0.0f);
}

}  // namespace murex
