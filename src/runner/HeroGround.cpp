// The ground under the runner: the fall check after a move, the two ground rays, the body's
// pushes and modes, and landing.

#include "core/Modules.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "track/BarrierInformation.h"
#include "track/BonusRoadDown.h"

namespace {

// The ground search under the middle lane steps through at most this many hits.
constexpr int kGroundSearchHits = 6;
constexpr float kGroundSearchStep = 0.1f;
constexpr const char* kTerrainLayer = "MCG-Terrain";
constexpr tl::Vec3 kDown{0, -1, 0};

}  // namespace

// ---- falls ------------------------------------------------------------------------------------

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
    const StatusGame status = Modules::statusGame;
    if (status == StatusGame::flyScene || status == StatusGame::bonusEffect || InFlight() ||
        !doneJumpHero) {
        return false;
    }
    SetRigibodyNormal();
    if (addFore)
        AddForceHero(kPushDown);
    if (checkDown && !CheckNearGround(kNearGround) && !isDown) {
        checkFalling = true;
        SetAniFalling();
        return true;
    }
    return false;
}

// ---- ground rays ------------------------------------------------------------------------------

bool HeroController::CheckNearGround(float heightCheck) const {
    const tl::PhysicsWorld* physics = world().system<tl::PhysicsWorld>();
    if (!physics)
        return true;
    const tl::Vec3 origin =
        pointCheckRay ? pointCheckRay->transform().position() : transform().position();
    const auto hit = physics->raycast(origin, kDown);
    // Nothing below counts as ground: the fall out of the playing area ends the run instead.
    if (!hit)
        return true;
    // A collapsing bonus-road floor is no ground, however close.
    if (const auto* trap = hit->object->getComponent<BonusRoadDown>())
        return !trap->GetStatusTrap();
    return origin.y - hit->point.y <= heightCheck;
}

float HeroController::GetGroundNear() const {
    const tl::PhysicsWorld* physics = world().system<tl::PhysicsWorld>();
    if (!physics)
        return 0;
    const float top =
        pointCheckRay ? pointCheckRay->transform().position().y : transform().position().y;
    tl::Vec3 origin{0, top, 0};
    for (int cast = 0; cast < kGroundSearchHits; ++cast) {
        const auto hit = physics->raycast(origin, kDown);
        if (!hit)
            return 0;
        // Terrain that is no barrier, or a barrier that is never cleared away, is ground.
        const auto* barrier = hit->object->getComponent<BarrierInformation>();
        if ((hit->layerName == kTerrainLayer && !barrier) || (barrier && barrier->neverDestroy))
            return hit->point.y;
        origin = hit->point - tl::Vec3{0, kGroundSearchStep, 0};
    }
    return 0;
}

// ---- the body ---------------------------------------------------------------------------------

void HeroController::AddForceHero(float value) {
    RemoveForceHero(false);
    if (tl::Body* own = body())
        own->addForce({0, -value * Modules::speedGame * numSpeedAct, 0});
}

void HeroController::RemoveForceHero(bool sleep) {
    tl::Body* own = body();
    if (!own)
        return;
    own->setVelocity({0, 0, 0});
    if (sleep)
        own->sleep();
}

void HeroController::SetRigibodyNormal() {
    tl::Body* own = body();
    if (!own)
        return;
    own->setKinematic(false);
    own->setUseGravity(true);
    own->setInterpolate(true);
}

void HeroController::RemoveSpeedSlow() {
    // A flight's boost (a factor above 1) is left alone.
    if (Modules::speedAddMoreUse < 1)
        Modules::speedAddMoreUse = 1;
}

// ---- landing ----------------------------------------------------------------------------------

bool HeroController::HandleOnTerrain() {
    oldPointBefore = LanePoint(numberLaneOld);
    mesStartJump = false;
    doneJumpHero = true;
    checkFalling = false;
    if (CameraController* camera = CameraController::Main())
        camera->ResetTimeFollow();
    statusHero = StatusHero::run;
    return true;
}
