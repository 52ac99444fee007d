#pragma once
// A 2D affine map (rotation, scale, translation) from a UI element's own space to the screen.

#include "platform/base/math.h"

namespace tl {

struct Affine2D {
    // x' = a x + c y + tx, y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Rotation by the angle whose cosine and sine are `axis`, then scaling.
    static Affine2D rotationScale(Vec2 axis, Vec2 scale) {
        return {axis.x * scale.x, axis.y * scale.x, -axis.y * scale.y, axis.x * scale.y, 0, 0};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Inverse of apply; a collapsed map sends everything to the origin.
    Vec2 unapply(Vec2 p) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f)
            return {};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
    // Screen pixels per unit along the element's x axis.
    float unitLength() const { return std::sqrt(a * a + b * b); }
};

}  // namespace tl
