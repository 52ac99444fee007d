// Jumps and rolls: the jump request, its set-up for each situation (plain, sneakers, the three
// flights and the jump into the bonus road), the rise each frame, the hover at the top and the
// fall, the roll with its lowered collision volume and its end.

#include <algorithm>

#include "core/Modules.h"
#include "platform/animation/state_animator.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"

namespace {

// Room a sneaker jump needs above its target height, or it stays a plain jump.
constexpr float kSneakerHeadroom = 3.6f;
// The rise slows down frame by frame: its divisor grows this much each frame up to the cap.
constexpr float kRiseSlowdownPerFrame = 0.01f;
constexpr float kRiseSlowdownCap = 1.5f;
// Follow times of the camera for the flights (per unit of height) and the bonus-road jump.
constexpr float kFollowJumper = 0.03f;
constexpr float kFollowFlight = 0.02f;
// A rising flight tilts the camera's pitch towards level this fast, degrees a second.
constexpr float kFlightPitchSpeed = 70.0f;
// A roll drops the runner with a harder push.
constexpr float kRollPush = 20.0f;

}  // namespace

// ---- the request ------------------------------------------------------------------------------

void HeroController::MoveUp(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play)
        return;
    if (!doneBackHero || !doneJumpHero || !CheckAniAllowJump()) {
        if (checkMoreMove)
            addMoreMove = kQueueJump;
        return;
    }
    AdvanceGuide(kGuideJump);
    Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
    JumpHero();
    PlayJumpClip();
    statusHero = StatusHero::jump;
}

// ---- set-up -----------------------------------------------------------------------------------

void HeroController::JumpHero() {
    RemoveForceHero(true);
    ResetDown(false, false);
    checkFalling = false;
    const float height = transform().position().y;
    if (doneMoveLeftRight && doneJumpHero && doneBackHero)
        oldPointBefore = LanePoint(numberLaneOld);

    tl::Body* own = body();
    const auto setKinematic = [own](bool kinematic) {
        if (own)
            own->setKinematic(kinematic);
    };
    setKinematic(false);
    countTimeFallNormal = 0;
    speedJump = numSpeedAct * speedJumpNormal;
    timeLerpJump = 1.0f;
    maxHeightJump = height + jumpNormalHeight;

    if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
        speedJump = numSpeedAct * speedJumpBonus;
        setKinematic(true);
        timeLerpJump = kFollowFlight;
        maxHeightJump = jumpBonusHeight;
        Modules::startBonusRoad = false;
        if (tl::GameObject* panel = Modules::panelBGEffectBonus.get()) {
            panel->setActive(true);
            if (auto* animator = panel->getComponent<tl::StateAnimator>())
                animator->setTrigger("TriOpen");
        }
    } else if (Modules::useJumper) {
        speedJump = numSpeedAct * speedJumpJumper;
        setKinematic(true);
        timeLerpJump = kFollowJumper;
        maxHeightJump = jumpJumperHeight;
        countTimeFallJumper = 0;
        Modules::PlayAudioClipFree(Modules::audioTrapoline, false);
    } else if (Modules::useRocket) {
        speedJump = numSpeedAct * speedJumpRocket;
        setKinematic(true);
        timeLerpJump = kFollowFlight;
        maxHeightJump = jumpRocketHeight;
        Modules::PlayAudioClipFree(Modules::audioRocket, false);
    } else if (Modules::useCable) {
        speedJump = numSpeedAct * speedJumpCable;
        setKinematic(true);
        timeLerpJump = kFollowFlight;
        maxHeightJump = jumpCableHeight;
        Modules::PlayAudioClipFree(Modules::audioCable, false);
    } else if (Modules::usePower) {
        // A ceiling too low for the sneaker jump leaves the plain jump's values.
        const float target = height + jumpPowerHeight;
        const tl::PhysicsWorld* physics = world().system<tl::PhysicsWorld>();
        const tl::Vec3 origin =
            pointCheckRay ? pointCheckRay->transform().position() : transform().position();
        const auto ceiling =
            physics ? physics->raycast(origin, {0, 1, 0}) : std::optional<tl::RayHit>{};
        if (!ceiling || ceiling->point.y > target + kSneakerHeadroom) {
            speedJump = numSpeedAct * speedJumpPower;
            timeLerpJump = 1.0f;
            maxHeightJump = target;
        }
        countTimeFallPower = 0;
    }

    doneJumpHero = false;
    if (own) {
        own->setUseGravity(false);
        own->setInterpolate(false);
    }
    mesStartJump = true;
    addMoreMove = kQueueNone;
    timeBeginJump = 1.0f;
    if (CameraController* camera = CameraController::Main())
        camera->timeFollow = InFlight() ? timeLerpJump * height : timeLerpJump;
}

