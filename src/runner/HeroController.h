#pragma once
// The runner. One component on every runner model is at once its catalogue entry (identity,
// price, description row, the body code worn items are fitted to) and its controller in a run:
// its clip sets, its motion tuning and its whole run state.
//
// The runner stays at forward coordinate 0 while the track streams past. Lane changes, rises
// and bounce-backs are not physics: each frame the runner is moved a fixed distance towards a
// target point. The physics body carries it while it falls, takes short downward pushes and
// reports the contacts it lands with.
//
// Three motion flags each have a running and a done half: lane change (mesStartMove /
// doneMoveLeftRight), rise (mesStartJump / doneJumpHero) and bounce-back (mesStartBack /
// doneBackHero). A gesture that arrives while the runner is busy waits in a one-place queue
// (addMoreMove) and is replayed when the current move ends.
//
// Clips: every move plays the clip of the current run style (typeAniRun) through CallAniNew,
// which records its kind in mesAniRunNow; the kind decides what may follow, and a once-played
// clip that has ended brings back the run clip (ReturnRunBasic). Showcase copies on menu pages
// (onlyShowMenu >= 1) only play menu clips and never move.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"
#include "runner/HeroTypes.h"

namespace tl {
class Body;
class ClipPlayer;
class Collider;
}  // namespace tl

class BarrierInformation;
class ItemInformation;
enum class TypeFalling : int;

