/*
 * Converts rotations to angles and builds and inverts 4x4 matrices. The builders start from a
 * default Mat4, which is the identity, and set entries either through `m`, column after column, or
 * by (row, column). Points are column vectors, so in a product the right-hand matrix acts first.
 * View and projection follow OpenGL's custom: the eye looks down negative z, and depth runs from
 * -1 at the near plane to 1 at the far one.
 */
#include "platform/base/math.h"

namespace tl {

Vec3 Quat::eulerAngles() const {
    // Inverse of Ry(yaw) * Rx(pitch) * Rz(roll).
    const float sinPitch = 2.0f * (w * x - y * z);
    float pitch;
    float yaw;
    float roll;
    // Within about a quarter of a degree of straight up or down, yaw and roll turn about the same
    // axis and only their combination is known, so yaw takes all of it and roll is 0. This branch
    // also keeps rounding from handing asin a value above 1, which would give NaN.
    if (std::fabs(sinPitch) >= 0.99999f) {
        pitch = std::copysign(kPi / 2, sinPitch);
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0;
    } else {
        pitch = std::asin(sinPitch);
        // Both arguments carry the same factor, the cosine of pitch, which is positive here and so
        // does not change the angle. The roll below works the same way.
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    // fmod keeps the sign, so -90 stays -90 and becomes 270. A tiny negative angle plus 360 can
    // round to 360 itself, outside the promised range; the last test turns it into 0.
    auto wrap = [](float radians) {
        float d = std::fmod(radians * kRadToDeg, 360.0f);
        if (d < 0)
            d += 360.0f;
        if (d >= 359.9995f)
            d = 0;
        return d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

// The first three columns are the rotated axes, each stretched by its own scale, and the fourth is
// the translation. A point is therefore scaled first, then rotated, then moved.
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    const Vec3 ax = r.rotate({1, 0, 0}) * s.x;
    const Vec3 ay = r.rotate({0, 1, 0}) * s.y;
    const Vec3 az = r.rotate({0, 0, 1}) * s.z;
    out.m[0] = ax.x, out.m[1] = ax.y, out.m[2] = ax.z, out.m[3] = 0;
    out.m[4] = ay.x, out.m[5] = ay.y, out.m[6] = ay.z, out.m[7] = 0;
    out.m[8] = az.x, out.m[9] = az.y, out.m[10] = az.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

// `nearZ` and `farZ` must differ and be positive, and `aspect` is width over height. With near 1
// and far 3 the depth row is -2, -3: z = -1 gives -1 over w = 1, and z = -3 gives 3 over w = 3,
// which is 1.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    Mat4 out;
    const float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    // Clears the identity's diagonal too: entry (3, 3) must be 0 for w to come out as -z.
    for (float& v : out.m)
        v = 0;
    out(0, 0) = f / aspect;
    out(1, 1) = f;
    out(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    out(2, 3) = 2.0f * farZ * nearZ / (nearZ - farZ);
    out(3, 2) = -1.0f;
    return out;
}

// Opposite bounds must differ. With left 0 and right 800 the x scale is 0.0025 and the offset -1,
// so 0 lands on -1 and 800 on 1. The bottom row stays the identity's, so w remains 1.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 out;
    out(0, 0) = 2.0f / (right - left);
    out(1, 1) = 2.0f / (top - bottom);
    out(2, 2) = -2.0f / (farZ - nearZ);
    out(0, 3) = -(right + left) / (right - left);
    out(1, 3) = -(top + bottom) / (top - bottom);
    out(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return out;
}

// `up` need not be at right angles to the view, but must not be parallel to it, nor may `target`
// equal `eye`: the cross product is then zero, and so are the rows made from it.
Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    const Vec3 f = (target - eye).normalized();
    const Vec3 s = cross(f, up).normalized();
    const Vec3 u = cross(s, f);
    Mat4 out;
    out(0, 0) = s.x, out(0, 1) = s.y, out(0, 2) = s.z;
    out(1, 0) = u.x, out(1, 1) = u.y, out(1, 2) = u.z;
    out(2, 0) = -f.x, out(2, 1) = -f.y, out(2, 2) = -f.z;
    // These move the eye to the origin. From (0, 0, 5) looking at the origin, the last one is -5,
    // so the origin lies 5 ahead.
    out(0, 3) = -dot(s, eye);
    out(1, 3) = -dot(u, eye);
    out(2, 3) = dot(f, eye);
    return out;
}

// Leaves out the translation column, so directions turn and scale but do not shift.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion; matrices here are well conditioned (transforms and projections).
    const float* a = m;
    Mat4 out;
    float* inv = out.m;
    // Each entry is a signed 3x3 minor, stored already transposed, and is not the inverse until
    // divided by the determinant below.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the first four minors. A scale of (2, 1, 1) has inv[0] = 1 and determinant 2, so the
    // final inv[0] is 0.5.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A singular matrix yields the identity, which callers cannot tell from a real result. The
    // limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and falls under it.
    if (std::fabs(det) < 1e-20f)
        return Mat4{};
    const float invDet = 1.0f / det;
    for (float& v : out.m)
        v *= invDet;
    return out;
}

}  // namespace tl
