// The run camera: waiting for the menu-to-run move, following with damping, parking, and the
// smoothing time the runner sets for effect.

#include "runner/CameraController.h"

#include "core/Modules.h"
#include "platform/animation/state_animator.h"
#include "platform/base/smooth_damp.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/HeroController.h"

namespace {

// The follow check polls the camera's animator this often while its move plays.
constexpr float kCheckEvery = 0.1f;
// CheckDoneAnimation compares the animator's state with this name exactly, so it must match the
// state in the animator's own data.
constexpr std::string_view kFollowState = "CameraMenuRun";

// Only one game scene camera exists at a time; this is the one created last.
tl::Handle<CameraController> current;

}  // namespace

void CameraController::describe(tl::TypeBuilder<CameraController>& type) {
    using C = CameraController;
    type.field("timeFollow", &C::timeFollow)
        .field("originTimeFollow", &C::originTimeFollow)
        .field("originDeltaPoint", &C::originDeltaPoint)
        .field("originPoint", &C::originPoint)
        .field("originAngle", &C::originAngle)
        .field("deltaPoint", &C::deltaPoint)
        .field("deltaAngle", &C::deltaAngle)
        .field("mesStartFollow", &C::mesStartFollow)
        .field("velocityPoint", &C::velocityPoint)
        .field("velocityRotate", &C::velocityRotate)
        .field("objectFollow", &C::objectFollow)
        .field("heightBasic", &C::heightBasic)
        .field("heightUnder", &C::heightUnder)
        .field("numConver", &C::numConver)
        .field("heightMaxAllow", &C::heightMaxAllow)
        .field("allowFollow", &C::allowFollow);
    // Besides serving as operations, CheckDoneAnimation and StartAllowFollow are scheduled through
    // invoke by these same strings, so a rename has to cover both places.
    type.operation("ResetTimeFollow", &C::ResetTimeFollow)
        .operation("ResetDeltaPoint", &C::ResetDeltaPoint)
        .operation("CallStart", &C::CallStart)
        .operation("ResetPointAngle", &C::ResetPointAngle)
        .operation("StartAllowFollow", &C::StartAllowFollow)
        .operation("CheckDoneAnimation", &C::CheckDoneAnimation);
}

CameraController* CameraController::Main() {
    return current.get();
}

// ---- lifecycle ----------------------------------------------------------------------------------

void CameraController::onCreate() {
    current = this;
}

void CameraController::onStart() {
    // The timeFollow in force at the start becomes the value that ResetTimeFollow and CallStart
    // restore; a value stored for originTimeFollow is overwritten here.
    originTimeFollow = timeFollow;
}

void CameraController::onEnable() {
    // Drops a check that is still pending, so that one polling chain runs and not two.
    cancelInvoke();
    invoke("CheckDoneAnimation", kCheckEvery);
}

void CameraController::onDisable() {
    cancelInvoke();
}

// ---- the start of following ---------------------------------------------------------------------

void CameraController::CheckDoneAnimation() {
    tl::StateAnimator* animator = gameObject().getComponent<tl::StateAnimator>();
    // Each check is a single shot that schedules the next one until the state is reached. Without
    // an animator there is nothing to wait for, and following starts at the first check.
    if (animator && animator->currentStateName() != kFollowState) {
        invoke("CheckDoneAnimation", kCheckEvery);
        return;
    }
    objectFollow = Modules::mainCharacter;
    if (animator)
        animator->setEnabled(false);
    // The resting point serves twice: as the local position in ResetPointAngle and, from here on,
    // as the world offset from the followed object. The copy in originDeltaPoint is what
    // ResetDeltaPoint returns to.
    deltaPoint = originPoint;
    originDeltaPoint = originPoint;
    deltaAngle = originAngle;
    mesStartFollow = true;
}

void CameraController::CallStart() {
    cancelInvoke();
    deltaPoint = {0, 0, 0};
    deltaAngle = {0, 0, 0};
    // The cancelInvoke above also removes a pending StartAllowFollow, so a camera that was parked
    // has to be released by hand.
    allowFollow = true;
    ResetPointAngle();
    timeFollow = originTimeFollow;
    invoke("CheckDoneAnimation", kCheckEvery);
}

