/*
 * Pairs a width with a height, scales both by one factor and converts to and from Vec2.
 */
#pragma once

#include "platform/engine/math/Vec2.h"

namespace engine {

// A width and height in points. Plain value.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, so a point is not taken for a size by accident.
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    // Exact float comparison, with no tolerance for rounding.
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Vec2 toVec2() const { return {width, height}; }

    static constexpr Size zero() { return {0.0f, 0.0f}; }
};

}  // namespace engine
