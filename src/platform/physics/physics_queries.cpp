#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"

namespace tl {

namespace {
bool inMask(const Collider& collider, std::uint32_t layerMask) {
    return ((layerMask >> collider.layer()) & 1u) != 0;
}
}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) const {
    const Vec3 unit = direction.normalized();
    if (unit.lengthSquared() == 0 || !(maxDistance >= 0))
        return std::nullopt;
    std::optional<RayHit> closest;
    for (Collider* collider : colliders_) {
        if (collider->isTrigger() || !inMask(*collider, layerMask))
            continue;
        const float reach = closest ? closest->distance : maxDistance;
        const auto entry = rayEntry(collider->worldShape(), origin, unit, reach);
        if (!entry || (closest && entry->distance >= closest->distance))
            continue;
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
    for (Collider* collider : colliders_) {
        if (inMask(*collider, layerMask) && overlapsSphere(collider->worldShape(), centre, radius))
            found.push_back(collider);
    }
    return found;
}

}  // namespace tl
