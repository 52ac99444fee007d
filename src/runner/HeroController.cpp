// The runner's fields and operations by name, its start, the start of each run, showcase mode
// and the per-frame update.

#include "runner/HeroController.h"

#include <cstdlib>

#include "core/Modules.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "runner/CameraController.h"
#include "runner/HeroEnumNames.h"

namespace {

// The playing area: a runner below this height or further to a side has left the track.
constexpr float kLowestHeight = -50;
constexpr float kWidestSide = 10;
// The push that settles the runner on the ground at the start of a run.
constexpr float kSettlePush = 7.0f;
// The ceiling check's interval, seconds.
constexpr float kCeilingCheckEvery = 0.5f;

// The worn models a revival takes off the runner.
constexpr std::string_view kWornItems[] = {"Skis",   "ShoeLeft", "ShoeRight", "Magnet",
                                           "Rocket", "Parasol",  "Cable"};

void BoolOperation(tl::TypeBuilder<HeroController>& type, std::string name,
                   void (HeroController::*move)(bool)) {
    type.operation(std::move(name), [move](HeroController& hero, std::string_view argument) {
        (hero.*move)(argument != "false");
    });
}

}  // namespace

void HeroController::describe(tl::TypeBuilder<HeroController>& type) {
    using H = HeroController;
    // Catalogue.
    type.field("idHero", &H::idHero)
        .field("codeBody", &H::codeBody)
        .field("costHero", &H::costHero)
        .field("noteHero", &H::noteHero)
        .field("iconSale", &H::iconSale)
        .field("listObjectHide", &H::listObjectHide)
        .field("modelIdelStun", &H::modelIdelStun)
        .field("modelIdelWin", &H::modelIdelWin)
        .field("modelIdelLose", &H::modelIdelLose);
    // Clips.
    type.field("aniHero", &H::aniHero)
        .field("aniRunNormal", &H::aniRunNormal)
        .field("aniRunMagnet", &H::aniRunMagnet)
        .field("aniRunSkis", &H::aniRunSkis)
        .field("aniRunSkisMagnet", &H::aniRunSkisMagnet)
        .field("aniRunRocket", &H::aniRunRocket)
        .field("aniRunRocketMagnet", &H::aniRunRocketMagnet)
        .field("aniRunJumper", &H::aniRunJumper)
        .field("aniRunCable", &H::aniRunCable)
        .field("aniRunCableMagnet", &H::aniRunCableMagnet)
        .field("aniRunBonus", &H::aniRunBonus)
        .field("aniJumpPower", &H::aniJumpPower)
        .field("aniJumpMagnetPower", &H::aniJumpMagnetPower)
        .field("aniJumpSkisPower", &H::aniJumpSkisPower)
        .field("aniJumpSkisMagnetPower", &H::aniJumpSkisMagnetPower)
        .field("aniJumpNormal", &H::aniJumpNormal)
        .field("aniJumpMagnet", &H::aniJumpMagnet)
        .field("aniJumpSkis", &H::aniJumpSkis)
        .field("aniJumpSkisMagnet", &H::aniJumpSkisMagnet)
        .field("aniDownNormal", &H::aniDownNormal)
        .field("aniDownMagnet", &H::aniDownMagnet)
        .field("aniDownSkis", &H::aniDownSkis)
        .field("aniDownSkisMagnet", &H::aniDownSkisMagnet)
        .field("aniLeftNormal", &H::aniLeftNormal)
        .field("aniRightNormal", &H::aniRightNormal)
        .field("aniLeftMagnet", &H::aniLeftMagnet)
        .field("aniRightMagnet", &H::aniRightMagnet)
        .field("aniLeftRocket", &H::aniLeftRocket)
        .field("aniRightRocket", &H::aniRightRocket)
        .field("aniLeftRocketMagnet", &H::aniLeftRocketMagnet)
        .field("aniRightRocketMagnet", &H::aniRightRocketMagnet)
        .field("aniLeftCable", &H::aniLeftCable)
        .field("aniRightCable", &H::aniRightCable)
        .field("aniLeftCableMagnet", &H::aniLeftCableMagnet)
        .field("aniRightCableMagnet", &H::aniRightCableMagnet)
        .field("aniLeftSkis", &H::aniLeftSkis)
        .field("aniRightSkis", &H::aniRightSkis)
        .field("aniLeftSkisMagnet", &H::aniLeftSkisMagnet)
        .field("aniRightSkisMagnet", &H::aniRightSkisMagnet)
        .field("aniLeftSkisWall", &H::aniLeftSkisWall)
        .field("aniRightSkisWall", &H::aniRightSkisWall)
        .field("aniLeftSkisWallMagnet", &H::aniLeftSkisWallMagnet)
        .field("aniRightSkisWallMagnet", &H::aniRightSkisWallMagnet)
        .field("aniFallNormal", &H::aniFallNormal)
        .field("aniFallMagnet", &H::aniFallMagnet)
        .field("aniFallSkis", &H::aniFallSkis)
        .field("aniFallSkisMagnet", &H::aniFallSkisMagnet)
        .field("aniFallRocket", &H::aniFallRocket)
        .field("aniFallJumper", &H::aniFallJumper)
        .field("aniFallCable", &H::aniFallCable)
        .field("aniDieFront", &H::aniDieFront)
        .field("aniDieBack", &H::aniDieBack)
        .field("aniDieBackScene", &H::aniDieBackScene)
        .field("aniDieCatch", &H::aniDieCatch)
        .field("aniMoveUp", &H::aniMoveUp)
        .field("aniMoveDown", &H::aniMoveDown)
        .field("aniDriver", &H::aniDriver)
        .field("aniIdleMenu", &H::aniIdleMenu)
        .field("aniActionMenu", &H::aniActionMenu)
        .field("aniOhNoMenu", &H::aniOhNoMenu)
        .field("aniSideLeft", &H::aniSideLeft)
        .field("aniSideRight", &H::aniSideRight)
        .field("aniCallSkis", &H::aniCallSkis)
        .field("numSpeedAni", &H::numSpeedAni)
        .field("numSpeedAct", &H::numSpeedAct)
        .field("mesAniRunNow", &H::mesAniRunNow)
        .field("typeAniRun", &H::typeAniRun);
    // Motion tuning.
    type.field("pointCheckRay", &H::pointCheckRay)
        .field("pointShowHero", &H::pointShowHero)
        .field("moveLeftRight", &H::moveLeftRight)
        .field("speedMoveLeftRight", &H::speedMoveLeftRight)
        .field("speedMoveBack", &H::speedMoveBack)
        .field("jumpNormalHeight", &H::jumpNormalHeight)
        .field("speedJumpNormal", &H::speedJumpNormal)
        .field("jumpPowerHeight", &H::jumpPowerHeight)
        .field("speedJumpPower", &H::speedJumpPower)
        .field("jumpRocketHeight", &H::jumpRocketHeight)
        .field("speedJumpRocket", &H::speedJumpRocket)
        .field("jumpJumperHeight", &H::jumpJumperHeight)
        .field("speedJumpJumper", &H::speedJumpJumper)
        .field("jumpCableHeight", &H::jumpCableHeight)
        .field("speedJumpCable", &H::speedJumpCable)
        .field("jumpBonusHeight", &H::jumpBonusHeight)
        .field("speedJumpBonus", &H::speedJumpBonus)
        .field("balloonHeight", &H::balloonHeight)
        .field("speedBalloonFly", &H::speedBalloonFly)
        .field("mySkis", &H::mySkis)
        .field("myCollider", &H::myCollider)
        .field("originScaleY", &H::originScaleY)
        .field("originScaleX", &H::originScaleX)
        .field("originPointY", &H::originPointY);
    // Run state.
    type.field("statusHero", &H::statusHero)
        .field("onlyShowMenu", &H::onlyShowMenu)
        .field("addMoreMove", &H::addMoreMove)
        .field("isDown", &H::isDown)
        .field("mesStartMove", &H::mesStartMove)
        .field("speedMove", &H::speedMove)
        .field("doneMoveLeftRight", &H::doneMoveLeftRight)
        .field("stopMoveLeftRight", &H::stopMoveLeftRight)
        .field("sightCheckMove", &H::sightCheckMove)
        .field("mesStartJump", &H::mesStartJump)
        .field("speedJump", &H::speedJump)
        .field("doneJumpHero", &H::doneJumpHero)
        .field("checkFalling", &H::checkFalling)
        .field("timeLerpJump", &H::timeLerpJump)
        .field("maxHeightJump", &H::maxHeightJump)
        .field("timeBeginJump", &H::timeBeginJump)
        .field("timeFallJumper", &H::timeFallJumper)
        .field("countTimeFallJumper", &H::countTimeFallJumper)
        .field("timeFallPower", &H::timeFallPower)
        .field("countTimeFallPower", &H::countTimeFallPower)
        .field("timeFallNormal", &H::timeFallNormal)
        .field("countTimeFallNormal", &H::countTimeFallNormal)
        .field("hideMeshBonus", &H::hideMeshBonus)
        .field("overBonusRoad", &H::overBonusRoad)
        .field("mesStartBack", &H::mesStartBack)
        .field("speedBack", &H::speedBack)
        .field("doneBackHero", &H::doneBackHero)
        .field("sightCheckBack", &H::sightCheckBack)
        .field("handleJumpSkisWall", &H::handleJumpSkisWall)
        .field("oldPointBefore", &H::oldPointBefore)
        .field("numberLaneOld", &H::numberLaneOld)
        .field("numberLaneNew", &H::numberLaneNew)
        .field("typeCollider", &H::typeCollider)
        .field("checkEnterExitCol", &H::checkEnterExitCol)
        .field("valueChallenge", &H::valueChallenge)
        .field("indexChallenge", &H::indexChallenge)
        .field("itemCamera", &H::itemCamera)
        .field("skisHide", &H::skisHide)
        .field("skisNow", &H::skisNow)
        .field("myHotAirBalloon", &H::myHotAirBalloon)
        .field("speedFlying", &H::speedFlying)
        .field("timeFlying", &H::timeFlying)
        .field("runTimeFlying", &H::runTimeFlying)
        .field("isFlying", &H::isFlying)
        .field("mesFlyBalloon", &H::mesFlyBalloon);

    BoolOperation(type, "MoveLeft", &H::MoveLeft);
    BoolOperation(type, "MoveRight", &H::MoveRight);
    BoolOperation(type, "MoveUp", &H::MoveUp);
    BoolOperation(type, "MoveDown", &H::MoveDown);
    type.operation("UseSkis", &H::UseSkis)
        .operation("ReStart", &H::ReStart)
        .operation("ResetStatus", &H::ResetStatus)
        .operation("ResetItemUse", &H::ResetItemUse)
        .operation("ReturnRunBasic", &H::ReturnRunBasic)
        .operation("UpdateFarEnemy", &H::UpdateFarEnemy)
        .operation("CheckCeintBlock", &H::CheckCeintBlock)
        .operation("ShowBoxSaveMe", &H::ShowBoxSaveMe)
        .operation("ShowPanelCrack", &H::ShowPanelCrack)
        .operation("SetBackObjectFollow", &H::SetBackObjectFollow)
        .operation("DestroyBalloon", &H::DestroyBalloon)
        .operation("RebornSkis", &H::RebornSkis)
        .operation("SetStopGame", &H::SetStopGame)
        .operation("RemoveGuide", &H::RemoveGuide)
        .operation("SetupShowMenu", [](H& hero, std::string_view argument) {
            // A number, or "false" / "true" as the run flow's bindings write 0 and 1.
            int value = argument == "true" ? 1 : 0;
            if (!argument.empty() && argument != "true" && argument != "false")
                value = std::atoi(std::string(argument).c_str());
            hero.SetupShowMenu(value);
        });
}

