/*
 * Builds projection, view and 2D-derived matrices, and multiplies, applies and inverts them. Most
 * builders start from the identity that a new Mat4 holds and write just the cells that differ,
 * going through at(row, column) so the column-major storage stays out of sight. Vectors are
 * columns, so in projection * view the view acts first. The inverse and the invertibility test
 * share one double-precision routine that reports a zero determinant.
 */
#include "platform/engine/math/Mat4.h"

#include <cmath>

namespace engine {

namespace {
constexpr float PI = 3.14159265358979323846f;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    Mat4 r;
    // Dividing by 360 instead of 180 halves the angle while converting to radians: 60 degrees
    // gives tan(30) = 0.577 and f = 1.732.
    float f = 1.0f / std::tan(fovYDegrees * PI / 360.0f);
    float depth = nearPlane - farPlane;
    // The identity's diagonal must go first: a 1 left at (3, 3) would make w = 1 - z instead of
    // -z.
    for (float& v : r.m) v = 0.0f;
    // A zero aspect counts as 1, so x and y get the same scale.
    r.at(0, 0) = aspect != 0.0f ? f / aspect : f;
    r.at(1, 1) = f;
    // Depth maps near to -1 and far to 1 after the divide by w. With near 1 and far 3 the cells
    // are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. Equal planes take the
    // fallback values instead of dividing by zero.
    r.at(2, 2) = depth != 0.0f ? (farPlane + nearPlane) / depth : -1.0f;
    r.at(2, 3) = depth != 0.0f ? 2.0f * farPlane * nearPlane / depth : 0.0f;
    // Makes w the distance in front of the eye, so the divide in transformPoint shrinks what is
    // farther away.
    r.at(3, 2) = -1.0f;
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearPlane,
                        float farPlane) {
    Mat4 r;
    float w = right - left, h = top - bottom, d = farPlane - nearPlane;
    // A box with no extent on some axis yields the identity, since the scales below divide by each
    // extent.
    if (w == 0.0f || h == 0.0f || d == 0.0f) return r;
    // For left 0 and right 960 the scale is 2 / 960 and the offset -1, so x = 0, 480, 960 land on
    // -1, 0, 1.
    r.at(0, 0) = 2.0f / w;
    r.at(1, 1) = 2.0f / h;
    // Negative because the view looks down -z: with planes -1024 and 1024, z = 1024 maps to -1
    // (near) and z = -1024 to 1 (far).
    r.at(2, 2) = -2.0f / d;
    r.at(0, 3) = -(right + left) / w;
    r.at(1, 3) = -(top + bottom) / h;
    r.at(2, 3) = -(farPlane + nearPlane) / d;
    return r;
}

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    Vec3 forward = (target - eye).normalized();
    // up must not be parallel to the view direction, nor target equal to eye: a zero cross product
    // stays zero and leaves the matrix singular.
    Vec3 side = forward.cross(up).normalized();
    // Recomputed so that up may lean; it is already unit length, being the cross product of two
    // perpendicular unit vectors.
    Vec3 realUp = side.cross(forward);
    Mat4 r;
    r.at(0, 0) = side.x;
    r.at(0, 1) = side.y;
    r.at(0, 2) = side.z;
    r.at(1, 0) = realUp.x;
    r.at(1, 1) = realUp.y;
    r.at(1, 2) = realUp.z;
    r.at(2, 0) = -forward.x;
    r.at(2, 1) = -forward.y;
    r.at(2, 2) = -forward.z;
    // The last column moves the eye to the origin, measured along the new axes. An eye at (0, 0,
    // 10) aimed at the origin has forward (0, 0, -1), so this column's z is -10 and the target
    // ends up 10 units ahead.
    r.at(0, 3) = -side.dot(eye);
    r.at(1, 3) = -realUp.dot(eye);
    r.at(2, 3) = forward.dot(eye);
    return r;
}

Mat4 Mat4::translation(const Vec3& t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
    Mat4 r;
    r.at(0, 0) = t.a;
    r.at(1, 0) = t.b;
    r.at(0, 1) = t.c;
    r.at(1, 1) = t.d;
    r.at(0, 3) = t.tx;
    r.at(1, 3) = t.ty;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // The product goes to a separate matrix, because both operands are still being read while it
    // fills.
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    }
    return r;
}

Vec4 Mat4::operator*(const Vec4& v) const {
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] =
            at(row, 0) * in[0] + at(row, 1) * in[1] + at(row, 2) * in[2] + at(row, 3) * in[3];
    }
    return {out[0], out[1], out[2], out[3]};
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    Vec4 r = *this * Vec4(p.x, p.y, p.z, 1.0f);
    // An affine matrix gives w = 1 and skips the divide; w = 0 has no finite image, so the
    // undivided values are returned.
    if (r.w != 0.0f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return {r.x, r.y, r.z};
}

namespace {

// Cofactor expansion in double: a camera's far plane of 10,000 makes float inversion lossy.
bool invert(const float* src, double* inv) {
    const double* s = nullptr;
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = src[i];
    s = a;
    // Each entry is a signed 3x3 minor, stored already transposed. The storage order does not
    // matter, because inverting a transposed matrix gives the transposed inverse.
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] +
             s[9] * s[7] * s[14] + s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] -
             s[8] * s[7] * s[14] - s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] +
             s[8] * s[7] * s[13] + s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] -
              s[8] * s[6] * s[13] - s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] -
             s[9] * s[3] * s[14] - s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] +
             s[8] * s[3] * s[14] + s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] -
             s[8] * s[3] * s[13] - s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] +
              s[8] * s[2] * s[13] + s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] -
             s[4] * s[3] * s[14] - s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] +
              s[4] * s[3] * s[13] + s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] -
              s[4] * s[2] * s[13] - s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] -
             s[5] * s[3] * s[10] - s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    // Expands along the first four source entries using their cofactors, so it must run before the
    // division below changes inv.
    double det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
    if (det == 0.0) return false;
    for (int i = 0; i < 16; ++i) inv[i] /= det;
    return true;
}

}  // namespace

Mat4 Mat4::inverse() const {
    double inv[16];
    Mat4 r;
    // On failure r is still the identity it was constructed as.
    if (!invert(m, inv)) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i]);
    return r;
}

// Tells a singular matrix apart from one whose inverse really is the identity, which inverse()
// alone cannot show.
bool Mat4::isInvertible() const {
    double inv[16];
    return invert(m, inv);
}

}  // namespace engine
