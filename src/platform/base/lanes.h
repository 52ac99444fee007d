#pragma once
// Four floats worked on at once, for arithmetic done many times a frame (posing bones, moving
// particles). Each lane does exactly the float operations the scalar code of math.h does, in
// the same order (no fused multiply-add, no reordering), so results are the same to the bit,
// only reached in fewer steps.

#include "platform/base/math.h"

namespace tl {

using Lanes = float __attribute__((vector_size(16)));

inline Lanes lanesOf(Vec3 v) {
    return Lanes{v.x, v.y, v.z, 0};
}
inline Vec3 vec3Of(Lanes l) {
    return {l[0], l[1], l[2]};
}
// Quaternions as x, y, z, w.
inline Lanes lanesOf(Quat q) {
    return Lanes{q.x, q.y, q.z, q.w};
}
inline Quat quatOf(Lanes l) {
    return {l[0], l[1], l[2], l[3]};
}

// Quat::operator*: every lane adds the w, x, y and z terms of its component in that order, a
// subtracted term added as its negative (the same float). Shuffle indices 4 to 7 pick from -b.
inline Lanes multiplyQuats(Lanes a, Lanes b) {
    const Lanes n = -b;
    const Lanes w = a[3] * b;
    const Lanes x = a[0] * __builtin_shufflevector(b, n, 3, 6, 1, 4);
    const Lanes y = a[1] * __builtin_shufflevector(b, n, 2, 3, 4, 5);
    const Lanes z = a[2] * __builtin_shufflevector(b, n, 5, 0, 3, 6);
    return ((w + x) + y) + z;
}

}  // namespace tl