// ---- start ------------------------------------------------------------------------------------

void HeroController::onStart() {
    if (const tl::GameObject* volume = myCollider.get()) {
        const tl::Transform& placement = volume->transform();
        originScaleY = placement.localScale().y;
        originScaleX = placement.localScale().x;
        originPointY = placement.localPosition().y;
    }
}

HeroController* HeroController::Active() {
    const tl::GameObject* runner = Modules::mainCharacter.get();
    return runner ? runner->getComponent<HeroController>() : nullptr;
}

tl::Body* HeroController::body() const {
    return gameObject().getComponent<tl::Body>();
}

// ---- showcase mode ----------------------------------------------------------------------------

void HeroController::SetupShowMenu(int indexValue) {
    onlyShowMenu = indexValue;
    tl::World& world = this->world();
    if (onlyShowMenu >= 1) {
        if (tl::Body* own = body())
            world.destroy(*own);
        if (tl::GameObject* volume = myCollider.get()) {
            if (auto* collider = volume->getComponent<tl::Collider>())
                world.destroy(*collider);
        }
    }
}

// ---- the start of a run -----------------------------------------------------------------------

void HeroController::ResetStatus() {
    mesStartMove = false;
    mesStartJump = false;
    mesStartBack = false;
    doneMoveLeftRight = true;
    doneJumpHero = true;
    doneBackHero = true;
}

