// How a run is lost and what softens it: the stumble that brings the chaser closer, the crash by
// death kind with its clip and the save-me offer after a delay, the hoverboard that takes a crash
// instead of the run, the cracked screen after a crash behind the scene, and the stop after an
// online race.

#include <array>

#include "core/Modules.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/DialogOpening.h"
#include "run/PageMainGame.h"
#include "runner/CameraController.h"
#include "runner/EnemyController.h"
#include "runner/HeroController.h"
#include "track/BarrierInformation.h"
#include "track/TrackSweep.h"

namespace {

using H = HeroController;

// How each death kind looks and how long the save-me offer waits.
struct Death {
    TypeFalling kind;
    StatusHero status;
    H::Clip H::*clip;
    TypeAniRun clipKind;
    float saveMeDelay;
};
constexpr std::array kDeaths{
    Death{TypeFalling::backScene, StatusHero::fallB, &H::aniDieBackScene, TypeAniRun::dieBackScene,
          2.0f},
    Death{TypeFalling::back, StatusHero::fallA, &H::aniDieBack, TypeAniRun::dieBack, 1.0f},
    Death{TypeFalling::front, StatusHero::fallA, &H::aniDieFront, TypeAniRun::dieFront, 1.0f},
    Death{TypeFalling::policeCatch, StatusHero::fallC, &H::aniDieCatch, TypeAniRun::dieCatch, 3.0f},
};

// A crash behind the scene leaves the camera almost rigid, so it shakes with the fall.
constexpr float kFollowBackScene = 0.01f;
constexpr int kChaserFar = 2;

CameraController* Camera() {
    return CameraController::Main();
}

void StopRecording() {
    const tl::GameObject* root = Modules::containMainGame.get();
    if (auto* page = root ? root->getComponentInChildren<PageMainGame>(true) : nullptr)
        page->ButtonStopRecord();
}

}  // namespace

// ---- the stumble --------------------------------------------------------------------------------

void HeroController::ColliderObjectSlowSpeed() {
    // The guide's side hits still bounce the runner back, but bring no one closer.
    if (Modules::statusGame != StatusGame::play || GuideRuns())
        return;
    Modules::distanceEnemy -= 1;
    if (Modules::distanceEnemy <= 0) {
        if (Modules::useSkis) {
            // The board is lost instead of the run.
            RemoveSkisItem(true);
            Modules::distanceEnemy = kChaserFar;
            statusHero = StatusHero::run;
        } else {
            ColliderWithBarrier(TypeFalling::policeCatch);
        }
    } else if (!InFlight()) {
        // The track stands still until the next move restores the factor.
        Modules::speedAddMoreUse = Modules::speedSlowCollider;
        invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

// ---- the crash ----------------------------------------------------------------------------------

void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
    if (Modules::statusGame == StatusGame::stop)
        return;
    // On the bonus road a crash ends the road, not the run.
    if (Modules::useBonus) {
        SetDownBonusRoad(kEndByCrash);
        return;
    }
    mesStartJump = false;
    doneJumpHero = true;
    SetBackObjectFollow();
    HandleBackHero(1.0f);
    // Recovery steps and the gate's camera return would undo what the crash decides.
    cancelInvoke();

    typeFalling = typeDie;
    for (const Death& death : kDeaths) {
        if (death.kind != typeDie)
            continue;
        statusHero = death.status;
        CallAniNew(this->*death.clip, death.clipKind, false, 1.0f, 0, -1);
        if (typeDie == TypeFalling::backScene) {
            if (CameraController* camera = Camera())
                camera->timeFollow = kFollowBackScene;
        } else if (typeDie == TypeFalling::policeCatch) {
            Modules::distanceEnemy = 0;
            if (EnemyController* chaser = EnemyController::Active())
                chaser->SetNearFarPoint(false);
        }
        if (tl::GameObject* panel = Modules::panelChallenge.get())
            panel->setActive(false);
        Modules::statusGame = StatusGame::over;
        invoke("ShowBoxSaveMe", death.saveMeDelay);
        return;
    }
}

void HeroController::ShowPanelCrack() {
    tl::GameObject* glass = Modules::panelCrackGlass.get();
    if (!glass || glass->activeSelf())
        return;
    glass->setActive(true);
    Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
    if (CameraController* camera = Camera())
        camera->ResetTimeFollow();
}

void HeroController::ShowBoxSaveMe() {
    if (Modules::statusGame == StatusGame::stop)
        return;
    StopRecording();
    // An online race ends with the crash: the room is left, and there is no offer.
    if (Modules::startViewOnline) {
        DialogOpening::CallOnComponent(Modules::networkManager.get(), "NetworkMagnager",
                                       "CancelRoom");
        return;
    }
    if (Modules::statusGame == StatusGame::over)
        DialogOpening::OpenDialog(Modules::mesSaveMeBox, "StartShowMessage");
}

void HeroController::SetStopGame() {
    SetRigibodyNormal();
    CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1.0f, 0, 1.0f);
    statusHero = StatusHero::fallB;
    Modules::statusGame = StatusGame::stop;
    StopRecording();
    cancelInvoke();
}

// ---- the hoverboard takes the crash -------------------------------------------------------------

void HeroController::RebornSkis() {
    const tl::Vec3 at = transform().position();
    if (tl::GameObject* effect = Modules::parSkisCollider.get()) {
        effect->transform().setPosition(at);
        if (auto* burst = effect->getComponent<tl::ParticleEmitter>())
            burst->Play();
    }
    Modules::PlayAudioClipFree(Modules::audioParColSkis, false);
    const tl::GameObject* runner = Modules::mainCharacter.get();
    if (const tl::PhysicsWorld* physics = world().system<tl::PhysicsWorld>(); physics && runner)
        TrackSweep::ClearAround(
            *physics, runner->transform().position(), Modules::rangeReborn * Modules::speedGame,
            {TypeItems::nextGate, TypeItems::startTunner, TypeItems::endTunner});
    RemoveSkisItem(true);
    Modules::distanceEnemy = kChaserFar;
    statusHero = StatusHero::run;
}

void HeroController::RemoveSkisItem(bool setAni) {
    Modules::useSkis = false;
    Modules::RemoveModelUseItem(&gameObject(), "Skis");
    skisNow.reset();
    if (!setAni)
        return;
    if (typeAniRun == TypeAniRun::runSkisMagnet) {
        typeAniRun = TypeAniRun::runMagnet;
        PlayRunClip();
    } else if (typeAniRun == TypeAniRun::runSkis) {
        typeAniRun = TypeAniRun::runNormal;
        PlayRunClip();
    }
    ResetDown(false, false);
}

// ---- the camera and the balloon after a gate or a landing ---------------------------------------

void HeroController::SetBackObjectFollow() {
    if (CameraController* camera = Camera()) {
        camera->ResetTimeFollow();
        camera->SetObjectFollow(Modules::mainCharacter.get());
    }
    // Only the camera's marker goes; the gate itself stays with its block.
    if (tl::GameObject* marker = itemCamera.get())
        world().destroy(*marker);
    itemCamera.reset();
}

void HeroController::DestroyBalloon() {
    if (tl::GameObject* balloon = myHotAirBalloon.get())
        world().destroy(*balloon);
    myHotAirBalloon.reset();
}
