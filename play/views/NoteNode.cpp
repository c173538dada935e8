/*
 * Supplies the effects that the note views share, played on sprites the views own. A subclass
 * first makes its sprites with the two create helpers; _playFlash then picks sprites by judgement
 * and hands each to _flashStep, with the dot burst added for a Perfect. Since views are reused,
 * every effect first resets the visibility, scale, opacity and colour or position that the last
 * one left behind. The completion callback is attached to one sprite of an effect, so it runs once
 * however many sprites take part.
 */
#include "play/views/NoteNode.h"

#include <cmath>
#include <cstdlib>

#include "library/ColorTransition.h"
#include "library/LayoutUtil.h"
#include "library/Tween.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Sprite.h"

namespace murex {

namespace {
constexpr float FLASH_DURATION = 0.3f;
constexpr float GLOW_DURATION = 0.15f;
constexpr double PI = 3.14159265358979323846;
}  // namespace

bool NoteNode::init() {
    if (!engine::Node::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// The null tests let a subclass do without either picture.
void NoteNode::setNoteType(bool coincident) {
    if (mainSprite) mainSprite->setVisible(!coincident);
    if (coincidentSprite) coincidentSprite->setVisible(coincident);
}

void NoteNode::setWidth(float) {}

float NoteNode::getWidth() const { return mainSprite ? mainSprite->getContentSize().width : 0.0f; }

// Value and saturation are replaced, so mainly the hue of the base colour counts: (114, 0, 64) at
// saturation 0.8 becomes about (255, 51, 166), and at 0 it becomes white.
vexelLib::Color NoteNode::tint(int r, int g, int b, float saturation) {
    vexelLib::Color color(r, g, b, 255);
    color.v(1.0f);
    color.s(saturation);
    return color;
}

void NoteNode::_createFlashSprites() {
    effectCircle = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_circle.png", 1);
    hexagonA = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    hexagonB = vexelLib::LayoutUtil::createSprite(this, "music_play_effect_hex.png", 1);
    effectCircle->setVisible(false);
    hexagonA->setVisible(false);
    hexagonB->setVisible(false);
}

void NoteNode::_createDots(const std::string& colour) {
    for (int i = 0; i < 9; ++i) {
        // i % 3 + 1 runs 1, 2, 3 three times, so neighbours in the ring of nine show different
        // pictures, also where the last dot meets the first.
        const std::string frame =
            "music_play_effect_dot_" + colour + "_" + std::to_string(i % 3 + 1) + ".png";
        engine::Sprite* dot = vexelLib::LayoutUtil::createSprite(this, frame, 1);
        dot->setVisible(false);
        dots[static_cast<size_t>(i)] = dot;
    }
}

void NoteNode::_hideNotePictures() {
    if (mainSprite) mainSprite->setVisible(false);
    if (coincidentSprite) coincidentSprite->setVisible(false);
}

void NoteNode::_run(engine::Node* node, engine::FiniteTimeAction* action) {
    node->stopAllActions();
    engine::Director::getInstance()->getActionManager()->addAction(action, node, false);
}

void NoteNode::_flashStep(engine::Sprite* sprite, float from, float to,
                          const vexelLib::Color& fadeTarget, std::function<void()> onEnd) {
    // Built from engine actions directly: a dense chart plays several flashes a frame.
    sprite->stopAllActions();
    // The previous flash ended hidden, transparent and at its final scale, so all three are set
    // back before the new actions start.
    sprite->setVisible(true);
    sprite->setOpacity(255);
    sprite->setScale(from);
    engine::FiniteTimeAction* change = engine::Spawn::create(
        {engine::ScaleTo::create(FLASH_DURATION, to), engine::FadeTo::create(FLASH_DURATION, 0),
         vexelLib::ColorTransition::create(FLASH_DURATION, fadeTarget,
                                           vexelLib::ColorTransition::Type::HSV, nullptr)});
    // Hide comes before the callback, so the sprite is already hidden when onEnd gives the view
    // back. An empty onEnd gets no CallFunc step, because calling an empty std::function is an
    // error. Stopping the sprite's actions midway also discards the callback.
    engine::FiniteTimeAction* action =
        onEnd ? static_cast<engine::FiniteTimeAction*>(engine::Sequence::create(
                    {change, engine::Hide::create(), engine::CallFunc::create(std::move(onEnd))}))
              : static_cast<engine::FiniteTimeAction*>(
                    engine::Sequence::create({change, engine::Hide::create()}));
    _run(sprite, action);
}

void NoteNode::_playFlash(JudgeType judge, const vexelLib::Color& tintColor,
                          const vexelLib::Color& fadeTarget, std::function<void()> onEnd) {
    const engine::Color3B rgb = tintColor.toColor3B();
    switch (judge) {
        case JudgeType::Perfect:
            _playPerfectFlash(tintColor, fadeTarget, std::move(onEnd));
            return;
        case JudgeType::Great:
            // The last flash left the sprites in the fade colour, so the tint has to be put back
            // before each new step.
            hexagonA->setColor(rgb);
            hexagonB->setColor(rgb);
            _flashStep(hexagonA, 0.5f, 1.2f, fadeTarget, nullptr);
            // Both hexagons run equally long; onEnd hangs on the second alone, so that it isn't
            // called twice.
            _flashStep(hexagonB, 0.5f, 1.5f, fadeTarget, std::move(onEnd));
            return;
        case JudgeType::Good:
            hexagonA->setColor(rgb);
            _flashStep(hexagonA, 0.5f, 1.5f, fadeTarget, std::move(onEnd));
            return;
        default:
            // Here onEnd runs before _playFlash returns, not some frames later, so a caller must
            // have finished its own bookkeeping by then.
            if (onEnd) onEnd();
            return;
    }
}

void NoteNode::_playPerfectFlash(const vexelLib::Color& tintColor,
                                 const vexelLib::Color& fadeTarget, std::function<void()> onEnd) {
    const engine::Color3B rgb = tintColor.toColor3B();
    hexagonA->setColor(rgb);
    hexagonB->setColor(rgb);
    effectCircle->setColor(rgb);
    _flashStep(hexagonA, 0.3f, 0.75f, fadeTarget, nullptr);
    _flashStep(hexagonB, 0.3f, 1.1f, fadeTarget, nullptr);
    _flashStep(effectCircle, 0.3f, 1.5f, fadeTarget, std::move(onEnd));
    _playDotBurst();
}

void NoteNode::_playDotBurst() {
    // Dividing by RAND_MAX / 360 maps the random number to 0..360 degrees, so the ring is turned
    // differently for each burst.
    const float base = static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) / 360.0f);
    for (int i = 0; i < 9; ++i) {
        engine::Sprite* dot = dots[static_cast<size_t>(i)];
        if (dot == nullptr) continue;
        // Nine steps of 40 degrees make a full circle, so the dots stay evenly spread whatever the
        // base.
        const float angle = base + 40.0f * static_cast<float>(i);
        // Node rotation is clockwise while the angle for cos and sin is anticlockwise, hence the
        // minus sign: the dot's picture points the way it flies.
        dot->setRotation(-angle);
        // The factor lies between 0.8 and 1.2, so a dot flies 96 to 144 units. With base 30, dot 2
        // has angle 110 and at factor 1 ends near (-41, 113).
        const float factor =
            0.8f + static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) / 0.4f);
        const double radians = angle * PI / 180.0;
        const float x = static_cast<float>(std::cos(radians)) * 120.0f * factor;
        const float y = static_cast<float>(std::sin(radians)) * 120.0f * factor;
        dot->stopAllActions();
        dot->setScale(1.2f);
        // The last burst left the dot at its outer point; without this it would start from there.
        dot->setPosition(0.0f, 0.0f);
        dot->setVisible(true);
        dot->setOpacity(255);
        _run(dot,
             engine::Sequence::create(
                 {engine::Spawn::create(
                      {engine::EaseSineOut::create(engine::ScaleTo::create(FLASH_DURATION, 0.75f)),
                       engine::EaseSineOut::create(engine::FadeTo::create(FLASH_DURATION, 0)),
                       engine::EaseSineOut::create(
                           engine::MoveTo::create(FLASH_DURATION, engine::Vec2(x, y)))}),
                  engine::Hide::create()}));
    }
}

