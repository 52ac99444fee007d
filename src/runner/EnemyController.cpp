// The chaser: its clips, the delayed mirror of the runner's path, the approach and retreat
// between its near and far places, and the clip it ends a run with.

#include "runner/EnemyController.h"

#include <algorithm>

#include "core/Modules.h"
#include "platform/animation/clip_player.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/ClipStart.h"
#include "runner/HeroController.h"
#include "runner/HeroEnumNames.h"

namespace {

// How fast the chaser closes on its mirrored lateral and vertical target, per second.
constexpr float kFollowRate = 20.0f;
constexpr int kDistanceFar = 2;
constexpr int kDistanceNear = 1;

tl::Handle<EnemyController> current;

}  // namespace

void EnemyController::describe(tl::TypeBuilder<EnemyController>& type) {
    using E = EnemyController;
    type.field("aniEnemy", &E::aniEnemy)
        .field("aniRun", &E::aniRun)
        .field("aniJump", &E::aniJump)
        .field("aniFall", &E::aniFall)
        .field("aniStan", &E::aniStan)
        .field("aniAttack", &E::aniAttack)
        .field("aniIdleStart", &E::aniIdleStart)
        .field("numEditSpeed", &E::numEditSpeed)
        .field("mesRunAniNow", &E::mesRunAniNow)
        .field("mesRunAniOld", &E::mesRunAniOld)
        .field("detalPoint", &E::detalPoint)
        .field("timeDelayFollow", &E::timeDelayFollow)
        .field("playAudio", &E::playAudio)
        .field("speedMoveNearFar", &E::speedMoveNearFar)
        .field("pointZNear", &E::pointZNear)
        .field("pointZFar", &E::pointZFar)
        .field("pointX", &E::pointX)
        .field("oldDistanceEnemy", &E::oldDistanceEnemy)
        .field("mesMoveNearFar", &E::mesMoveNearFar)
        .field("overGame", &E::overGame)
        .field("pointNewEnemy", &E::pointNewEnemy)
        .field("speedMove", &E::speedMove)
        .field("pointFinalMove", &E::pointFinalMove)
        .field("sightCheckMove", &E::sightCheckMove);
    type.operation("ShowMesh", &E::ShowMesh)
        .operation("HideMesh", &E::HideMesh)
        .operation("ReStart", [](E& chaser, std::string_view argument) {
            // Only the exact text "true" counts as a first start.
            chaser.ReStart(argument == "true");
        });
}

EnemyController* EnemyController::Active() {
    return current.get();
}

void EnemyController::onCreate() {
    current = this;
}

void EnemyController::onStart() {
    CallAniNew(aniIdleStart, StatusHero::idle, true, 1.0f, 0, -1);
}

// ---- clips --------------------------------------------------------------------------------------

void EnemyController::CallAniNew(std::string_view aniClip, StatusHero typeAni, bool loopAni,
                                 float speedMore, float speedAdd, float maxSpeed) {
    // The state is recorded only when the clip was found, so a missing clip leaves mesRunAniNow as
    // it was.
    if (ClipStart::FromStart(aniEnemy.get(), aniClip, loopAni, numEditSpeed, speedMore, speedAdd,
                             maxSpeed)) {
        mesRunAniNow = typeAni;
    }
}

float EnemyController::CallAniMenu(std::string_view aniClip, float speedAni) {
    // Unlike CallAniNew, this leaves mesRunAniNow alone.
    return ClipStart::ForMenu(aniEnemy.get(), aniClip, speedAni, std::nullopt);
}

void EnemyController::PlayAnimation() {
    // A mirrored state without a case here, such as idle, leaves the current clip as it is.
    switch (mesRunAniNow) {
        case StatusHero::fall:
            CallAniNew(aniFall, StatusHero::fall, false, 1.0f, 0, -1);
            return;
        case StatusHero::jump:
            CallAniNew(aniJump, StatusHero::jump, false, 1.0f, 0, -1);
            return;
        case StatusHero::run:
            CallAniNew(aniRun, StatusHero::run, true, 1.0f, Modules::moreSpeedAni,
                       Modules::maxSpeedAni);
            return;
        default:
            return;
    }
}