// ---- the rise ---------------------------------------------------------------------------------

void HeroController::RunJumpHero() {
    if (Modules::statusGame == StatusGame::flyScene)
        mesStartJump = false;
    if (!mesStartJump)
        return;
    // Counted in frames, not time: the frame loop runs at a fixed 60 per second.
    timeBeginJump = std::min(timeBeginJump + kRiseSlowdownPerFrame, kRiseSlowdownCap);
    tl::Transform& placement = transform();
    const tl::Vec3 at = placement.position();
    const tl::Vec3 moved = tl::moveTowards(at, {at.x, maxHeightJump, 0},
                                           world().time().deltaTime * speedJump / timeBeginJump);
    placement.setPosition(moved);
    if (maxHeightJump - moved.y <= 0) {
        SetFallJumpHero();
        return;
    }
    // A flight still rising: the camera follows closer the higher it goes, and levels out.
    CameraController* camera = CameraController::Main();
    if (InFlight() && camera) {
        camera->timeFollow = timeLerpJump * moved.y;
        camera->DecreasePitch(kFlightPitchSpeed * world().time().deltaTime);
    }
}

void HeroController::SetFallJumpHero() {
    // The top of a wall ride's jump ends the ride: back to the lane at half speed.
    if (handleJumpSkisWall != 0) {
        handleJumpSkisWall = 0;
        GetCollWhenBack();
        HandleBackHero(0.5f);
        return;
    }
    RemoveSpeedSlow();
    // The bonus road's own sequence takes over at the top of the jump into it.
    if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
        RunBonusTop();
        return;
    }

    // Hover at the top: the trampoline's long hover, or the sneakers', then every jump's own.
    const float frame = world().time().deltaTime;
    const auto hover = [frame](float& counter, float time) {
        if (counter >= time)
            return false;
        counter += frame;
        return true;
    };
    if (Modules::useJumper ? hover(countTimeFallJumper, timeFallJumper)
                           : Modules::usePower && hover(countTimeFallPower, timeFallPower)) {
        return;
    }
    if (hover(countTimeFallNormal, timeFallNormal))
        return;

    mesStartJump = false;
    checkFalling = true;
    SetRigibodyNormal();
    oldPointBefore = LanePoint(numberLaneOld);
    AddForceHero(kPushDown);
    if (!InFlight())
        return;
    if (Modules::useJumper) {
        RemoveJumperItem(true);
    } else if (Modules::useRocket) {
        RemoveRocketItem(true);
    } else {
        RemoveCableItem(true);
    }
    if (CameraController* camera = CameraController::Main())
        camera->ResetTimeFollow();
}

// ---- rolls ------------------------------------------------------------------------------------

void HeroController::MoveDown(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play)
        return;
    if (!doneBackHero || isDown || !CheckAniAllowDown()) {
        if (checkMoreMove)
            addMoreMove = kQueueRoll;
        return;
    }
    AdvanceGuide(kGuideRoll);
    Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
    SetRigibodyNormal();
    // Also cuts a rise short: the runner drops at once.
    AddForceHero(kRollPush);
    PlayRollClip();
    SetColliderHeight(originScaleY * 0.5f, originPointY * 0.5f);
    isDown = true;
    mesStartJump = false;
    doneJumpHero = true;
    addMoreMove = kQueueNone;
    // A roll ends a wall ride: back to the lane at full speed.
    if (handleJumpSkisWall != 0) {
        GetCollWhenBack();
        HandleBackHero(1.0f);
    }
}

bool HeroController::ResetDown(bool addFore, bool checkDown) {
    if (!isDown)
        return false;
    handleJumpSkisWall = 0;
    RemoveSpeedSlow();
    isDown = false;
    SetColliderHeight(originScaleY, originPointY);
    return SetFallingAfterAction(addFore, checkDown);
}
