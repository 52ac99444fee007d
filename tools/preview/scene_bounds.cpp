/*
 * Boxes a live scene object and its active descendants by adding the transformed corners of each
 * mesh part to a Bounds that the caller owns, so calls for several objects can grow one box.
 * Unlike a plain tree walk it passes no parent matrix down, because localToWorld() already
 * includes the ancestors.
 */
#include "scene_bounds.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"

namespace tl {

void Bounds::add(Vec3 p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

namespace {

Vec3 halfExtent(const MeshPart& part) {
    switch (part.shape) {
        case MeshShape::box:
        case MeshShape::roundedBox:
        case MeshShape::plane:
            return part.size * 0.5f;
        case MeshShape::sphere:
            return {part.radius, part.radius, part.radius};
        case MeshShape::cylinder:
        case MeshShape::capsule:
            return {part.radius, part.height * 0.5f, part.radius};
    }
    // A shape not listed counts as a point at its placement's origin.
    return {};
}

}  // namespace

void measure(const GameObject& object, Bounds& bounds) {
    // Only the object's own flag is read; switched-off ancestors of the starting object don't
    // matter, but those met on the way down cut off their subtree.
    if (!object.activeSelf())
        return;
    const MeshRenderer* shown = object.getComponent<MeshRenderer>();
    if (shown && shown->model) {
        const Mat4& world = object.transform().localToWorld();
        for (const MeshPart& part : shown->model->description.parts) {
            const Vec3 half = halfExtent(part);
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                 corner & 4 ? half.z : -half.z};
                // Part space goes to object space first, then to the world. A turned sphere is
                // measured by its turned cube, so the box may be larger than the shape.
                bounds.add(world.transformPoint(part.placement.transformPoint(local)));
            }
        }
    }
    for (int i = 0; i < object.childCount(); ++i)
        measure(object.child(i), bounds);
}

}  // namespace tl
