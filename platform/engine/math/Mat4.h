#pragma once

#include "platform/engine/math/AffineTransform.h"
#include "platform/engine/math/Vec3.h"

namespace engine {

// A 4x4 transform, column-major (m[column * 4 + row]), acting on column vectors.
// Plain value; the camera's view and projection matrices.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // Vertical field of view in degrees; maps the view frustum to clip space -1..1 on every axis.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                             float farPlane);
    // A right-handed view matrix: the eye looks down its own -z towards the target.
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    static Mat4 translation(const Vec3& t);
    // The 2D transform lifted to 3D (z unchanged).
    static Mat4 fromAffine(const AffineTransform& t);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    // (this * o) applies o first, then this.
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(const Vec4& v) const;
    // Applies the transform to a point (w = 1) and divides by the resulting w.
    Vec3 transformPoint(const Vec3& p) const;
    // A singular matrix inverts to the identity.
    Mat4 inverse() const;
    bool isInvertible() const;
};

}  // namespace engine
