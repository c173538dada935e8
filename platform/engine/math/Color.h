/*
 * Holds colours as three bytes, four bytes or four floats and converts between them. A three-byte
 * colour needs an alpha to become a four-byte one, rgb() drops that alpha again, and the float
 * form is built from four bytes by an explicit constructor. Default construction gives white,
 * opaque where there is an alpha.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

// Three-byte colour (r, g, b). Plain value.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared here: a constexpr object needs its class complete, so the values follow after
    // the structs.
    static const Color3B WHITE;
    static const Color3B BLACK;
};

// Four-byte colour (r, g, b, a). Plain value.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
    constexpr Color3B rgb() const { return {r, g, b}; }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// Four-float colour, channels nominally 0..1. Plain value.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Bytes divided by 255.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // Compares floats exactly: a byte of 128 becomes about 0.50196, which does not equal 0.5.
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }
};

// inline lets many source files include this header and share one definition without a link error.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
// Black is opaque, alpha 255, unlike Color4B(0, 0, 0, 0).
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

}  // namespace engine
