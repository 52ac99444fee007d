// The runner's fields and operations by name, its start, the start of each run, showcase mode
// and the per-frame update.

#include "runner/HeroController.h"

#include <cstdlib>

#include "core/Modules.h"
#include "platform/animation/clip_player.h"
#include "platform/content/content_error.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "run/DialogOpening.h"
#include "runner/CameraController.h"
#include "runner/HeroEnumNames.h"
#include "runner/ShadowFixed.h"

namespace {

// The playing area: a runner below this height or further to a side has left the track.
constexpr float kLowestHeight = -50;
constexpr float kWidestSide = 10;
// Below this the runner has fallen off the bonus road.
constexpr float kBonusRoadFloor = -5;
// The ceiling check's interval, seconds.
constexpr float kCeilingCheckEvery = 0.5f;

// The worn models a revival takes off the runner.
constexpr std::string_view kWornItems[] = {"Skis",   "ShoeLeft", "ShoeRight", "Magnet",
                                           "Rocket", "Parasol",  "Cable"};

// The clip fields by their content names: single clips, then the lists drawn from.
struct NamedClip {
    // The name serves twice: as the field's key in the content and as the field reported in a
    // ClipFault.
    const char* name;
    HeroController::Clip HeroController::*member;
};
// A separate type because the member pointer differs, and because the content check treats an
// empty list as a fault but an empty single clip as allowed.
struct NamedClipList {
    const char* name;
    HeroController::ClipList HeroController::*member;
};

// describe registers every entry and FindClipFault checks every entry, so a clip field added here
// is both loaded and checked. One registered by hand in describe would escape the check.
constexpr NamedClip kClipFields[] = {
    {"aniRunNormal", &HeroController::aniRunNormal},
    {"aniRunMagnet", &HeroController::aniRunMagnet},
    {"aniRunSkis", &HeroController::aniRunSkis},
    {"aniRunSkisMagnet", &HeroController::aniRunSkisMagnet},
    {"aniRunRocket", &HeroController::aniRunRocket},
    {"aniRunRocketMagnet", &HeroController::aniRunRocketMagnet},
    {"aniRunJumper", &HeroController::aniRunJumper},
    {"aniRunCable", &HeroController::aniRunCable},
    {"aniRunCableMagnet", &HeroController::aniRunCableMagnet},
    {"aniRunBonus", &HeroController::aniRunBonus},
    {"aniLeftNormal", &HeroController::aniLeftNormal},
    {"aniRightNormal", &HeroController::aniRightNormal},
    {"aniLeftMagnet", &HeroController::aniLeftMagnet},
    {"aniRightMagnet", &HeroController::aniRightMagnet},
    {"aniLeftRocket", &HeroController::aniLeftRocket},
    {"aniRightRocket", &HeroController::aniRightRocket},
    {"aniLeftRocketMagnet", &HeroController::aniLeftRocketMagnet},
    {"aniRightRocketMagnet", &HeroController::aniRightRocketMagnet},
    {"aniLeftSkis", &HeroController::aniLeftSkis},
    {"aniRightSkis", &HeroController::aniRightSkis},
    {"aniLeftSkisMagnet", &HeroController::aniLeftSkisMagnet},
    {"aniRightSkisMagnet", &HeroController::aniRightSkisMagnet},
    {"aniLeftSkisWall", &HeroController::aniLeftSkisWall},
    {"aniRightSkisWall", &HeroController::aniRightSkisWall},
    {"aniLeftSkisWallMagnet", &HeroController::aniLeftSkisWallMagnet},
    {"aniRightSkisWallMagnet", &HeroController::aniRightSkisWallMagnet},
    {"aniFallNormal", &HeroController::aniFallNormal},
    {"aniFallMagnet", &HeroController::aniFallMagnet},
    {"aniFallSkis", &HeroController::aniFallSkis},
    {"aniFallSkisMagnet", &HeroController::aniFallSkisMagnet},
    {"aniFallRocket", &HeroController::aniFallRocket},
    {"aniFallJumper", &HeroController::aniFallJumper},
    {"aniFallCable", &HeroController::aniFallCable},
    {"aniDieFront", &HeroController::aniDieFront},
    {"aniDieBack", &HeroController::aniDieBack},
    {"aniDieBackScene", &HeroController::aniDieBackScene},
    {"aniDieCatch", &HeroController::aniDieCatch},
    {"aniMoveUp", &HeroController::aniMoveUp},
    {"aniMoveDown", &HeroController::aniMoveDown},
    {"aniDriver", &HeroController::aniDriver},
    {"aniIdleMenu", &HeroController::aniIdleMenu},
    {"aniActionMenu", &HeroController::aniActionMenu},
    {"aniOhNoMenu", &HeroController::aniOhNoMenu},
    {"aniSideLeft", &HeroController::aniSideLeft},
    {"aniSideRight", &HeroController::aniSideRight},
    {"aniCallSkis", &HeroController::aniCallSkis},
};

// As with the single clips, this one table drives both registration and checking. A list that is
// drawn from but left out here would reach Draw unchecked, and an empty one would then silently
// give no clip name.
constexpr NamedClipList kClipListFields[] = {
    {"aniJumpPower", &HeroController::aniJumpPower},
    {"aniJumpMagnetPower", &HeroController::aniJumpMagnetPower},
    {"aniJumpSkisPower", &HeroController::aniJumpSkisPower},
    {"aniJumpSkisMagnetPower", &HeroController::aniJumpSkisMagnetPower},
    {"aniJumpNormal", &HeroController::aniJumpNormal},
    {"aniJumpMagnet", &HeroController::aniJumpMagnet},
    {"aniJumpSkis", &HeroController::aniJumpSkis},
    {"aniJumpSkisMagnet", &HeroController::aniJumpSkisMagnet},
    {"aniDownNormal", &HeroController::aniDownNormal},
    {"aniDownMagnet", &HeroController::aniDownMagnet},
    {"aniDownSkis", &HeroController::aniDownSkis},
    {"aniDownSkisMagnet", &HeroController::aniDownSkisMagnet},
    {"aniLeftCable", &HeroController::aniLeftCable},
    {"aniRightCable", &HeroController::aniRightCable},
    {"aniLeftCableMagnet", &HeroController::aniLeftCableMagnet},
    {"aniRightCableMagnet", &HeroController::aniRightCableMagnet},
};

// Registers a move that takes a bool. Only the exact text "false" gives false; an empty argument
// or any other text gives true.
void BoolOperation(tl::TypeBuilder<HeroController>& type, std::string name,
                   void (HeroController::*move)(bool)) {
    // The member pointer is captured by value, since the stored operation outlives this call.
    type.operation(std::move(name), [move](HeroController& hero, std::string_view argument) {
        (hero.*move)(argument != "false");
    });
}

}  // namespace