void CameraController::ResetPointAngle() {
    transform().setLocalPosition(originPoint);
    transform().setLocalEulerAngles(originAngle);
}

// ---- what the runner and the power-ups set ------------------------------------------------------

void CameraController::ResetTimeFollow() {
    timeFollow = originTimeFollow;
    // A rising flight tilted the pitch offset; it comes back with the follow time.
    if (mesStartFollow)
        deltaAngle.x = originAngle.x;
}

void CameraController::DecreasePitch(float degrees) {
    // The step stops at 0 and never tips the camera the other way. At 70 degrees a second and a
    // frame of 0.02 s, a pitch offset of 20 becomes 18.6.
    deltaAngle.x = tl::moveTowards(deltaAngle.x, 0.0f, degrees);
}

void CameraController::SetObjectFollow(tl::GameObject* newObject) {
    objectFollow = newObject;
}

void CameraController::UpdateDeltaPoint(tl::Vec3 addMore) {
    // Calls add up, while originDeltaPoint stays untouched, so one ResetDeltaPoint undoes all of
    // them.
    deltaPoint += addMore;
}

void CameraController::ResetDeltaPoint() {
    deltaPoint = originDeltaPoint;
}

// ---- parking ------------------------------------------------------------------------------------

void CameraController::SetPointAngle(tl::Vec3 newPoint, tl::Vec3 newAngle, float timeStay,
                                     float newTimeFollow) {
    // The new smoothing time outlasts the parking and shapes the move back to the followed object,
    // until ResetTimeFollow or CallStart replaces it.
    timeFollow = newTimeFollow;
    // Without this, the next onLateFrame would pull the camera off the fixed point.
    allowFollow = false;
    transform().setPosition(newPoint);
    transform().setEulerAngles(newAngle);
    invoke("StartAllowFollow", timeStay);
}

void CameraController::StartAllowFollow() {
    allowFollow = true;
}

// ---- following ----------------------------------------------------------------------------------

void CameraController::onLateFrame() {
    const tl::GameObject* followed = objectFollow.get();
    if (mesStartFollow && followed && allowFollow)
        Follow(*followed);
}

bool CameraController::HeightDampingApplies() const {
    // In these states the camera takes the runner's whole height, without damping.
    if (Modules::useJumper || Modules::useRocket || Modules::useCable ||
        Modules::statusGame == StatusGame::flyScene || Modules::allowUseHoverbike) {
        return false;
    }
    const tl::GameObject* followed = objectFollow.get();
    // A followed object without a HeroController, such as a gate, gets the plain offset, and so
    // does a runner hidden for the bonus road.
    const HeroController* runner = followed ? followed->getComponent<HeroController>() : nullptr;
    return runner && !runner->hideMeshBonus;
}

tl::Vec3 CameraController::FollowOffset() const {
    tl::Vec3 offset = deltaPoint;
    const tl::GameObject* followed = objectFollow.get();
    if (!followed || !HeightDampingApplies())
        return offset;
    const float height = followed->transform().position().y;
    const float base = height < heightBasic ? heightUnder : heightBasic;
    // With the default values, a runner at height 4 is 5 above the base of -1, so the offset drops
    // by 5 / 2.5 = 2 and the camera rises 3. Just under 14 the drop is nearly 6; from 14 on the
    // full offset applies and the smoothing spreads the change over several frames. numConver must
    // not be 0.
    if (height < base + heightMaxAllow)
        offset.y = deltaPoint.y - (height - base) / numConver;
    return offset;
}

void CameraController::Follow(const tl::GameObject& followed) {
    const float frame = world().time().deltaTime;
    tl::Transform& placement = transform();
    const tl::Transform& target = followed.transform();
    // velocityPoint and velocityRotate carry the speed of the smoothing from one frame to the
    // next, so they must not be shared or cleared while following.
    placement.setPosition(tl::smoothDamp(placement.position(), target.position() + FollowOffset(),
                                         velocityPoint, timeFollow, frame));
    placement.setEulerAngles(tl::smoothDampAngles(placement.eulerAngles(),
                                                  target.eulerAngles() + deltaAngle, velocityRotate,
                                                  timeFollow, frame));
}
