// The bounce-back after a side hit or at the end of a wall ride: the runner is carried back to
// the lane it last stood in. A barrier it bounces into is a crash behind the scene; the barriers
// near it are collected when the bounce starts, so only those are tested each frame.

#include "core/Modules.h"
#include "platform/base/random.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/HeroController.h"
#include "track/BarrierInformation.h"

namespace {

constexpr float kNearbyBarriers = 15.0f;
constexpr std::string_view kBarrierLayer = "MCG-Barrier";

// A collider counts while it takes part in physics: a barrier hidden since it was collected
// (cleared by a sweep, or passed) is not there any more.
bool Present(const tl::Collider& collider) {
    return collider.isActiveAndEnabled();
}

}  // namespace

// ---- start --------------------------------------------------------------------------------------

void HeroController::BackHero(float timeMore) {
    RemoveForceHero(true);
    speedBack = numSpeedAct * speedMoveBack * timeMore;
    numberLaneNew = numberLaneOld;
    sightCheckBack = oldPointBefore.x < transform().position().x ? -1 : 1;
    doneBackHero = false;
    if (tl::Body* own = body()) {
        own->setKinematic(false);
        own->setUseGravity(false);
        own->setInterpolate(true);
    }
    mesStartBack = true;
    mesStartMove = false;
}

void HeroController::HandleBackHero(float timeMore) {
    if (!doneBackHero)
        return;
    BackHero(timeMore);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
}

void HeroController::GetCollWhenBack() {
    listCollCheck.clear();
    const tl::PhysicsWorld* physics = world().system<tl::PhysicsWorld>();
    if (!physics)
        return;
    const std::uint32_t barriers = world().layers().bit(kBarrierLayer);
    for (tl::Collider* collider :
         physics->overlapSphere(transform().position(), kNearbyBarriers, barriers))
        listCollCheck.emplace_back(collider);
}

// ---- each frame ---------------------------------------------------------------------------------

void HeroController::RunBackHero() {
    if (Modules::statusGame == StatusGame::flyScene)
        mesStartBack = false;
    if (!mesStartBack)
        return;
    tl::Transform& placement = transform();
    // Into a barrier: at most one acts a frame.
    for (const tl::Handle<tl::Collider>& check : listCollCheck) {
        const tl::Collider* collider = check.get();
        if (!collider || !Present(*collider) ||
            !collider->worldBounds().contains(placement.position())) {
            continue;
        }
        if (Modules::useSkis) {
            RebornSkis();
        } else {
            ColliderWithBarrier(TypeFalling::backScene);
            mesStartBack = false;
            return;
        }
        break;
    }
    const tl::Vec3 at = placement.position();
    const tl::Vec3 target{oldPointBefore.x, at.y, 0};
    const tl::Vec3 moved = tl::moveTowards(at, target, speedBack * world().time().deltaTime);
    placement.setPosition(moved);
    if ((target.x - moved.x) * static_cast<float>(sightCheckBack) <= 0)
        SetDoneBackHero();
}

// ---- end ----------------------------------------------------------------------------------------

void HeroController::SetDoneBackHero() {
    RemoveSpeedSlow();
    mesStartBack = false;
    doneBackHero = true;
    handleJumpSkisWall = 0;
    const StatusGame status = Modules::statusGame;
    if (status == StatusGame::flyScene || status == StatusGame::bonusEffect || InFlight())
        return;
    tl::Transform& placement = transform();
    const tl::Vec3 at = placement.position();
    placement.setPosition({oldPointBefore.x, at.y, at.z});
    SetRigibodyNormal();
    if (status == StatusGame::play && typeAniRun == TypeAniRun::runNormal) {
        // A glance back at what was hit.
        const bool left = tl::Random::range(0, 2) == 0;
        CallAniNew(left ? aniSideLeft : aniSideRight,
                   left ? TypeAniRun::seeSideLeft : TypeAniRun::seeSideRight, false, 1.0f, 0, -1);
    }
    AddForceHero(kPushDown);
}