void HeroController::ReStart() {
    if (IsShowcase())
        return;
    if (CameraController* camera = CameraController::Main())
        camera->ResetTimeFollow();
    ResetStatus();
    ResetDown(false, false);
    numberLaneOld = 0;
    numberLaneNew = 0;
    handleJumpSkisWall = 0;
    addMoreMove = 0;

    tl::Transform& placement = transform();
    placement.setPosition({0, placement.position().y, 0});
    oldPointBefore = placement.position();
    overBonusRoad = false;
    checkFalling = false;
    // The menu and the run-in place the runner by hand; from here on it stands on the ground.
    SetRigibodyNormal();
    AddForceHero(kSettlePush);

    statusHero = StatusHero::run;
    typeAniRun = TypeAniRun::runNormal;
    typeFalling.reset();
    PlayRunClip();

    cancelInvoke();
    invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    invokeRepeating("CheckCeintBlock", kCeilingCheckEvery, kCeilingCheckEvery);
}

void HeroController::ResetItemUse() {
    for (const std::string_view item : kWornItems)
        Modules::RemoveModelUseItem(&gameObject(), item);
    if (Modules::useXPoint) {
        Modules::xPointPlayer -= Modules::numberXpoint;
        if (tl::GameObject* label = Modules::textXPointPlay.get()) {
            if (auto* text = label->getComponent<tl::Text>())
                text->setText("x" + std::to_string(Modules::xPointPlayer));
        }
    }
}

