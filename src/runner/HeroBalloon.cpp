// The balloon: taken from the track, it lifts the runner out of the run into the sky scene, holds
// it at its height for a while as the city changes below, then lets it sink back onto the track.

#include "core/Modules.h"
#include "platform/physics/body.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/DialogOpening.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "track/ChangeHeightFog.h"
#include "track/HighItemsController.h"
#include "track/TerrainController.h"

namespace {

// The camera rises this much above its usual offset for the whole balloon scene.
constexpr tl::Vec3 kBalloonView{0, 3, 0};
// While climbing, the camera levels its pitch by this much a second.
constexpr float kPitchPerSecond = 70;
constexpr int kChaserFar = 2;

ChangeHeightFog* Fog(const CameraController* camera) {
    return camera ? camera->gameObject().getComponent<ChangeHeightFog>() : nullptr;
}

}  // namespace

void HeroController::StartBalloon(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    RemoveEffectItemFly();
    mesStartMove = mesStartJump = mesStartBack = false;
    doneMoveLeftRight = doneJumpHero = doneBackHero = true;
    Modules::distanceEnemy = kChaserFar;
    Modules::statusGame = StatusGame::flyScene;
    SetAniAddBalloon();
    if (CameraController* camera = CameraController::Main())
        camera->UpdateDeltaPoint(kBalloonView);
    if (HighItemsController* sky = HighItemsController::Instance())
        sky->ResetAllItems();
}

void HeroController::FlyBalloon() {
    checkFalling = false;
    CameraController* camera = CameraController::Main();
    if (camera)
        camera->ResetTimeFollow();
    speedFlying = numSpeedAct * speedBalloonFly;
    if (tl::Body* own = body()) {
        own->setKinematic(true);
        own->setUseGravity(false);
        own->setInterpolate(false);
    }
    mesFlyBalloon = true;
    if (ChangeHeightFog* fog = Fog(camera))
        fog->setEnabled(true);
    runTimeFlying = 0;
}

void HeroController::RunFlyBalloon() {
    if (!mesFlyBalloon)
        return;
    const float frame = world().time().deltaTime;
    tl::Transform& placement = transform();
    const tl::Vec3 at = placement.position();
    const tl::Vec3 top{at.x, balloonHeight, 0};
    placement.setPosition(tl::moveTowards(at, top, speedFlying * frame));
    if (placement.position().y < balloonHeight) {
        if (CameraController* camera = CameraController::Main())
            camera->DecreasePitch(kPitchPerSecond * frame);
        return;
    }
    if (!isFlying) {
        // High above it, the city below gives way to the next one.
        isFlying = true;
        if (auto* stream = DialogOpening::FindComponent<TerrainController>(world()))
            stream->SetNewScene(-1);
    }
    runTimeFlying += frame;
    if (runTimeFlying >= timeFlying)
        SetFallBalloon();
}

void HeroController::SetFallBalloon() {
    Modules::speedAddMoreUse = 1;
    checkFalling = true;
    isFlying = mesFlyBalloon = false;
    SetRigibodyNormal();
    if (CameraController* camera = CameraController::Main())
        camera->ResetDeltaPoint();
}
