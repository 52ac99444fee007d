/*
 * Answers ray, sphere and box queries from the cached shapes of the registered colliders. Each
 * query calls refreshShapes() before it reads them, so transforms moved since the last step are
 * taken into account. raycast walks the packed list of solid colliders and keeps the nearest hit,
 * while the two overlap queries walk every collider, triggers included.
 */
#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"

namespace tl {

namespace {
bool inMask(const GameObject& object, std::uint32_t layerMask) {
    return ((layerMask >> Collider::layerOf(object)) & 1u) != 0;
}
}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) const {
    const Vec3 unit = direction.normalized();
    // The negated comparison also turns away a NaN distance, which `maxDistance < 0` would let
    // through.
    if (unit.lengthSquared() == 0 || !(maxDistance >= 0))
        return std::nullopt;
    const Ray ray(origin, unit);
    // Shapes whose bounds miss the box around the ray's reach are passed over cheaply.
    const Aabb reachBox = ray.reach(maxDistance);
    std::optional<RayHit> closest;
    refreshShapes();
    // The cheap tests on the packed ray targets first; the layer lives on the object, further
    // away.
    for (const RayTarget& target : rayTargets_) {
        if (!target.bounds.overlaps(reachBox))
            continue;
        const Member& member = colliders_[target.member];
        if (!inMask(*member.object, layerMask))
            continue;
        const WorldShape& shape = member.shape;
        // Each hit shortens the reach for the shapes after it: once one is found at 4, a shape
        // entered at 6 is rejected. At equal distances the first in list order stays.
        const float reach = closest ? closest->distance : maxDistance;
        const auto entry = rayEntry(shape, ray, reach);
        if (!entry || (closest && entry->distance >= closest->distance))
            continue;
        Collider* collider = member.collider;
        GameObject& object = collider->gameObject();
        closest = RayHit{origin + unit * entry->distance,
                         entry->normal,
                         entry->distance,
                         collider,
                         &object,
                         object.world().layers().name(collider->layer())};
    }
    return closest;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius,
                                                   std::uint32_t layerMask) const {
    std::vector<Collider*> found;
    if (!(radius >= 0))
        return found;
    refreshShapes();
    for (const Member& member : colliders_) {
        if (overlapsSphere(member.shape, centre, radius) && inMask(*member.object, layerMask))
            found.push_back(member.collider);
    }
    return found;
}

void PhysicsWorld::overlapBox(const Aabb& box, std::vector<BoxOverlap>& found,
                              std::uint32_t layerMask) const {
    found.clear();
    refreshShapes();
    for (const Member& member : colliders_) {
        // Only bounds are compared, so a sphere is found when its bounding box touches `box`, even
        // if the sphere itself does not.
        if (member.shape.bounds.overlaps(box) && inMask(*member.object, layerMask))
            found.push_back({member.collider, member.shape.bounds});
    }
}

}  // namespace tl
