// Solid contacts of the runner's body. A contact is classified by the side of the runner that was
// touched (from the one contact point the physics layer reports, in the collision volume's own
// unit frame) and by the barrier record of what was touched; the side decides: a landing, a
// stumble with a bounce-back, a wall ride on the hoverboard, or a crash. Contact end notices the
// runner running off the end of what it stood on.

#include <cmath>

#include "core/Modules.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "runner/PlaySparksSkis.h"
#include "track/BarrierInformation.h"
#include "track/ChangeHeightFog.h"

namespace {

// Bounds in the collision volume's own frame (a unit box): below the low limit the touch came
// from beneath; outside the middle band it came from a side.
constexpr float kLowLimit = -0.4f;
constexpr float kLowLimitRolling = -0.1f;
constexpr float kSideBand = 0.05f;
// Something standing within this of the lane being left is met head-on, not from the side.
constexpr float kSameLane = 1.5f;
// A touch from beneath further than this below a barrier's top hit its face.
constexpr float kFaceBelowTop = 1.5f;
constexpr float kBalloonStays = 3.0f;

bool InLaneOf(const tl::GameObject& other, tl::Vec3 lanePoint) {
    return std::abs(other.transform().position().x - lanePoint.x) <= kSameLane;
}

void ResetCameraFollow() {
    if (CameraController* camera = CameraController::Main())
        camera->ResetTimeFollow();
}

}  // namespace

// ---- contact start ------------------------------------------------------------------------------

void HeroController::onContactStart(const tl::Contact& contact) {
    tl::GameObject& other = contact.otherObject();
    const StatusGame status = Modules::statusGame;
    if (status != StatusGame::play && status != StatusGame::flyScene) {
        checkEnterExitCol = other.instanceId();
        return;
    }
    doneJumpHero = true;
    // The clip that plays on is no longer a run clip: the run clip returns when it ends.
    if (status != StatusGame::flyScene && handleJumpSkisWall == 0)
        mesAniRunNow = TypeAniRun::none;

    const BarrierInformation* barrier = other.getComponent<BarrierInformation>();
    typeCollider = ApplyRecordRules(ClassifyContact(contact, barrier), barrier, other.instanceId());
    // Flights pass through everything.
    if (InFlight())
        return;
    ReactToContact(typeCollider, barrier, other);
}

TypeCollider HeroController::ClassifyContact(const tl::Contact& contact,
                                             const BarrierInformation* barrier) const {
    const tl::GameObject* volume = myCollider.get();
    const tl::Transform& frame = volume ? volume->transform() : transform();
    const tl::Vec3 local = frame.inverseTransformPoint(contact.point);
    const tl::GameObject& other = contact.otherObject();

    if (local.y < (isDown ? kLowLimitRolling : kLowLimit)) {
        // From beneath, but well below a barrier's top: the runner ran into its face.
        const float top = contact.other.worldBounds().max.y;
        if (barrier && barrier->typeBarrier != TypeBarrier::neverFall &&
            contact.point.y < top - kFaceBelowTop) {
            return TypeCollider::front;
        }
        return TypeCollider::bottom;
    }
    if (local.x < -kSideBand || local.x > kSideBand) {
        // The barrier stands in the lane being left: a lane change into it is head-on. A
        // bounce-back heads for that lane instead, and meets what stands there from the side.
        if (doneBackHero && InLaneOf(other, oldPointBefore))
            return TypeCollider::front;
        return local.x < 0 ? TypeCollider::left : TypeCollider::right;
    }
    // Straight ahead, unless it is already behind, or a ramp up from the lane. Behind means all
    // of it: at a low frame rate one frame's move can carry a thin barrier past the runner's
    // middle before the touch is seen.
    if (contact.other.worldBounds().max.z < transform().position().z)
        return TypeCollider::bottom;
    if (barrier && barrier->typeBarrier == TypeBarrier::neverFall &&
        InLaneOf(other, oldPointBefore)) {
        return TypeCollider::bottom;
    }
    return TypeCollider::front;
}

