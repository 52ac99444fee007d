/*
 * Sweeps a sphere in two passes: the first turns the colliders found into lists of barrier groups
 * and collectibles, the second resets each entry and then hides it.
 */
#include "track/TrackSweep.h"

#include <algorithm>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/ItemInformation.h"

namespace TrackSweep {

void ClearAround(const tl::PhysicsWorld& physics, tl::Vec3 centre, float radius,
                 std::initializer_list<TypeItems> keep) {
    // Collected first: hiding a barrier ends contacts, whose hooks run at once.
    std::vector<ObjectRef> groups;
    std::vector<tl::Handle<ItemInformation>> items;
    for (const tl::Collider* collider : physics.overlapSphere(centre, radius)) {
        tl::GameObject& object = collider->gameObject();
        const auto* barrier = object.getComponent<BarrierInformation>();
        // A barrier part leads to its group through parentBarrier. A part marked neverDestroy adds
        // nothing, but another part of the same group still can.
        if (barrier && barrier->parentBarrier && !barrier->neverDestroy)
            groups.emplace_back(barrier->parentBarrier);
        ItemInformation* item = object.getComponent<ItemInformation>();
        // An empty keep list spares no collectible.
        if (item && std::find(keep.begin(), keep.end(), item->typeItem) == keep.end())
            items.emplace_back(item);
    }
    for (const ObjectRef& group : groups) {
        // A group touched through several colliders is listed, reset and hidden once for each.
        if (!group)
            continue;
        if (auto* controller = group->getComponent<BarrierController>())
            controller->ResetBarrier();
        group->setActive(false);
    }
    for (const tl::Handle<ItemInformation>& item : items) {
        if (ItemInformation* record = item.get()) {
            record->ResetItem();
            record->gameObject().setActive(false);
        }
    }
}

}  // namespace TrackSweep