// Ties names to members for the content and for calls by name. The names that ReStart and LandOn
// hand to invoke and invokeRepeating, such as "CheckCeintBlock" and "DestroyBalloon", are among
// the operations below, so a rename has to be made in both places. Odd spellings are part of the
// names.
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
    type.field("aniHero", &H::aniHero);
    // The clip fields come from the tables above, not from a list here, so that loading and
    // FindClipFault cannot drift apart.
    for (const NamedClip& clip : kClipFields)
        type.field(clip.name, clip.member);
    for (const NamedClipList& clips : kClipListFields)
        type.field(clips.name, clips.member);
    type.field("numSpeedAni", &H::numSpeedAni)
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

    // These four go through BoolOperation because their methods take a flag; the operations after
    // them are registered by their member pointers, except the last, which parses its own
    // argument.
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
        .operation("UpdateXPoint", &H::UpdateXPoint)
        .operation("CheckEffectBonusDone", &H::CheckEffectBonusDone)
        .operation("AudoHideChallenge", &H::AudoHideChallenge)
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
            // "2" gives 2 and "true" gives 1, while empty text and "false" keep 0. Text that is
            // not a number also gives 0, because atoi does.
            if (!argument.empty() && argument != "true" && argument != "false")
                value = std::atoi(std::string(argument).c_str());
            hero.SetupShowMenu(value);
        });
}