class HeroController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "HeroController";
    static void describe(tl::TypeBuilder<HeroController>& type);

    // A clip of the model's clip player by name; "" is no clip.
    using Clip = std::string;
    // Alternatives of which one is drawn at every use, each equally likely.
    using ClipList = std::vector<std::string>;

    // ---- catalogue (editor values) ---------------------------------------------------------
    std::string idHero = "001";
    std::string codeBody = "N01";
    float costHero = 10000;
    int noteHero = 0;
    std::string iconSale;  // sprite name; "" for none
    std::vector<ObjectRef> listObjectHide;
    ObjectRef modelIdelStun, modelIdelWin, modelIdelLose;

    // ---- clips (editor values) -------------------------------------------------------------
    tl::Handle<tl::ClipPlayer> aniHero;
    Clip aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket, aniRunRocketMagnet,
        aniRunJumper, aniRunCable, aniRunCableMagnet, aniRunBonus;
    ClipList aniJumpPower, aniJumpMagnetPower, aniJumpSkisPower, aniJumpSkisMagnetPower,
        aniJumpNormal, aniJumpMagnet, aniJumpSkis, aniJumpSkisMagnet;
    ClipList aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
    Clip aniLeftNormal, aniRightNormal, aniLeftMagnet, aniRightMagnet, aniLeftRocket,
        aniRightRocket, aniLeftRocketMagnet, aniRightRocketMagnet;
    ClipList aniLeftCable, aniRightCable, aniLeftCableMagnet, aniRightCableMagnet;
    Clip aniLeftSkis, aniRightSkis, aniLeftSkisMagnet, aniRightSkisMagnet;
    Clip aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
    Clip aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket, aniFallJumper,
        aniFallCable;
    Clip aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
    Clip aniMoveUp, aniMoveDown, aniDriver;
    Clip aniIdleMenu, aniActionMenu, aniOhNoMenu;
    Clip aniSideLeft, aniSideRight;
    Clip aniCallSkis;
    float numSpeedAni = 3.0f;
    float numSpeedAct = 2.0f;
    TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
    TypeAniRun typeAniRun = TypeAniRun::runNormal;

    // ---- motion tuning (editor values) -----------------------------------------------------
    ObjectRef pointCheckRay;
    ObjectRef pointShowHero;
    float moveLeftRight = 5.0f;
    float speedMoveLeftRight = 1.0f;
    float speedMoveBack = 1.0f;
    float jumpNormalHeight = 5.0f, speedJumpNormal = 1.0f;
    float jumpPowerHeight = 7.0f, speedJumpPower = 1.0f;
    float jumpRocketHeight = 20.0f, speedJumpRocket = 1.0f;
    float jumpJumperHeight = 20.0f, speedJumpJumper = 1.0f;
    float jumpCableHeight = 20.0f, speedJumpCable = 1.0f;
    float jumpBonusHeight = 10.0f, speedJumpBonus = 1.0f;
    float balloonHeight = 100.0f, speedBalloonFly = 1.0f;
    ObjectRef mySkis;
    ObjectRef myCollider;
    float originScaleY = 1.0f, originScaleX = 1.0f, originPointY = 0.5f;

    // ---- run state -------------------------------------------------------------------------
    StatusHero statusHero = StatusHero::run;
    int onlyShowMenu = 0;
    // Queued gesture, one of the kQueue codes below.
    int addMoreMove = 0;
    bool isDown = false;
    bool mesStartMove = false;
    float speedMove = 1.0f;
    bool doneMoveLeftRight = true;
    bool stopMoveLeftRight = false;
    int sightCheckMove = 1;
    bool mesStartJump = false;
    float speedJump = 1.0f;
    bool doneJumpHero = true;
    bool checkFalling = false;
    float timeLerpJump = 100, maxHeightJump = 100, timeBeginJump = 0;
    float timeFallJumper = 2.0f, countTimeFallJumper = 0;
    float timeFallPower = 0.3f, countTimeFallPower = 0;
    float timeFallNormal = 0.2f, countTimeFallNormal = 0;
    bool hideMeshBonus = false, overBonusRoad = false;
    bool mesStartBack = false;
    float speedBack = 1.0f;
    bool doneBackHero = true;
    int sightCheckBack = 1;
    // Wall ride: 0 none, 1 on a wall at the left, 2 on a wall at the right.
    int handleJumpSkisWall = 0;
    tl::Vec3 oldPointBefore{0, 0, 0};
    int numberLaneOld = 0, numberLaneNew = 0;
    TypeCollider typeCollider = TypeCollider::top;
    // The death kind of the crash that ended the run; none since the last restart.
    std::optional<TypeFalling> typeFalling;
    // Identity of the object the runner stands on (GameObject::instanceId), 0 for none.
    int checkEnterExitCol = 0;
    std::vector<tl::Handle<tl::Collider>> listCollCheck;
    std::string valueChallenge;
    int indexChallenge = -1;
    ObjectRef itemCamera;
    ObjectRef skisHide, skisNow;
    ObjectRef myHotAirBalloon;
    float speedFlying = 1.0f, timeFlying = 0, runTimeFlying = 0;
    bool isFlying = false, mesFlyBalloon = false;

    // ---- codes ----------------------------------------------------------------------------
    // What addMoreMove holds.
    static constexpr int kQueueNone = 0, kQueueLeft = 1, kQueueRight = 2, kQueueJump = 3,
                         kQueueRoll = 4;
    // The guide's steps (Modules::stepGuide): each waits for its move, the last is the end.
    static constexpr int kGuideLeft = 0, kGuideRight = 1, kGuideJump = 2, kGuideRoll = 3,
                         kGuideHoverboard = 4, kGuideDone = 5;
    // The push that settles the runner after a move or at the top of a jump, and the height
    // within which the ground below counts as near after a move.
    static constexpr float kPushDown = 7.0f;
    static constexpr float kNearGround = 5.5f;

    // ---- clips and the return to the run clip (HeroClips.cpp) ------------------------------
    // The one way a run clip is played: speed numSpeedAni x speedMore + speedAdd, capped at
    // maxSpeed unless it is -1, from time 0, stopping the clip before.
    void CallAniNew(std::string_view aniClip, TypeAniRun typeAni, bool loopAni, float speedMore,
                    float speedAdd, float maxSpeed);
    // A menu clip from its current time; its length divided by the speed, 0 when nothing was
    // played or the speed is 0 or less (then nothing is waited for).
    float CallAniMenu(std::string_view aniClip, float speedAni, bool loopAni);
    bool CheckAniRunBasic() const;
    bool CheckAniAllowReturnRun() const;
    bool CheckAniAllowJump() const;
    bool CheckAniAllowDown() const;
    bool CheckAniAllowSkis() const;
    void ReturnRunBasic();
    void SetReturnRunBasic(bool autoReturn);
    void SetAniFalling();
    void SetAniAfterFall();
    // The clip-table rows the moves play, each for the current run style.
    void PlayRunClip();
    void PlayLaneClip(bool moveLeft);
    void PlayJumpClip();
    void PlayRollClip();
    void PlayEndOfFlightClip();
    // One clip drawn from `clips` ("" when the list is empty).
    static std::string_view Draw(const ClipList& clips);

    // ---- start, restart, showcase mode and the frame (HeroController.cpp) ------------------
    // The per-frame update of the active runner: the return to the run clip, the lane change,
    // the rise, and the end of a run that leaves the playing area.
    void Update();
    void SetupShowMenu(int indexValue);
    void ReStart();
    void ResetStatus();
    void ResetItemUse();

    // ---- lane changes and the gesture queue (HeroMoves.cpp) --------------------------------
    void MoveLeft(bool checkMoreMove);
    void MoveRight(bool checkMoreMove);
    void MoveHero(bool moveLeft);
    void RunMoveHero();
    void SetDoneMoveLeftRight();
    void AutoControlLast();

    // ---- jumps and rolls (HeroJumps.cpp) ---------------------------------------------------
    void MoveUp(bool checkMoreMove);
    void JumpHero();
    void RunJumpHero();
    void SetFallJumpHero();
    void MoveDown(bool checkMoreMove);
    bool ResetDown(bool addFore, bool checkDown);

    // ---- ground, falls and the body (HeroGround.cpp) ---------------------------------------
    bool SetFallingAfterAction(bool addFore, bool checkDown);
    bool CheckNearGround(float heightCheck) const;
    // Ground height under the middle lane, 0 when none is found.
    float GetGroundNear() const;
    void AddForceHero(float value);
    void RemoveForceHero(bool sleep);
    void SetRigibodyNormal();
    void RemoveSpeedSlow();
    // Landing: the runner stands on the ground again.
    bool HandleOnTerrain();

    // ---- the first-run guide (HeroGuide.cpp) -----------------------------------------------
    static bool GuideRuns();
    // The guide's first instruction, swipe left, with the arrow shown pointing left.
    static void ShowFirstGuideStep();
    // Steps the guide on when `step` is the one it waits at; false otherwise or outside it.
    bool AdvanceGuide(int step);
    void RemoveGuide();

    // ---- hoverboard and flights (HeroItems.cpp) --------------------------------------------
    void UseSkis();
    void SetLaneFollowItem(float pointItems);
    void RemoveJumperItem(bool setAni);
    void RemoveRocketItem(bool setAni);
    void RemoveCableItem(bool setAni);
    void UpdateFarEnemy();
    void CheckCeintBlock();

    // ---- power-ups: the pickup, the run styles and the ends (HeroPowerUps.cpp) -------------
    // What a collectible (useBuy false) or a booster button (useBuy true) of `codeItem` does;
    // `pointXItems` is the item's lateral coordinate, where a flight starts.
    void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
    void CreateEffectItemFly(float speedMore);
    void RemoveEffectItemFly();
    void SetAniAddMagnet();
    void SetAniAddRocket();
    void SetAniAddJumper();
    void SetAniAddCable();
    void SetAniAddBalloon();
    void SetAniAddBonus();
    void SetAniRemoveMagnet();
    void RemovePowerItem();
    void RemoveXPointItem();
    void RemoveMagnetItem(bool setAni);
    void RemoveSkisItem(bool setAni);
    // Closes every timer panel of `codeItem` at the next physics step.
    static void RemoveProgress(TypeItems codeItem);
    void UpdateXPoint();
    void AudoHideChallenge();

    // ---- the bonus road (HeroBonusRoad.cpp) -------------------------------------------------
    void StartBonusRoad(float pointXItems);
    // At the top of the jump into the bonus road, each frame.
    void RunBonusTop();
    // How the bonus road ends, the `typeAni` of SetDownBonusRoad.
    static constexpr int kEndByFall = 0;
    static constexpr int kEndByCrash = 1;
    static constexpr int kEndByBonusBox = 2;
    void SetDownBonusRoad(int typeAni);
    void CheckEffectBonusDone();

    // ---- the balloon (HeroBalloon.cpp) -----------------------------------------------------
    // Taken at lateral coordinate `pointXItems`: the runner rises out of the run.
    void StartBalloon(float pointXItems);
    void FlyBalloon();
    void RunFlyBalloon();
    void SetFallBalloon();

    // ---- crashes, stumbles and what the hoverboard absorbs (HeroCrash.cpp) -----------------
    void ColliderWithBarrier(TypeFalling typeDie);
    void ColliderObjectSlowSpeed();
    // A crash or a catch on the hoverboard: the track around the runner is cleared and the
    // board is lost instead of the run.
    void RebornSkis();
    void ShowPanelCrack();
    void ShowBoxSaveMe();
    void SetStopGame();
    void SetBackObjectFollow();
    void DestroyBalloon();

    // ---- bounce-back (HeroBounce.cpp) ------------------------------------------------------
    void BackHero(float timeMore);
    void HandleBackHero(float timeMore);
    void RunBackHero();
    void SetDoneBackHero();
    void GetCollWhenBack();
    tl::Vec3 GetOldPoint() const { return oldPointBefore; }

    // ---- content check (HeroController.cpp) ------------------------------------------------
    struct ClipFault {
        std::string field;
        std::string problem;
    };
    // The first clip field that cannot play: an empty clip list, or a clip the model's player
    // does not have; none when every clip plays.
    std::optional<ClipFault> FindClipFault() const;
    // Refuses runner templates with a clip field that cannot play: a ContentError naming the
    // runner and the field.
    static void CheckTemplates(const std::vector<ObjectRef>& templates);

    // ---- what the runner's parts are -------------------------------------------------------
    // The active runner: the component on Modules::mainCharacter; none without one.
    static HeroController* Active();
    tl::Body* body() const;
    tl::GameObject* colliderObject() const { return myCollider.get(); }
    bool IsShowcase() const { return onlyShowMenu >= 1; }

  protected:
    void onStart() override;
    void onFrame() override;
    void onContactStart(const tl::Contact& contact) override;
    void onContactEnd(const tl::Contact& contact) override;
    void onTriggerEnter(tl::Collider& other) override;

  private:
    // ---- helpers named after the step they perform ------------------------------------------
    void RequestLaneChange(bool moveLeft, bool checkMoreMove);
    // Contacts (HeroContacts.cpp): the side from the contact point, the barrier record's rules
    // over it, and what the side does.
    TypeCollider ClassifyContact(const tl::Contact& contact,
                                 const BarrierInformation* barrier) const;
    TypeCollider ApplyRecordRules(TypeCollider side, const BarrierInformation* barrier,
                                  int otherId);
    void ReactToContact(TypeCollider side, const BarrierInformation* barrier,
                        tl::GameObject& other);
    void LandOn(tl::GameObject& ground);
    void StartWallRide(bool leftSide);
    void SideContact(bool leftSide, const BarrierInformation* barrier);
    tl::Vec3 LanePoint(int lane) const;
    void SetColliderHeight(float scaleY, float pointY);
    void SetColliderWidth(float scaleX);
    bool InFlight() const;
    void CheckOutOfArea();
    void EndFlightEffects(bool setAni);
    // Power-ups (HeroPowerUps.cpp).
    void HideSkisForFlight();
    // To the magnet twin of the run style (true) or back from it.
    void SwapMagnetStyle(bool withMagnet);
    void CollectMissionItem();
    void CollectChallengeLetter();
    // Triggers (HeroTriggers.cpp). Eating: the item's effect, its reset, hidden, and its kind
    // handed to RunFunctionItem.
    void EatItem(ItemInformation& item, bool withEffect, bool hide);
    void PlaceOnItem(const ItemInformation& item);
    void TakeBalloon(ItemInformation& item);
    // Bonus road (HeroBonusRoad.cpp): true while the effect has not shown and the wait, counted
    // up by `waited`, is not over.
    bool WaitForBonusEffect(std::string_view step, float waited);
    void HideForBonusRoad();
    float effectWaited_ = 0;
    std::vector<ObjectRef> hiddenForBonus_;
    void FollowGate(const ItemInformation& gate);
};
