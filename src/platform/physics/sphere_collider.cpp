/*
 * Turns the local centre and radius into a world-space sphere and its bounding box. Both setters
 * end in shapeChanged(), because the physics world works from a cached shape that would otherwise
 * stay stale.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/field_traits.h"
#include "platform/scene/transform.h"

namespace tl {

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
    type.field("isTrigger", &SphereCollider::isTrigger_)
        .field("center", &SphereCollider::center_)
        .field("radius", &SphereCollider::radius_);
}

void SphereCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::computeWorldShape(const Transform& placement, WorldShape& shape) const {
    const Vec3 scale = placement.lossyScale();
    // The sphere stays round under uneven scale: scale (1, -3, 2) gives 3, so radius 0.5 becomes
    // 1.5. The absolute values let a mirrored axis count by its size.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    shape.kind = ShapeKind::sphere;
    shape.centre = placement.transformPoint(center_);
    shape.radius = std::fabs(radius_) * largest;
    const Vec3 reach{shape.radius, shape.radius, shape.radius};
    shape.bounds = {shape.centre - reach, shape.centre + reach};
}

}  // namespace tl
