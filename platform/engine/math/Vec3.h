/*
 * Supplies 3D vector arithmetic and a plain four-float vector. Length is the root of a vector's
 * dot product with itself, and normalizing builds on length. Together with cross, these are what a
 * view matrix needs to form its axes.
 */
#pragma once

#include <cmath>

#include "platform/engine/math/Vec2.h"

namespace engine {

// A 3D point or vector (camera positions, uniform values). Plain value.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(const Vec2& v, float z_) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vec3& o) const { return !(*this == o); }

    constexpr float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Perpendicular to both inputs and right-handed: x cross y is +z, and swapping the operands
    // flips the sign. Parallel inputs give zero.
    constexpr Vec3 cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float length() const { return std::sqrt(dot(*this)); }
    // A zero vector stays zero.
    Vec3 normalized() const {
        float len = length();
        // (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8); the test keeps a zero length out of
        // the division.
        return len > 0.0f ? *this * (1.0f / len) : *this;
    }
    constexpr Vec2 xy() const { return {x, y}; }
};

// A 4-float vector (uniform values). Plain value.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Exact on all four floats, w included, so (2, 2, 2, 2) differs from (1, 1, 1, 1).
    constexpr bool operator==(const Vec4& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    constexpr bool operator!=(const Vec4& o) const { return !(*this == o); }
};

}  // namespace engine
