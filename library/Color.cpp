/*
 * Keeps one colour in two forms, integer RGBA and float HSV, and refreshes one form when the other
 * is written. Setters on the RGB side store their channels and end in updateRGB; those on the HSV
 * side end in updateHSV; the a() setters need neither. Float channels pass through scaled first,
 * so 0..1 becomes 0..255 before it reaches the integer overload. Channels are not held to 0..255:
 * larger or negative values stay until toColor3B or toColor4B cuts them to a byte. The transition
 * at the end drives the same RGB setter from an action on a node.
 */
#include "library/Color.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "library/ActionCallback.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Node.h"

namespace vexelLib {

namespace {

// Truncates toward zero like a cast, but defined for every float: NaN gives 0 and values
// beyond the int range stop at its ends.
int truncateChannel(float f) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it, so it
    // is caught first.
    if (std::isnan(f)) return 0;
    // INT_MAX rounds up to 2147483648 as a float, which no longer fits an int; hence >= and not >.
    if (f >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (f <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(f);
}

// The fraction is dropped, not rounded: 0.5 gives 127.5 and is stored as 127.
int scaled(float f) { return truncateChannel(f * 255.0f); }

// Wraps where one might expect clamping: 256 becomes 0 and -1 becomes 255.
uint8_t low8(int channel) {
    return static_cast<uint8_t>(static_cast<unsigned int>(channel) & 0xFFu);
}

}  // namespace

// From 255 to 170 at t 0.5 this gives 212.5, returned as 212. t is not clamped, so a value above 1
// goes past the end channel.
int Color::channelAt(int from, int to, float t) {
    const float start = static_cast<float>(from);
    return truncateChannel(start + (static_cast<float>(to) - start) * t);
}

Color::Color() = default;

Color::Color(int r, int g, int b, int a) { rgba(r, g, b, a); }

Color::Color(const engine::Color3B& color) { setColor(color); }

Color::Color(const engine::Color4B& color) { setColor(color); }

Color::Color(const engine::Color4F& color) { setColor(color); }

Color::Color(float h, float s, float v, float a) {
    // Truncated but not multiplied by 255, unlike the float form of a().
    _alpha = truncateChannel(a);
    hsv(h, s, v);
}

Color& Color::setColor(const engine::Color3B& color) {
    _red = color.r;
    _green = color.g;
    _blue = color.b;
    _alpha = 255;
    return updateRGB();
}

Color& Color::setColor(const engine::Color4B& color) {
    return rgba(static_cast<int>(color.r), static_cast<int>(color.g), static_cast<int>(color.b),
                static_cast<int>(color.a));
}

Color& Color::setColor(const engine::Color4F& color) {
    return rgba(color.r, color.g, color.b, color.a);
}

Color& Color::rgba(int r, int g, int b, int a) {
    _red = r;
    _green = g;
    _blue = b;
    _alpha = a;
    return updateRGB();
}

Color& Color::rgba(float r, float g, float b, float a) {
    return rgba(scaled(r), scaled(g), scaled(b), scaled(a));
}

Color& Color::rgb(int r, int g, int b) {
    _red = r;
    _green = g;
    _blue = b;
    return updateRGB();
}

Color& Color::rgb(float r, float g, float b) { return rgb(scaled(r), scaled(g), scaled(b)); }

Color& Color::r(int r) {
    _red = r;
    return updateRGB();
}

Color& Color::g(int g) {
    _green = g;
    return updateRGB();
}

Color& Color::b(int b) {
    _blue = b;
    return updateRGB();
}

// The parameter hides the method, hence this->. scaled returns an int, so the integer overload is
// called and not this one again. The argument's type matters to callers: r(1) stores 1, while
// r(1.0f) stores 255.
Color& Color::r(float r) { return this->r(scaled(r)); }
Color& Color::g(float g) { return this->g(scaled(g)); }
Color& Color::b(float b) { return this->b(scaled(b)); }

Color& Color::a(int a) {
    _alpha = a;
    return *this;
}

Color& Color::a(float a) { return this->a(scaled(a)); }

Color& Color::hsv(float h, float s, float v) {
    _hue = h;
    _saturation = s;
    _value = v;
    return updateHSV();
}

Color& Color::h(float h) {
    _hue = h;
    return updateHSV();
}

Color& Color::s(float s) {
    _saturation = s;
    return updateHSV();
}

Color& Color::v(float v) {
    _value = v;
    return updateHSV();
}

Color& Color::multiplyS(float factor) {
    _saturation = std::clamp(_saturation * factor, 0.0f, 1.0f);
    return updateHSV();
}

Color& Color::multiplyV(float factor) {
    _value = std::clamp(_value * factor, 0.0f, 1.0f);
    return updateHSV();
}

// A hue held by a grey is lost in the copy: after hsv(200, 0, 1) the hue is 200, but the clone is
// white with hue NaN.
Color Color::clone() const { return Color(_red, _green, _blue, _alpha); }

engine::Color3B Color::toColor3B() const { return {low8(_red), low8(_green), low8(_blue)}; }

engine::Color4B Color::toColor4B() const {
    return {low8(_red), low8(_green), low8(_blue), low8(_alpha)};
}

engine::Color4F Color::toColor4F() const {
    return {static_cast<float>(_red) / 255.0f, static_cast<float>(_green) / 255.0f,
            static_cast<float>(_blue) / 255.0f, static_cast<float>(_alpha) / 255.0f};
}

Color& Color::updateRGB() {
    const float r = static_cast<float>(_red) / 255.0f;
    const float g = static_cast<float>(_green) / 255.0f;
    const float b = static_cast<float>(_blue) / 255.0f;
    const float max = std::max(r, std::max(g, b));
    // Black would make the division below 0 / 0. Because hue and saturation are kept, blue set to
    // rgb(0, 0, 0) turns blue again with v(1.0f).
    if (max == 0.0f) {
        _value = 0.0f;
        return *this;
    }
    const float min = std::min(r, std::min(g, b));
    const float delta = max - min;
    _saturation = delta / max;
    // max is a copy of one of the three channels, so comparing with == is exact. Ties go to red
    // first: yellow (255, 255, 0) takes the red branch and gets hue 60.
    if (delta == 0.0f) {
        _hue = std::numeric_limits<float>::quiet_NaN();  // 0 / 0: a grey has no hue
    } else if (max == r) {
        _hue = 60.0f * (g - b) / delta;
    } else if (max == g) {
        _hue = 60.0f * (b - r) / delta + 120.0f;
    } else {
        _hue = 60.0f * (r - g) / delta + 240.0f;
    }
    // Just the red branch can give a negative hue: (255, 0, 255) yields -60, stored as 300. NaN
    // fails the test and stays NaN.
    if (_hue < 0.0f) _hue += 360.0f;
    _value = max;
    return *this;
}

Color& Color::updateHSV() {
    // With no saturation the channels are equal whatever the hue. The hue field is left alone, so
    // a later s() can still use it.
    if (_saturation == 0.0f) {
        _red = _green = _blue = scaled(_value);
        return *this;
    }
    // Greys carry no hue; converting one with a saturation reads it as red (hue 0).
    const float hf = std::isnan(_hue) ? 0.0f : _hue / 60.0f;
    const float sector = std::trunc(hf);
    // A hue of 360 or more, or of -60 or less, is not wrapped: the channels become white while the
    // HSV fields keep the values given.
    if (sector < 0.0f || sector > 5.0f) {
        _red = _green = _blue = 255;
        return *this;
    }
    // Example with hue 90, saturation 1 and value 1: hf is 1.5, sector 1, f 0.5, so p is 0 and q
    // is 0.5. Case 1 then gives (127, 255, 0).
    const float f = hf - sector;
    const float p = _value * (1.0f - _saturation);
    const float q = _value * (1.0f - _saturation * f);
    const float t = _value * (1.0f - _saturation * (1.0f - f));
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (static_cast<int>(sector)) {
        case 0:
            r = _value, g = t, b = p;
            break;
        case 1:
            r = q, g = _value, b = p;
            break;
        case 2:
            r = p, g = _value, b = t;
            break;
        case 3:
            r = p, g = q, b = _value;
            break;
        case 4:
            r = t, g = p, b = _value;
            break;
        default:
            r = _value, g = p, b = q;
            break;
    }
    _red = scaled(r);
    _green = scaled(g);
    _blue = scaled(b);
    return *this;
}

void Color::playColorTransitionRGB(engine::Node* node, const Color& target, float duration) {
    if (!node) return;
    // Both ends are copied before the action is made. Each step overwrites this object's channels,
    // so reading them there would start from a moving point; the copies also mean target need not
    // outlive this call.
    const int fromR = _red, fromG = _green, fromB = _blue;
    const int toR = target._red, toG = target._green, toB = target._blue;
    ActionCallback* action =
        ActionCallback::create(duration, [this, node, fromR, fromG, fromB, toR, toG, toB](float t) {
            rgb(channelAt(fromR, toR, t), channelAt(fromG, toG, t), channelAt(fromB, toB, t));
            node->setColor(toColor3B());
        });
    if (action) engine::Director::getInstance()->getActionManager()->addAction(action, node, false);
}

}  // namespace vexelLib
