// The bonus road: a jump high into the sky, where the runner vanishes behind the bonus effect
// while the track turns into the sky road, drops onto it and runs it until a fall, a crash or a
// bonus box ends it; then the effect covers the way back down to the normal track.
//
// Both waits on the effect's shown state give up after a few seconds (and say so in the log),
// so a panel without that state never holds the run in the bonus effect.

#include <string>
#include <string_view>

#include "core/Modules.h"
#include "platform/animation/state_animator.h"
#include "platform/audio/sound_player.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/DialogOpening.h"
#include "runner/CameraController.h"
#include "runner/EnemyController.h"
#include "runner/HeroController.h"
#include "track/TerrainController.h"

namespace {

constexpr std::string_view kEffectShown = "BGEffectBonusRoadShow";
constexpr float kEffectWaitLimit = 3.0f;
constexpr float kCheckEffectEvery = 0.1f;
// Where the camera looks at the sky road from while the runner is hidden.
constexpr tl::Vec3 kChestPoint{0, 19.5f, -5.5f};
constexpr tl::Vec3 kChestAngle{25, 0, 0};
constexpr float kChestFollow = 1.0f;
constexpr float kPushDown = 7.0f;
constexpr int kChaserFar = 2;

tl::StateAnimator* Effect() {
    tl::GameObject* panel = Modules::panelBGEffectBonus.get();
    return panel ? panel->getComponent<tl::StateAnimator>() : nullptr;
}

bool EffectShown() {
    const tl::StateAnimator* effect = Effect();
    return effect && effect->isInState(kEffectShown);
}

void FireEffect(std::string_view trigger) {
    if (tl::GameObject* panel = Modules::panelBGEffectBonus.get())
        panel->setActive(true);
    if (tl::StateAnimator* effect = Effect())
        effect->setTrigger(trigger);
}

void PlayMusic(const SoundClip& clip) {
    if (CameraController* camera = CameraController::Main())
        Modules::PlayAudioClipLoop(clip, &camera->gameObject());
}

}  // namespace

void HeroController::StartBonusRoad(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    Modules::distanceEnemy = kChaserFar;
    Modules::useBonus = true;
    Modules::SetAllowHoverbike(false);
    Modules::statusGame = StatusGame::bonusEffect;
    Modules::runAffterDownBonus = false;
    SetAniAddBonus();
    effectWaited_ = 0;
    JumpHero();
}

bool HeroController::WaitForBonusEffect(std::string_view step, float waited) {
    if (EffectShown())
        return false;
    effectWaited_ += waited;
    if (effectWaited_ < kEffectWaitLimit)
        return true;
    tl::Log::warning("bonus road: the effect panel never showed \"" + std::string(kEffectShown) +
                     "\"; " + std::string(step) + " goes on without it");
    return false;
}

void HeroController::RunBonusTop() {
    if (!hideMeshBonus) {
        if (WaitForBonusEffect("the way up", world().time().deltaTime))
            return;
        effectWaited_ = 0;
        HideForBonusRoad();
        return;
    }
    // Held at the top until the sky road lies below.
    if (!Modules::startBonusRoad)
        return;
    Modules::statusGame = StatusGame::play;
    Modules::startBonusRoad = false;
    mesStartMove = mesStartBack = false;
    doneMoveLeftRight = doneBackHero = true;
    hideMeshBonus = false;
    for (const ObjectRef& part : hiddenForBonus_) {
        if (part)
            part->setActive(true);
    }
    hiddenForBonus_.clear();
    SetAniFalling();
    if (CameraController* camera = CameraController::Main())
        camera->ResetTimeFollow();
}

void HeroController::HideForBonusRoad() {
    hideMeshBonus = true;
    // Only what shows now comes back afterwards.
    tl::GameObject& self = gameObject();
    for (int i = 0; i < self.childCount(); ++i) {
        tl::GameObject& part = self.child(i);
        if (!part.activeSelf())
            continue;
        hiddenForBonus_.emplace_back(&part);
        part.setActive(false);
    }
    numberLaneOld = numberLaneNew = 0;
    transform().setPosition(LanePoint(0));
    oldPointBefore = transform().position();
    if (EnemyController* chaser = EnemyController::Active())
        chaser->HideMesh();
    if (auto* stream = DialogOpening::FindComponent<TerrainController>(world()))
        stream->SetBonusScene();
    if (CameraController* camera = CameraController::Main())
        camera->SetPointAngle(kChestPoint, kChestAngle, Modules::timeShowChest, kChestFollow);
    PlayMusic(Modules::audioRoadBonus);
    FireEffect("TriClose");
}

void HeroController::SetDownBonusRoad(int typeAni) {
    if (Modules::statusGame == StatusGame::bonusEffect)
        return;
    overBonusRoad = true;
    Modules::statusGame = StatusGame::bonusEffect;
    switch (typeAni) {
        case kEndByFall:
            SetAniFalling();
            break;
        case kEndByCrash:
            CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1.0f, 0, -1);
            break;
        default:
            CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1.0f, 0, -1);
            break;
    }
    FireEffect("TriOpen");
    effectWaited_ = 0;
    invoke("CheckEffectBonusDone", kCheckEffectEvery);
}

void HeroController::CheckEffectBonusDone() {
    if (WaitForBonusEffect("the way down", kCheckEffectEvery)) {
        invoke("CheckEffectBonusDone", kCheckEffectEvery);
        return;
    }
    Modules::speedAddMoreUse = 1;
    Modules::useBonus = false;
    Modules::SetAllowHoverbike(true);
    numberLaneOld = numberLaneNew = 0;
    transform().setPosition({0, jumpCableHeight, 0});
    mesStartMove = mesStartJump = mesStartBack = false;
    doneMoveLeftRight = doneBackHero = true;
    doneJumpHero = false;
    checkFalling = true;
    SetAniFalling();
    SetRigibodyNormal();
    AddForceHero(kPushDown);
    if (Modules::distanceEnemy < kChaserFar) {
        if (EnemyController* chaser = EnemyController::Active())
            chaser->ShowMesh();
        invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    if (CameraController* camera = CameraController::Main())
        camera->ResetTimeFollow();
    if (auto* stream = DialogOpening::FindComponent<TerrainController>(world()))
        stream->SetNewScene(-1);
    Modules::runAffterDownBonus = true;
    if (Modules::audioBackgrond)
        PlayMusic(Modules::audioBackgrond->clip());
    FireEffect("TriClose");
    Modules::statusGame = StatusGame::play;
    overBonusRoad = false;
}
