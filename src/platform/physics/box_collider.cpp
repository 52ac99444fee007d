/*
 * Turns a box's local centre and size into the axis-aligned world box that the physics world
 * caches; both setters end in shapeChanged() because that cache is otherwise renewed only when the
 * transform's version changes.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/scene/field_traits.h"
#include "platform/scene/transform.h"

namespace tl {

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.field("isTrigger", &BoxCollider::isTrigger_)
        .field("center", &BoxCollider::center_)
        .field("size", &BoxCollider::size_);
}

void BoxCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::computeWorldShape(const Transform& placement, WorldShape& shape) const {
    const Mat4& m = placement.localToWorld();
    const Vec3 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f,
                    std::fabs(size_.z) * 0.5f};
    const Vec3 centre = m.transformPoint(center_);
    // Each world half extent is the sum of the local half extents projected on that axis.
    Vec3 extent;
    for (int row = 0; row < 3; ++row) {
        // An unscaled unit box turned 45 degrees about y gets an x half extent of 0.707 * 0.5 +
        // 0.707 * 0.5, about 0.707. Without the fabs, terms of opposite sign would cancel.
        extent[row] = std::fabs(m(row, 0)) * half.x + std::fabs(m(row, 1)) * half.y +
                      std::fabs(m(row, 2)) * half.z;
    }
    shape.kind = ShapeKind::box;
    shape.bounds = {centre - extent, centre + extent};
    shape.centre = {};
    shape.radius = 0;
}

}  // namespace tl
