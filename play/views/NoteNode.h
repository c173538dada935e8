#pragma once

#include <array>
#include <functional>
#include <string>

#include "library/Color.h"
#include "platform/engine/nodes/Node.h"
#include "play/types/JudgeType.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

namespace murex {

// Base of the nine note views that the note field pools and places. A view is created once
// by the note field and reused for note after note; it keeps no pointer to its note. The
// field positions, rotates, shows and hides it; the view changes only its own children,
// which it owns as children (sprites made by the subclass's init).
//
// The effects here are shared by every kind: the judgement flash (hexagons, circle, dot burst
// for a Perfect) and the hold glow of the hold begin views. Effects are engine actions on the
// view's sprites, so they need the running scene's frames to advance. Main thread only.
class NoteNode : public engine::Node {
public:
    // Colour and opacity cascade to the sprites.
    bool init() override;

    // Shows the effect for the judgement and calls onEnd (when set) once it is over: 0.3 s
    // after a flash, at once when there is none.
    virtual void playEffect(JudgeType judge, std::function<void()> onEnd) = 0;
    // The main picture, or the second one of a simultaneous group.
    virtual void setNoteType(bool coincident);
    virtual void setWidth(float width);
    virtual float getWidth() const;

    engine::Sprite* getMainSprite() const { return mainSprite; }
    engine::Sprite* getCoincidentSprite() const { return coincidentSprite; }
    engine::Sprite* getHexagonA() const { return hexagonA; }
    engine::Sprite* getHexagonB() const { return hexagonB; }
    engine::Sprite* getEffectCircle() const { return effectCircle; }
    engine::Sprite* getDot(int i) const { return dots[static_cast<size_t>(i)]; }

    // The effect colours: a base colour at value 1.0 and the given saturation.
    static vexelLib::Color tint(int r, int g, int b, float saturation);

protected:
    NoteNode() = default;

    // Effect circle and hexagons A and B at z 1, hidden.
    void _createFlashSprites();
    // Nine dots of "music_play_effect_dot_<colour>_1..3.png" at z 1, hidden.
    void _createDots(const std::string& colour);
    void _hideNotePictures();
    // Good: hexagon A; Great: A and B; Perfect: A, B and the circle with the dot burst; any
    // other judgement calls onEnd at once.
    void _playFlash(JudgeType judge, const vexelLib::Color& tintColor,
                    const vexelLib::Color& fadeTarget, std::function<void()> onEnd);
    void _playPerfectFlash(const vexelLib::Color& tintColor, const vexelLib::Color& fadeTarget,
                           std::function<void()> onEnd);
    void _playDotBurst();
    // One 0.3 s step of a flash sprite: visible, opaque, from scale `from` to `to` while it
    // fades out and whitens; hidden at the end, then onEnd.
    // Stops what runs on the node, then runs the action on it (also before it is running).
    static void _run(engine::Node* node, engine::FiniteTimeAction* action);
    static void _flashStep(engine::Sprite* sprite, float from, float to,
                           const vexelLib::Color& fadeTarget, std::function<void()> onEnd);
    // The hold glow of the begin views: two hexagons that pop up and spin until stopped.
    static void _startHoldGlow(engine::Sprite* glowA, engine::Sprite* glowB,
                               const vexelLib::Color& tintColor);
    static void _stopHoldGlow(engine::Sprite* glowA, engine::Sprite* glowB,
                              std::function<void()> onEnd);

    engine::Sprite* mainSprite = nullptr;
    engine::Sprite* coincidentSprite = nullptr;
    engine::Sprite* hexagonA = nullptr;
    engine::Sprite* hexagonB = nullptr;
    engine::Sprite* effectCircle = nullptr;
    std::array<engine::Sprite*, 9> dots{};
};

}  // namespace murex