void EnemyController::ReturnRunBasic() {
    // Once the run has ended, nothing may restart a running clip over the attack or stunned one.
    const StatusGame status = Modules::statusGame;
    if (status == StatusGame::over || status == StatusGame::stop)
        return;
    const tl::ClipPlayer* player = aniEnemy.get();
    // A mirrored jump repeats its clip until the mirrored state changes; a fall holds its pose.
    if (player && !player->isPlaying() && mesRunAniNow != StatusHero::fall)
        PlayAnimation();
}

void EnemyController::PlayEndOfRunClip() {
    const HeroController* hero = myHero.get();
    if (!hero)
        return;
    const StatusHero fallen = hero->statusHero;
    if (fallen == StatusHero::fallC) {
        CallAniNew(aniAttack, StatusHero::fallC, false, 1.0f, 0, -1);
    } else if (fallen == StatusHero::fallA || fallen == StatusHero::fallB) {
        CallAniNew(aniStan, fallen, false, 1.0f, 0, -1);
    } else {
        // overGame stays false for other states, so onFrame tries again on the next frame.
        return;
    }
    // Marks the end clip as started; otherwise onFrame would start it from time 0 on every frame.
    overGame = true;
}

// ---- a run --------------------------------------------------------------------------------------

void EnemyController::ReStart(bool firstStart) {
    overGame = false;
    // Steps left from the last run would draw the chaser along the old path.
    stepHero.clear();
    aniHero.clear();
    // The chaser must be placed before detalPoint is measured below, since that offset is taken
    // from its new position.
    SetNearFarPoint(true);
    myHero = HeroController::Active();
    if (const HeroController* hero = myHero.get())
        detalPoint = hero->transform().position() - transform().position();
    // On a first start the clip already playing goes on, until onFrame meets a changed mirrored
    // state.
    if (!firstStart)
        CallAniNew(aniRun, StatusHero::run, true, 1.0f, Modules::moreSpeedAni,
                   Modules::maxSpeedAni);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
    tl::Transform& placement = transform();
    const tl::Vec3 at = placement.position();
    const HeroController* hero = HeroController::Active();
    // Sharing the runner's height makes the vertical part of detalPoint 0 when ReStart measures
    // it, so the chaser later copies the runner's heights exactly.
    const float height = hero ? hero->transform().position().y : at.y;
    // A distance of 0, the catch, counts as near too.
    const bool near = Modules::distanceEnemy < kDistanceFar;
    placement.setPosition({newPointX ? pointX : at.x, height, near ? pointZNear : pointZFar});
    // The target moves along with the chaser; with the old one, onFrame would slide it back
    // sideways and in height.
    pointNewEnemy = placement.position();
    if (near) {
        ShowMesh();
    } else {
        HideMesh();
    }
}

void EnemyController::SetChildrenActive(bool active) {
    const tl::GameObject& self = gameObject();
    // Only the children are switched, so this object stays active and goes on recording the path
    // while its model is hidden.
    for (int i = 0; i < self.childCount(); ++i)
        self.child(i).setActive(active);
}

void EnemyController::ShowMesh() {
    // The bonus road keeps the chaser out of sight.
    if (!Modules::useBonus)
        SetChildrenActive(true);
}

void EnemyController::HideMesh() {
    SetChildrenActive(false);
}

// ---- the mirrored path --------------------------------------------------------------------------

bool EnemyController::Running() const {
    const StatusGame status = Modules::statusGame;
    // The states over and stop still count as running, because onFrame plays the end clip and
    // finishes the moves in them.
    return world().time().timeScale != 0 && status != StatusGame::menu &&
           status != StatusGame::start && status != StatusGame::pause;
}

void EnemyController::onPhysicsStep() {
    if (Running())
        RecordStep();
}

