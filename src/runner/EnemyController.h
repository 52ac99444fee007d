#pragma once
// The chaser who runs behind the runner. It copies the runner's sideways and vertical path with
// a delay of timeDelayFollow physics steps, and mirrors the runner's state (run, jump, fall) with
// the same delay, so it jumps where the runner jumped. Along the forward axis it holds one of two
// places: far (pointZFar, out of sight, its model hidden) or near (pointZNear, right behind the
// runner), following the chaser distance Modules::distanceEnemy (2 far, 1 near, 0 caught). When
// the run ends it plays an attack clip after a catch and a stunned clip after any other crash.
//
// The path is recorded in the physics step and used in the frame: what the runner was at one
// step is the chaser's target timeDelayFollow steps later, the queue never holds more than
// timeDelayFollow entries after a step, and every restart empties it.

#include <deque>
#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"
#include "runner/HeroTypes.h"

namespace tl {
class ClipPlayer;
}

class HeroController;

class EnemyController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "EnemyController";
    static void describe(tl::TypeBuilder<EnemyController>& type);

    // The chaser of the current run; none before the first one was shown.
    static EnemyController* Active();

    // ---- clips (editor values) -------------------------------------------------------------
    tl::Handle<tl::ClipPlayer> aniEnemy;
    std::string aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
    float numEditSpeed = 0.75f;
    StatusHero mesRunAniNow = StatusHero::run;
    StatusHero mesRunAniOld = StatusHero::run;

    // ---- the mirrored path -----------------------------------------------------------------
    // Runner position minus chaser position, taken at the start of a run.
    tl::Vec3 detalPoint{0, 0, 0};
    int timeDelayFollow = 10;
    bool playAudio = true;
    std::deque<tl::Vec3> stepHero;
    std::deque<StatusHero> aniHero;

    // ---- near and far ----------------------------------------------------------------------
    int speedMoveNearFar = 15;
    // Forward coordinates of the two places; near is the larger (closer to the runner).
    float pointZNear = -4.0f, pointZFar = -20.0f;
    // Lateral coordinate given to the chaser when it is placed.
    float pointX = 0;
    int oldDistanceEnemy = 1;
    bool mesMoveNearFar = false;
    bool overGame = false;
    tl::Handle<HeroController> myHero;
    tl::Vec3 pointNewEnemy{0, 0, 0};
    float speedMove = 1.0f;
    float pointFinalMove = 1.0f;
    int sightCheckMove = 1;

    // ---- clips -----------------------------------------------------------------------------
    // As the runner's: speed numEditSpeed x speedMore + speedAdd, capped at maxSpeed unless it
    // is -1, from time 0; records `typeAni` as mesRunAniNow.
    void CallAniNew(std::string_view aniClip, StatusHero typeAni, bool loopAni, float speedMore,
                    float speedAdd, float maxSpeed);
    // A menu clip at `speedAni`, its wrap left as it is; its length over the speed, 0 when
    // nothing was played or the speed is 0 or less.
    float CallAniMenu(std::string_view aniClip, float speedAni);
    void PlayAnimation();
    void ReturnRunBasic();

    // ---- a run -----------------------------------------------------------------------------
    void ReStart(bool firstStart);
    // Puts the chaser at once at its near or far place (at pointX when `newPointX`).
    void SetNearFarPoint(bool newPointX);
    void ShowMesh();
    void HideMesh();
    void MoveNearFarFollow();
    void RunMoveNearFarFollow();

  protected:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

  private:
    // The chaser moves and records only while a run is on and the clock runs.
    bool Running() const;
    void RecordStep();
    void PlayEndOfRunClip();
    void SetChildrenActive(bool active);
};
