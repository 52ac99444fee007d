// Solid contacts of the runner's body: which side of the runner was touched, landing on what it
// falls onto, and running off the edge of what it stood on.

#include <cmath>

#include "core/Modules.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "runner/HeroController.h"

namespace {

// Bounds in the collision volume's own frame (a unit box): below the low limit the touch came
// from beneath; outside the middle band it came from a side.
constexpr float kLowLimit = -0.4f;
constexpr float kLowLimitRolling = -0.1f;
constexpr float kSideBand = 0.05f;
// A side touch by something standing in the lane being left counts as frontal.
constexpr float kSameLane = 1.5f;

}  // namespace

void HeroController::onContactStart(const tl::Contact& contact) {
    const tl::GameObject& other = contact.otherObject();
    const StatusGame status = Modules::statusGame;
    if (status != StatusGame::play && status != StatusGame::flyScene) {
        checkEnterExitCol = other.instanceId();
        return;
    }
    doneJumpHero = true;
    // The clip that plays on is no longer a run clip: the run clip returns when it ends.
    if (status != StatusGame::flyScene && handleJumpSkisWall == 0)
        mesAniRunNow = TypeAniRun::none;

    typeCollider = ClassifyContact(contact);
    if (typeCollider == TypeCollider::bottom)
        checkEnterExitCol = other.instanceId();
    if (InFlight())
        return;
    if (typeCollider == TypeCollider::bottom && checkFalling && status != StatusGame::flyScene) {
        HandleOnTerrain();
        if (!isDown)
            SetReturnRunBasic(false);
        AutoControlLast();
    }
}

TypeCollider HeroController::ClassifyContact(const tl::Contact& contact) const {
    const tl::GameObject* volume = myCollider.get();
    const tl::Transform& frame = volume ? volume->transform() : transform();
    const tl::Vec3 local = frame.inverseTransformPoint(contact.point);
    const tl::Vec3 otherAt = contact.otherObject().transform().position();
    if (local.y < (isDown ? kLowLimitRolling : kLowLimit))
        return TypeCollider::bottom;
    if (local.x < -kSideBand || local.x > kSideBand) {
        if (std::abs(otherAt.x - oldPointBefore.x) <= kSameLane)
            return TypeCollider::front;
        return local.x < 0 ? TypeCollider::left : TypeCollider::right;
    }
    // Straight ahead, unless it is already behind the runner.
    return otherAt.z < transform().position().z ? TypeCollider::bottom : TypeCollider::front;
}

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
    }
}