// ---- content check ----------------------------------------------------------------------------

std::optional<HeroController::ClipFault> HeroController::FindClipFault() const {
    // Returns the first fault found, single clips before lists and each in table order, or nothing
    // when all clips can be played. Content with several faults therefore shows them one at a
    // time.
    const tl::ClipPlayer* player = aniHero.get();
    // Gives the problem's wording, or nothing when the player has the clip. Without a player every
    // name counts as missing, so a runner with even one clip name and no aniHero is reported.
    const auto missing = [player](std::string_view clip) -> std::optional<std::string> {
        if (player && player->hasClip(clip))
            return std::nullopt;
        return player
                   ? "no clip named \"" + std::string(clip) + "\" in the runner's clip files"
                   : std::string("no clip player (aniHero) to play \"") + std::string(clip) + "\"";
    };
    for (const NamedClip& field : kClipFields) {
        const Clip& clip = this->*field.member;
        if (clip.empty())
            continue;  // an empty clip plays nothing
        if (auto problem = missing(clip))
            return ClipFault{field.name, *problem};
    }
    for (const NamedClipList& field : kClipListFields) {
        const ClipList& clips = this->*field.member;
        // A list must offer something to draw, so being empty is a fault in itself, even though
        // Draw copes with it by returning no name.
        if (clips.empty())
            return ClipFault{field.name, "an empty clip list: give it at least one clip"};
        // Every entry is checked, since any of them may be drawn. An empty name inside a list is
        // not skipped as an empty single clip is; it goes to the player like the rest.
        for (const Clip& clip : clips) {
            if (auto problem = missing(clip))
                return ClipFault{field.name, *problem};
        }
    }
    return std::nullopt;
}

// Throws at the first runner with a fault, so later templates are not looked at. The error carries
// the runner's id and path, the type and field, and the problem, which is enough to find the entry
// in the content.
void HeroController::CheckTemplates(const std::vector<ObjectRef>& templates) {
    for (const ObjectRef& runner : templates) {
        // Null references and objects without this component are passed over, so the list may hold
        // other things than runners.
        const HeroController* hero = runner ? runner->getComponent<HeroController>() : nullptr;
        if (!hero)
            continue;
        if (const auto fault = hero->FindClipFault()) {
            throw tl::ContentError("runner \"" + hero->idHero + "\" (" + runner->path() + ")",
                                   std::string(kTypeName) + "." + fault->field, fault->problem);
        }
    }
}

// ---- start ------------------------------------------------------------------------------------

void HeroController::onStart() {
    // These are exactly the values that SetColliderHeight and SetColliderWidth overwrite, read
    // here as the volume was placed. Without a volume the three fields keep what the content gave
    // them.
    if (const tl::GameObject* volume = myCollider.get()) {
        const tl::Transform& placement = volume->transform();
        originScaleY = placement.localScale().y;
        originScaleX = placement.localScale().x;
        originPointY = placement.localPosition().y;
    }
}

// Null while there is no main character, or when that object has no controller, so callers must
// check the result.
HeroController* HeroController::Active() {
    const tl::GameObject* runner = Modules::mainCharacter.get();
    return runner ? runner->getComponent<HeroController>() : nullptr;
}

// Looked up at each call and not kept, because SetupShowMenu can destroy the body. Callers must
// allow for null.
tl::Body* HeroController::body() const {
    return gameObject().getComponent<tl::Body>();
}

// ---- showcase mode ----------------------------------------------------------------------------

