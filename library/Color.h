#pragma once

#include <limits>

#include "platform/engine/math/Color.h"

namespace engine {
class Node;
}

namespace vexelLib {

// A colour kept both as integer RGBA channels (nominally 0..255, never clamped) and as
// hue (degrees), saturation and value (0..1). An RGB-side change recomputes the HSV side
// and an HSV-side change recomputes RGB; alpha takes part in neither. Plain value type;
// every setter returns the colour itself so calls chain. Main thread only.
//
// A grey (white included) has a hue that is not a number. Converting black leaves hue
// and saturation as they were; a colour first built black has hue NaN and saturation 0.
// Converting HSV with a hue that is not a number and a saturation above 0 uses hue 0.
class Color {
public:
    // Opaque white.
    Color();
    Color(int r, int g, int b, int a);
    Color(const engine::Color3B& color);
    Color(const engine::Color4B& color);
    // Each component times 255, truncated toward zero, unclamped.
    Color(const engine::Color4F& color);
    // Hue, saturation and value as given; alpha on the 0..255 scale (1.0 gives alpha 1).
    Color(float h, float s, float v, float a);

    Color& setColor(const engine::Color3B& color);
    Color& setColor(const engine::Color4B& color);
    Color& setColor(const engine::Color4F& color);

    Color& rgba(int r, int g, int b, int a);
    Color& rgba(float r, float g, float b, float a);
    Color& rgb(int r, int g, int b);
    Color& rgb(float r, float g, float b);
    Color& r(int r);
    Color& g(int g);
    Color& b(int b);
    Color& r(float r);
    Color& g(float g);
    Color& b(float b);
    Color& a(int a);
    Color& a(float a);

    Color& hsv(float h, float s, float v);
    Color& h(float h);
    Color& s(float s);
    Color& v(float v);
    // Multiplies, then clamps to 0..1.
    Color& multiplyS(float factor);
    Color& multiplyV(float factor);

    int r() const { return _red; }
    int g() const { return _green; }
    int b() const { return _blue; }
    int a() const { return _alpha; }
    float h() const { return _hue; }
    float s() const { return _saturation; }
    float v() const { return _value; }

    // Same channels; HSV recomputed from them, not copied.
    Color clone() const;
    // Each channel reduced to its low 8 bits.
    engine::Color3B toColor3B() const;
    engine::Color4B toColor4B() const;
    // Each channel divided by 255.
    engine::Color4F toColor4F() const;

    // RGB has changed: recompute hue, saturation and value.
    Color& updateRGB();
    // HSV has changed: recompute red, green and blue.
    Color& updateHSV();

    // Animates the node's colour and this colour object from this colour's RGB to the
    // target's over the duration, without stopping the node's other actions (it runs
    // even before the node enters a scene). Every step writes this object: keep it alive
    // until the transition has ended.
    void playColorTransitionRGB(engine::Node* node, const Color& target, float duration);

    void log() const {}

    // The channel at progress t from one channel to another, computed in float and truncated
    // toward zero; defined for every input (NaN gives 0, beyond the int range its ends).
    static int channelAt(int from, int to, float t);

private:
    int _red = 255;
    int _green = 255;
    int _blue = 255;
    int _alpha = 255;
    float _hue = std::numeric_limits<float>::quiet_NaN();
    float _saturation = 0.0f;
    float _value = 1.0f;
};

}  // namespace vexelLib
