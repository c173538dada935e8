#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/Color.h"
#include "library/ColorTransition.h"
#include "platform/engine/math/Vec2.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

namespace vexelLib {

// A short-lived description of one node animation: start values set when it starts, interval
// steps over the description's duration, easing, waits, repetition and end steps; children
// run together (parallel) or one after another (serial). play turns it into one engine
// action tree on the node.
//
// Ownership: single, parallel and serial return shared owners; every other operation returns
// the same description for chaining. Keep every shared owner (children's included) until
// play or getAction has returned. The interval steps are the engine's self-releasing objects
// of the current frame until a tree takes them, so build and play a description within one
// frame (one statement), and play it at most once. Children are plain pointers, not owned.
// Main thread only.
class Tween {
public:
    Tween(float duration, bool isParallel);
    Tween(float duration, bool isParallel, const std::vector<Tween*>& children);
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    static std::shared_ptr<Tween> single(float duration);
    static std::shared_ptr<Tween> parallel(const std::vector<Tween*>& children);
    static std::shared_ptr<Tween> serial(const std::vector<Tween*>& children);

    // ---- Start values (applied once, before the play delay) ----
    Tween* _scale(float s);
    Tween* _scaleX(float s);
    Tween* _scaleY(float s);
    Tween* _scaleXY(float sx, float sy);
    // Opacity as a fraction 0..1, stored as 0..255 (truncated, clamped).
    Tween* _alpha(float a);
    Tween* _x(float x);
    Tween* _y(float y);
    Tween* _xy(float x, float y);
    Tween* _xy(const engine::Vec2& point);
    Tween* _visible(bool visible);
    Tween* _color(const Color& color);
    Tween* _rotation(float degrees);

    // ---- Interval steps, each over the duration as it is when added ----
    Tween* scale(float s);
    Tween* scaleXY(float sx, float sy);
    Tween* alpha(float a);
    Tween* rotation(float degrees);
    Tween* $rotation(float degrees);
    Tween* $scale(float factor);
    Tween* $scaleXY(float fx, float fy);
    Tween* $scaleX(float factor);
    Tween* $scaleY(float factor);
    Tween* $x(float distance);
    Tween* $y(float distance);
    Tween* $xy(float dx, float dy);
    Tween* $xy(const engine::Vec2& delta);
    Tween* xy(float x, float y);
    Tween* xy(const engine::Vec2& point);
    Tween* color(const Color& target, ColorTransition::Type type,
                 ColorTransition::Callback callback = nullptr);
    Tween* colorHSVtBlack(const Color& target, ColorTransition::Callback callback = nullptr);
    Tween* colorHSVtWhite(const Color& target, ColorTransition::Callback callback = nullptr);
    // The callback receives the progress 0..1 (eased by easing calls made after this one).
    Tween* onUpdate(std::function<void(float)> callback);
    // The frames named by the format with the indexes 0 .. count - 1 (the format holds
    // exactly one integer conversion, such as "fx_%02d.png"), from the sprite-frame cache,
    // duration / count each; the sprite shows its earlier frame again at the end. Missing
    // frames are left out; with no frame at all (a count below 1, or a format with no or
    // more than one conversion, or one that is not an integer) the step only waits the
    // duration.
    Tween* animate(const std::string& format, int count);

    // ---- Easing of every interval step added so far (later ones stay linear) ----
    Tween* easeBackOut();
    Tween* easeBackIn();
    Tween* easeSineOut();
    Tween* easeSineIn();
    Tween* easeSineInOut();

    // A wait before the main steps, in every pass.
    Tween* delay(float seconds);
    // How many passes of the body; 999999999 stands for endless. Counts below 1 run once.
    Tween* repeat(int n);
    // End steps: run once, after the last pass, in the order added.
    Tween* hideAtLast();
    Tween* removeAtLast();
    Tween* onComplete(std::function<void()> callback);

    Tween* add(engine::FiniteTimeAction* action);
    Tween* addFirst(engine::FiniteTimeAction* action);
    Tween* addLast(engine::FiniteTimeAction* action);

    // The action tree for the node, not run (self-releasing). Building never touches the
    // node.
    engine::FiniteTimeAction* getAction(engine::Node* node, float delay);
    // Stops every action of the node (their end steps do not run), then runs the tree on it
    // through the action manager, not paused: it runs before the node enters a scene too.
    void play(engine::Node* node, float delay);

private:
    template <class Ease>
    Tween* _ease();
    void _addInterval(engine::FiniteTimeAction* action);

    bool isParallel;
    float duration;
    int32_t repeatCount = 1;
    std::optional<bool> startVisible;
    std::optional<int32_t> startAlpha;
    std::optional<float> startScaleX;
    std::optional<float> startScaleY;
    std::optional<float> startX;
    std::optional<float> startY;
    std::optional<Color> startColor;
    std::optional<float> startRotation;

    std::vector<engine::FiniteTimeAction*> actions;       // not retained
    std::vector<Tween*> children;                         // not owned
    std::vector<engine::FiniteTimeAction*> lastActions;   // retained
    std::vector<engine::FiniteTimeAction*> firstActions;  // retained
};

}  // namespace vexelLib
