/*
 * Turns a timed sphere search into coins that fly by themselves. The physics step limits how often
 * a search runs, Works decides from the power-up flags in Modules whether this magnet may pull,
 * and Search picks the coins and the object they fly to. Each chosen coin gets its own
 * MoveToMagnet, so the magnet keeps no list of what it is pulling. That component also marks the
 * coin as taken for later searches.
 */
#include "track/MagnetController.h"

#include <cmath>

#include "core/Modules.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/ItemEnumNames.h"
#include "track/ItemInformation.h"
#include "track/MoveToMagnet.h"

namespace {

// At most one search in this much game time.
constexpr float kSearchEvery = 0.1f;
// The runner's lane, for the magnets that gather what it jumped over.
constexpr float kSameLane = 0.5f;

}  // namespace

void MagnetController::describe(tl::TypeBuilder<MagnetController>& type) {
    using M = MagnetController;
    type.field("radiusMagnet", &M::radiusMagnet)
        .field("speedMove", &M::speedMove)
        .field("radiusEnd", &M::radiusEnd)
        .field("typeMagnet", &M::typeMagnet)
        .field("oldTime", &M::oldTime);
}

// The hoverboard's magnet yields to both power flags, the sneakers' only to useMagnet, and a value
// outside the enum never pulls.
bool MagnetController::Works() const {
    switch (typeMagnet) {
        case TypeMagnet::hoverboard:
            return !Modules::useMagnet && !Modules::usePower;
        case TypeMagnet::sneaker:
            return !Modules::useMagnet;
        case TypeMagnet::magnet:
            return true;
    }
    return false;
}

void MagnetController::onPhysicsStep() {
    const auto now = static_cast<float>(world().time().time);
    if (now - oldTime < kSearchEvery)
        return;
    // The time is stored even when Works says no, so a magnet that is allowed again waits for the
    // next due search.
    oldTime = now;
    if (Works())
        Search();
}

void MagnetController::Search() {
    const tl::PhysicsWorld* physics = world().system<tl::PhysicsWorld>();
    tl::GameObject* runner = Modules::mainCharacter.get();
    if (!physics)
        return;
    const bool gathersJumpedOver = typeMagnet != TypeMagnet::magnet;
    if (gathersJumpedOver && !runner)
        return;
    // Gathered coins fly to the runner itself, not to the shoe or board that carries this
    // component, so those kinds need a runner.
    tl::GameObject& target = gathersJumpedOver ? *runner : gameObject();
    const tl::Vec3 runnerAt = runner ? runner->transform().position() : tl::Vec3{};
    // Collected first: a pull detaches its coin, which changes the colliders being walked.
    std::vector<ObjectRef> coins;
    for (const tl::Collider* collider :
         physics->overlapSphere(transform().position(), radiusMagnet)) {
        tl::GameObject& object = collider->gameObject();
        const auto* item = object.getComponent<ItemInformation>();
        if (!item || item->typeItem != TypeItems::coin || object.getComponent<MoveToMagnet>() ||
            !item->FirstChildShown()) {
            continue;
        }
        if (gathersJumpedOver) {
            const tl::Vec3 at = object.transform().position();
            // With the runner at x 0, y 2, z 10, a coin at (0.3, 1, 9) is gathered; one at z 10 is
            // not yet behind and is skipped.
            if (std::fabs(at.x - runnerAt.x) > kSameLane || at.y >= runnerAt.y ||
                at.z >= runnerAt.z) {
                continue;
            }
        }
        coins.emplace_back(&object);
    }
    for (const ObjectRef& coin : coins) {
        if (coin)
            SetupCoins(*coin, target);
    }
}

void MagnetController::SetupCoins(tl::GameObject& coinSet, tl::GameObject& objectFollow) const {
    coinSet.addComponent<MoveToMagnet>().Begin(objectFollow, speedMove, radiusEnd);
}