TypeCollider HeroController::ApplyRecordRules(TypeCollider side, const BarrierInformation* barrier,
                                              int otherId) {
    // What the runner stands on is remembered, for running off its end.
    const auto standOn = [&](TypeCollider result) {
        if (result == TypeCollider::bottom)
            checkEnterExitCol = otherId;
        return result;
    };
    if (!barrier)
        return standOn(side);
    const auto wallRule = [&](TypeCollider result) {
        if (barrier->isWallLeft)
            return TypeCollider::left;
        if (barrier->isWallRight)
            return TypeCollider::right;
        return standOn(result);
    };
    switch (barrier->typeBarrier) {
        case TypeBarrier::slowSpeed:
            return TypeCollider::slower;
        case TypeBarrier::alwaysFall:
            return wallRule(TypeCollider::front);
        case TypeBarrier::normal:
        case TypeBarrier::neverFall:
            if (side == TypeCollider::bottom || side == TypeCollider::front)
                return wallRule(side);
            return side;
    }
    return side;
}

// ---- what each side does ------------------------------------------------------------------------

void HeroController::ReactToContact(TypeCollider side, const BarrierInformation* barrier,
                                    tl::GameObject& other) {
    switch (side) {
        case TypeCollider::bottom:
            if (checkFalling)
                LandOn(other);
            return;
        case TypeCollider::left:
        case TypeCollider::right:
            SideContact(side == TypeCollider::left, barrier);
            return;
        case TypeCollider::front:
            if (Modules::useSkis) {
                RebornSkis();
            } else if (barrier) {
                // Only barriers kill.
                Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
                ColliderWithBarrier(barrier->typeFalling);
            }
            return;
        case TypeCollider::slower:
            ColliderObjectSlowSpeed();
            return;
        case TypeCollider::top:
            return;
    }
}

void HeroController::LandOn(tl::GameObject& ground) {
    if (Modules::statusGame != StatusGame::flyScene) {
        HandleOnTerrain();
        if (!isDown)
            SetReturnRunBasic(false);
        AutoControlLast();
        return;
    }
    // The balloon scene lands only once the flying clip plays.
    if (mesAniRunNow != TypeAniRun::balloonDriver)
        return;
    HandleOnTerrain();
    CallAniNew(aniMoveDown, TypeAniRun::balloonDown, false, 1.0f, 0, -1);
    if (tl::GameObject* balloon = myHotAirBalloon.get()) {
        balloon->setParent(&ground, true);
        invoke("DestroyBalloon", kBalloonStays);
    }
    CameraController* camera = CameraController::Main();
    if (auto* fog = camera ? camera->gameObject().getComponent<ChangeHeightFog>() : nullptr) {
        fog->ResetValue();
        fog->setEnabled(false);
    }
}

void HeroController::SideContact(bool leftSide, const BarrierInformation* barrier) {
    // A second side hit while bouncing back.
    if (!doneBackHero) {
        if (Modules::useSkis) {
            RebornSkis();
        } else {
            ColliderWithBarrier(TypeFalling::backScene);
        }
        return;
    }
    // Already riding a wall.
    if (handleJumpSkisWall != 0)
        return;
    if (barrier && barrier->supportSkis && Modules::useSkis) {
        StartWallRide(leftSide);
        return;
    }
    // The stumble, and back to the lane the runner left.
    ColliderObjectSlowSpeed();
    GetCollWhenBack();
    HandleBackHero(1.0f);
}

void HeroController::StartWallRide(bool leftSide) {
    JumpHero();
    const bool magnet = Modules::useMagnet;
    handleJumpSkisWall = leftSide ? 1 : 2;
    if (leftSide) {
        CallAniNew(magnet ? aniLeftSkisWallMagnet : aniLeftSkisWall,
                   magnet ? TypeAniRun::wallLeftSkisMagnet : TypeAniRun::wallLeftSkis, false, 1.0f,
                   0, -1);
    } else {
        CallAniNew(magnet ? aniRightSkisWallMagnet : aniRightSkisWall,
                   magnet ? TypeAniRun::wallRightSkisMagnet : TypeAniRun::wallRightSkis, false,
                   1.0f, 0, -1);
    }
    if (const tl::GameObject* board = skisNow.get()) {
        if (auto* sparks = board->getComponent<PlaySparksSkis>())
            sparks->PlayParticle(leftSide);
    }
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
}

// ---- contact end --------------------------------------------------------------------------------

void HeroController::onContactEnd(const tl::Contact& contact) {
    if (Modules::statusGame != StatusGame::play)
        return;
    if (contact.otherObject().instanceId() != checkEnterExitCol)
        return;
    if (!doneMoveLeftRight || !doneJumpHero || !doneBackHero)
        return;
    // Off the end of a roof: the runner falls unless the ground is close below.
    SetRigibodyNormal();
    AddForceHero(kPushDown);
    if (!isDown && !CheckNearGround(kNearGround)) {
        checkFalling = true;
        SetAniFalling();
        ResetCameraFollow();
    }
}