void HeroController::SetupShowMenu(int indexValue) {
    // The levels add up: 0 removes nothing, 1 takes the body and the collider, 2 takes the shadow
    // as well. Nothing is put back, so calling again with a lower number does not undo an earlier
    // call.
    onlyShowMenu = indexValue;
    tl::World& world = this->world();
    if (onlyShowMenu >= 1) {
        if (tl::Body* own = body())
            world.destroy(*own);
        // Only the collider component goes. The volume object stays, so code that reads its
        // transform through myCollider still works.
        if (tl::GameObject* volume = myCollider.get()) {
            if (auto* collider = volume->getComponent<tl::Collider>())
                world.destroy(*collider);
        }
    }
    if (onlyShowMenu >= 2) {
        if (auto* shadow = gameObject().getComponent<ShadowFixed>())
            world.destroy(*shadow);
    }
}

// ---- the start of a run -----------------------------------------------------------------------

void HeroController::ResetStatus() {
    // Stops every motion and marks each one as finished. Both halves are needed: a start flag left
    // on would keep the motion running, and a done flag left off would make HandleBackHero refuse
    // the next bounce and onContactEnd ignore the end of a roof.
    mesStartMove = false;
    mesStartJump = false;
    mesStartBack = false;
    doneMoveLeftRight = true;
    doneJumpHero = true;
    doneBackHero = true;
}

// Puts the runner in the middle lane with no motion, gesture or timer left over from the run
// before, then starts the run clip and the timed checks. The order matters where a later step
// reads what an earlier one set, as with the position and the run style.
void HeroController::ReStart() {
    // A showcase runner may have lost its body and collider, and it runs no track; nothing below
    // applies to it.
    if (IsShowcase())
        return;
    if (CameraController* camera = CameraController::Main())
        camera->ResetTimeFollow();
    ResetStatus();
    ResetDown(false, false);
    // Lane 0 is the middle: LanePoint(0) has x 0, which agrees with the position set below.
    numberLaneOld = 0;
    numberLaneNew = 0;
    handleJumpSkisWall = 0;
    // A gesture still queued from the last run must not be replayed when the run clip next
    // returns.
    addMoreMove = kQueueNone;

    tl::Transform& placement = transform();
    // Height is kept; only the side and forward positions go to zero.
    placement.setPosition({0, placement.position().y, 0});
    // Read after the move. RunBackHero heads for this x, so with the old point a first side hit
    // would carry the runner to where the last run ended instead of the middle.
    oldPointBefore = placement.position();
    overBonusRoad = false;
    checkFalling = false;
    // The menu and the run-in place the runner by hand; from here on it stands on the ground.
    SetRigibodyNormal();
    AddForceHero(kPushDown);

    statusHero = StatusHero::run;
    // Must come before PlayRunClip, which finds its row by this style. Otherwise a run that ended
    // on the board would start with the board's clip.
    typeAniRun = TypeAniRun::runNormal;
    typeFalling.reset();
    PlayRunClip();

    // Drops the calls still waiting from the run before. Without it each restart would add another
    // repeating ceiling check, and an old delayed call could fire in the new run.
    cancelInvoke();
    invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    // The first check comes half a second into the run, then one every half second until the next
    // cancelInvoke.
    invokeRepeating("CheckCeintBlock", kCeilingCheckEvery, kCeilingCheckEvery);
}

void HeroController::ResetItemUse() {
    // The list names the models to take off; a new kind of worn item has to be added to it or it
    // stays on after a revival.
    for (const std::string_view item : kWornItems)
        Modules::RemoveModelUseItem(&gameObject(), item);
    if (Modules::useXPoint) {
        // Takes the bonus off the multiplier: with xPointPlayer at 7 and numberXpoint at 2 the
        // label reads "x5". The number changes even when there is no label to show it. useXPoint
        // is not cleared here, so a second call while it is set subtracts again.
        Modules::xPointPlayer -= Modules::numberXpoint;
        if (tl::GameObject* label = Modules::textXPointPlay.get()) {
            if (auto* text = label->getComponent<tl::Text>())
                text->setText("x" + std::to_string(Modules::xPointPlayer));
        }
    }
}

// ---- per frame --------------------------------------------------------------------------------

void HeroController::onFrame() {
    Update();
}