// ---- per frame --------------------------------------------------------------------------------

void HeroController::onFrame() {
    if (IsShowcase() || Modules::statusGame == StatusGame::stop)
        return;
    ReturnRunBasic();
    RunMoveHero();
    RunJumpHero();
    RunBackHero();
    if (tl::Body* own = body(); own && own->isSleeping())
        own->wakeUp();
    if (Modules::statusGame == StatusGame::play)
        CheckOutOfArea();
}

void HeroController::CheckOutOfArea() {
    const tl::Vec3 at = transform().position();
    if (at.y >= kLowestHeight && at.x <= kWidestSide && at.x >= -kWidestSide)
        return;
    // A missing floor or side wall is the only way this ends a run.
    Modules::startViewOnline = false;
    Modules::statusGame = StatusGame::over;
}

// ---- small helpers ----------------------------------------------------------------------------

tl::Vec3 HeroController::LanePoint(int lane) const {
    return {static_cast<float>(lane) * moveLeftRight, transform().position().y, 0};
}

bool HeroController::InFlight() const {
    return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

void HeroController::SetColliderHeight(float scaleY, float pointY) {
    tl::GameObject* volume = myCollider.get();
    if (!volume)
        return;
    tl::Transform& placement = volume->transform();
    const tl::Vec3 scale = placement.localScale();
    placement.setLocalScale({scale.x, scaleY, scale.z});
    const tl::Vec3 point = placement.localPosition();
    placement.setLocalPosition({point.x, pointY, point.z});
}

void HeroController::SetColliderWidth(float scaleX) {
    tl::GameObject* volume = myCollider.get();
    if (!volume)
        return;
    tl::Transform& placement = volume->transform();
    const tl::Vec3 scale = placement.localScale();
    placement.setLocalScale({scaleX, scale.y, scale.z});
}