// Each glow runs a short pop and a long spin in parallel. They turn in opposite directions and
// grow to different sizes, A from 0.5 to 1.3 and B from 0.2 to 0.9.
void NoteNode::_startHoldGlow(engine::Sprite* glowA, engine::Sprite* glowB,
                              const vexelLib::Color& tintColor) {
    const engine::Color3B rgb = tintColor.toColor3B();
    glowA->setColor(rgb);
    glowB->setColor(rgb);
    {
        auto pop = vexelLib::Tween::single(GLOW_DURATION);
        pop->_visible(true)->_alpha(0.0f)->_scale(0.5f)->scale(1.3f)->alpha(1.0f);
        auto spin = vexelLib::Tween::single(1.0f);
        // A million turns of one second last more than eleven days, so the spin in effect goes on
        // until the hold ends.
        spin->$rotation(360.0f)->repeat(1000000);
        auto both = vexelLib::Tween::parallel({pop.get(), spin.get()});
        both->play(glowA, 0.0f);
    }
    {
        auto pop = vexelLib::Tween::single(GLOW_DURATION);
        pop->_visible(true)->_scale(0.2f)->_alpha(0.0f)->scale(0.9f)->alpha(1.0f);
        auto spin = vexelLib::Tween::single(1.0f);
        spin->$rotation(-360.0f)->repeat(1000000);
        auto both = vexelLib::Tween::parallel({pop.get(), spin.get()});
        both->play(glowB, 0.0f);
    }
}

// Both glows shrink, turn and fade for the same time, so the callback on A alone marks the end of
// both. Hiding them at the end matters beyond looks, since a visible glow is what counts as
// holding.
void NoteNode::_stopHoldGlow(engine::Sprite* glowA, engine::Sprite* glowB,
                             std::function<void()> onEnd) {
    auto stopA = vexelLib::Tween::single(GLOW_DURATION);
    stopA->scale(0.0f)->$rotation(108.0f)->alpha(0.0f)->hideAtLast();
    if (onEnd) stopA->onComplete(std::move(onEnd));
    stopA->play(glowA, 0.0f);
    auto stopB = vexelLib::Tween::single(GLOW_DURATION);
    stopB->scale(0.0f)->$rotation(-108.0f)->alpha(0.0f)->hideAtLast();
    stopB->play(glowB, 0.0f);
}

}  // namespace murex