void EnemyController::RecordStep() {
    const HeroController* hero = myHero.get();
    if (!hero)
        return;
    // With a delay of 10, the first ten steps only fill the queues. The eleventh makes the size
    // 11, uses the entry of step one and removes it, which leaves 10. Both queues grow and shrink
    // together, so position and state stay paired.
    stepHero.push_back(hero->transform().position());
    aniHero.push_back(hero->statusHero);
    // The oldest entry is the one recorded timeDelayFollow steps ago.
    if (static_cast<int>(stepHero.size()) <= timeDelayFollow)
        return;
    const tl::Vec3 target = stepHero.front() - detalPoint;
    // After the crash the chaser heads for the lane the runner last stood in.
    const float lateral =
        Modules::statusGame == StatusGame::over ? hero->GetOldPoint().x : target.x;
    // The forward coordinate is the chaser's own, since only the near and far moves change it.
    pointNewEnemy = {lateral, target.y, transform().position().z};
    mesRunAniNow = aniHero.front();
    stepHero.pop_front();
    aniHero.pop_front();
}

// ---- per frame ----------------------------------------------------------------------------------

void EnemyController::onFrame() {
    if (!Running())
        return;
    const StatusGame status = Modules::statusGame;
    if ((status == StatusGame::over || status == StatusGame::stop) && !overGame)
        PlayEndOfRunClip();
    // A catch sets the distance to 0 and starts no new move; one already under way still finishes.
    if (Modules::distanceEnemy != oldDistanceEnemy && Modules::distanceEnemy != 0) {
        oldDistanceEnemy = Modules::distanceEnemy;
        MoveNearFarFollow();
    }
    RunMoveNearFarFollow();

    // The factor is clamped: below 20 frames a second it would carry the chaser past its target.
    tl::Transform& placement = transform();
    // Read after RunMoveNearFarFollow, so that the step below keeps the forward coordinate just
    // set.
    const tl::Vec3 at = placement.position();
    // A frame of 0.02 s gives 0.4, so a sideways gap of 2 shrinks to 1.2; a frame of 0.1 s gives
    // 2, clamped to 1, and closes it at once.
    const float factor = tl::clamp01(kFollowRate * world().time().deltaTime);
    placement.setPosition(tl::lerp(at, {pointNewEnemy.x, pointNewEnemy.y, at.z}, factor));

    // RecordStep keeps changing mesRunAniNow after the run has ended, so without the check for
    // play a mirrored clip would replace the end clip.
    if (status == StatusGame::play && mesRunAniNow != mesRunAniOld) {
        PlayAnimation();
        mesRunAniOld = mesRunAniNow;
    }
    ReturnRunBasic();
}

// ---- approach and retreat -----------------------------------------------------------------------

void EnemyController::MoveNearFarFollow() {
    // The speed is fixed when the move starts. At a speedGame of 1 it is 15, so the 16 units
    // between -20 and -4 take a little over a second.
    speedMove = static_cast<float>(speedMoveNearFar) * Modules::speedGame;
    if (oldDistanceEnemy == kDistanceFar) {
        if (playAudio)
            Modules::PlayAudioClipFree(Modules::audioPoFar, false);
        pointFinalMove = pointZFar;
        sightCheckMove = -1;
    } else if (oldDistanceEnemy == kDistanceNear) {
        if (playAudio)
            Modules::PlayAudioClipFree(Modules::audioPoNear, false);
        pointFinalMove = pointZNear;
        sightCheckMove = 1;
        // The model appears as the approach begins, whereas a retreat hides it only on arrival, so
        // both moves can be seen.
        ShowMesh();
    }
    mesMoveNearFar = true;
}

void EnemyController::RunMoveNearFarFollow() {
    if (!mesMoveNearFar)
        return;
    tl::Transform& placement = transform();
    const tl::Vec3 at = placement.position();
    const tl::Vec3 moved =
        tl::moveTowards(at, {at.x, at.y, pointFinalMove}, speedMove * world().time().deltaTime);
    placement.setPosition(moved);
    // The sign makes the remaining distance positive in both directions. Retreating to -20 from
    // -12 gives -8 times -1 = 8, so the move goes on; at -20 it is 0 and the move ends.
    if ((pointFinalMove - moved.z) * static_cast<float>(sightCheckMove) <= 0) {
        mesMoveNearFar = false;
        if (oldDistanceEnemy == kDistanceFar)
            HideMesh();
    }
}