// Runs the steps of one frame in a fixed order: clip return, lane move, jump, bounce-back,
// balloon, then the checks that can end the bonus road or the run. A showcase runner or a stopped
// game skips all of it.
void HeroController::Update() {
    if (IsShowcase() || Modules::statusGame == StatusGame::stop)
        return;
    // First, because it can turn the balloon scene into play. The motion steps and the status test
    // below then see the new status within the same frame.
    ReturnRunBasic();
    RunMoveHero();
    RunJumpHero();
    RunBackHero();
    RunFlyBalloon();
    // Physics leaves a sleeping body out of the simulation until something wakes it. The steps
    // above move the runner through its transform, so the body is kept awake for gravity and
    // contacts.
    if (tl::Body* own = body(); own && own->isSleeping())
        own->wakeUp();
    // The status is read again here, since the steps above may have changed it. The position
    // checks below count only during play.
    if (Modules::statusGame != StatusGame::play)
        return;
    // Falling off the bonus road ends the road, not the run.
    if (Modules::useBonus && transform().position().y < kBonusRoadFloor) {
        // Returns before CheckOutOfArea, so the frame that ends the bonus road cannot also end the
        // run. With the bonus on, a height of -6 ends the road; without it the runner has to drop
        // below -50 before anything happens.
        SetDownBonusRoad(kEndByFall);
        return;
    }
    CheckOutOfArea();
}

void HeroController::CheckOutOfArea() {
    const tl::Vec3 at = transform().position();
    // The limits themselves still count as inside: x of 10 or -10 and a height of -50 pass, and
    // 10.1 to either side does not.
    if (at.y >= kLowestHeight && at.x <= kWidestSide && at.x >= -kWidestSide)
        return;
    // A missing floor or side wall is the only way this ends a run: at once, with no offer.
    Modules::startViewOnline = false;
    // Component and operation are found by these strings, so they must match the registered
    // spelling exactly, odd as it is.
    DialogOpening::CallOnComponent(Modules::networkManager.get(), "NetworkMagnager", "ResetRoom");
    // Set before HandleGameOver, so whatever that runs already sees the game as over. It also
    // keeps Update from getting here again next frame, because the checks need the play status.
    Modules::statusGame = StatusGame::over;
    Modules::HandleGameOver();
}

// ---- small helpers ----------------------------------------------------------------------------

tl::Vec3 HeroController::LanePoint(int lane) const {
    // Lanes are counted from the middle, with negative numbers to the left: at a moveLeftRight of
    // 3, lane -1 lies at x -3. The height is the runner's current one, so a move to this point
    // does not pull a jump down, and z stays 0.
    return {static_cast<float>(lane) * moveLeftRight, transform().position().y, 0};
}

bool HeroController::InFlight() const {
    // True while one of the three flights is on. Contacts are then classified but not acted on,
    // and a finished bounce-back leaves position and body alone. CheckAniAllowDown tests the same
    // three flags the other way round.
    return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

// Height and position are set together because scaling works about the volume's own origin. A unit
// box scaled to 2 and centred at height 1 has its foot at 0; scaled to 1 it needs its centre at
// 0.5 to keep the foot there. The caller supplies both numbers.
void HeroController::SetColliderHeight(float scaleY, float pointY) {
    tl::GameObject* volume = myCollider.get();
    if (!volume)
        return;
    tl::Transform& placement = volume->transform();
    const tl::Vec3 scale = placement.localScale();
    // Only y changes here, so a width set by SetColliderWidth survives a change of height, and the
    // other way round.
    placement.setLocalScale({scale.x, scaleY, scale.z});
    const tl::Vec3 point = placement.localPosition();
    placement.setLocalPosition({point.x, pointY, point.z});
}

// No position is passed, unlike for the height: a box centred on its origin narrows equally on
// both sides and stays in the middle of the runner.
void HeroController::SetColliderWidth(float scaleX) {
    tl::GameObject* volume = myCollider.get();
    if (!volume)
        return;
    tl::Transform& placement = volume->transform();
    const tl::Vec3 scale = placement.localScale();
    placement.setLocalScale({scaleX, scale.y, scale.z});
}
