// What each collectible and booster does to the runner and the run: the pickup dispatch with
// its caps, the timed power-ups with their worn models and timer panels, the run styles they
// switch to, their ends, the multiplier, and the mission and challenge pickups.
//
// Flights exclude one another: starting one ends the others (and their panels), so the runner
// is never in two flights at once.

#include <algorithm>
#include <string>
#include <utility>

#include "core/Modules.h"
#include "platform/audio/sound_player.h"
#include "platform/base/random.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/MenuLabel.h"
#include "run/PanelShowUseItem.h"
#include "runner/HeroController.h"

namespace {

// Icons of the timer panels in Modules::listIconItem.
constexpr int kIconHoverboard = 0;
constexpr int kIconSneaker = 1;
constexpr int kIconMagnet = 2;
constexpr int kIconJetpack = 3;
constexpr int kIconXPoint = 4;
constexpr int kIconHoverbike = 5;

// The flights' speed factors (times speedAddUseRocket) and the chaser's distance at a start.
constexpr float kFlightSpeed = 1.0f;
constexpr float kTrampolineSpeed = 0.75f;
constexpr int kChaserFar = 2;
// The "+N" of a multiplier shows this long, and the multiplier text follows it.
constexpr float kAddPointSeconds = 0.3f;
constexpr float kHideChallengeAfter = 2.0f;
// What each of the bonus box's four rewards (1 to 4) gives.
constexpr int kBonusBoxValues[] = {15, 15, 10, 7};

// Each run style and its magnet twin.
constexpr std::pair<TypeAniRun, TypeAniRun> kMagnetStyles[] = {
    {TypeAniRun::runNormal, TypeAniRun::runMagnet},
    {TypeAniRun::runSkis, TypeAniRun::runSkisMagnet},
    {TypeAniRun::runRocket, TypeAniRun::runRocketMagnet},
    {TypeAniRun::runCable, TypeAniRun::runCableMagnet},
};

Picture Icon(int index) {
    if (index < 0 || index >= static_cast<int>(Modules::listIconItem.size()))
        return nullptr;
    return Modules::listIconItem[static_cast<size_t>(index)];
}

// Adds one to a stock unless it is at its cap: surplus pickups are lost.
void AddCapped(int& total, int cap) {
    if (total < cap)
        total += 1;
}

void Show(const ObjectRef& panel, bool shown) {
    if (panel)
        panel->setActive(shown);
}

void ShowAddPoint(int points) {
    Modules::ShowPanelEffectAddPoint(points, {0, 0, 0}, Modules::containEffectAddPoint.get(),
                                     kAddPointSeconds);
}

}  // namespace

// ---- the pickup dispatch ----------------------------------------------------------------------

void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
    tl::GameObject& self = gameObject();
    const auto wear = [&](const ObjectRef& model, const char* name) {
        Modules::SetModelUseItem(&self, codeBody, model.get(), name, true);
    };
    // A flight starts in the lane of its item, with the chaser sent back; its fly effect
    // follows the style change, which ends any other flight first.
    const auto startFlight = [&] {
        SetLaneFollowItem(pointXItems);
        Modules::distanceEnemy = kChaserFar;
    };
    switch (codeItem) {
        case TypeItems::coin:
            Modules::coinPlayer += 1;
            MenuLabel::SetText(Modules::textCoinPlay, std::to_string(Modules::coinPlayer));
            break;
        case TypeItems::key:
            Modules::totalKey += 1;
            break;
        case TypeItems::sneaker:
            if (!Modules::usePower) {
                wear(Modules::itemShoeLeft, "ShoeLeft");
                wear(Modules::itemShoeRight, "ShoeRight");
            }
            Modules::usePower = true;
            Modules::SetPanelShowItem(TypeItems::sneaker, Icon(kIconSneaker));
            break;
        case TypeItems::magnet:
            if (!Modules::useMagnet)
                wear(Modules::itemMagnet, "Magnet");
            Modules::useMagnet = true;
            Modules::SetPanelShowItem(TypeItems::magnet, Icon(kIconMagnet));
            SetAniAddMagnet();
            break;
        case TypeItems::jetpack:
            if (!Modules::useRocket)
                wear(Modules::itemRocket, "Rocket");
            startFlight();
            Modules::useRocket = true;
            Modules::SetPanelShowItem(TypeItems::jetpack, Icon(kIconJetpack));
            SetAniAddRocket();
            CreateEffectItemFly(kFlightSpeed);
            JumpHero();
            break;
        case TypeItems::trampoline:
            startFlight();
            Modules::useJumper = true;
            SetAniAddJumper();
            CreateEffectItemFly(kTrampolineSpeed);
            JumpHero();
            break;
        case TypeItems::xpoint:
            if (!Modules::useXPoint) {
                Modules::numberXpoint = Modules::xPointPlayer;
                Modules::xPointPlayer += Modules::numberXpoint;
                ShowAddPoint(Modules::numberXpoint);
                invoke("UpdateXPoint", kAddPointSeconds);
            }
            Modules::useXPoint = true;
            Modules::SetPanelShowItem(TypeItems::xpoint, Icon(kIconXPoint));
            break;
        case TypeItems::hoverboard:
            AddCapped(Modules::totalSkis, Modules::maxHoverboard);
            break;
        case TypeItems::scoreBooster:
            if (useBuy) {
                Modules::xPointPlayer += 1;
                ShowAddPoint(1);
                invoke("UpdateXPoint", kAddPointSeconds);
            } else {
                AddCapped(Modules::totalScoreBooster, Modules::maxScorebooster);
            }
            break;
        case TypeItems::headStart:
            AddCapped(Modules::totalHeadStart, Modules::maxHeadstart);
            break;
        case TypeItems::mysteryBox:
            Modules::totalMysteryBox += 1;
            break;
        case TypeItems::hoverbike:
            if (!Modules::useCable)
                wear(Modules::itemCable, "Cable");
            startFlight();
            Modules::useCable = true;
            Modules::SetPanelShowItem(TypeItems::hoverbike, Icon(kIconHoverbike));
            SetAniAddCable();
            CreateEffectItemFly(kFlightSpeed);
            JumpHero();
            break;
        case TypeItems::balloon:
            StartBalloon(pointXItems);
            break;
        case TypeItems::roadBonus:
            StartBonusRoad(pointXItems);
            break;
        case TypeItems::boxBonus:
            // Only on the bonus road: the box ends it.
            if (Modules::useBonus) {
                Modules::PlayAudioClipFree(Modules::audioEatBonusBox, false);
                const int reward = tl::Random::range(1, 5);
                Modules::BonusMissionsChallenge(
                    reward, "", kBonusBoxValues[static_cast<size_t>(reward - 1)], {0, 0, 0});
                SetDownBonusRoad(kEndByBonusBox);
            }
            break;
        case TypeItems::missions:
            CollectMissionItem();
            break;
        case TypeItems::challenge:
            CollectChallengeLetter();
            break;
        default:
            break;  // gates, tunnel markers and unknown kinds do nothing
    }
}

// ---- the fly effect ---------------------------------------------------------------------------

void HeroController::CreateEffectItemFly(float speedMore) {
    Modules::speedAddMoreUse = Modules::speedAddUseRocket * speedMore;
    if (tl::GameObject* lines = Modules::parSpeedFly.get())
        lines->callOperation("Play");
    // Twice as wide, the runner catches the coins on both sides of its lane.
    SetColliderWidth(originScaleX * 2);
}

void HeroController::RemoveEffectItemFly() {
    Modules::speedAddMoreUse = 1;
    if (tl::GameObject* lines = Modules::parSpeedFly.get())
        lines->callOperation("Stop");
    SetColliderWidth(originScaleX);
}

// ---- run styles at a start --------------------------------------------------------------------

void HeroController::SetAniAddMagnet() {
    SwapMagnetStyle(true);
}

void HeroController::HideSkisForFlight() {
    if (tl::GameObject* board = Modules::HideModelUseItem(&gameObject(), "Skis"))
        skisHide = board;
}

void HeroController::SetAniAddRocket() {
    RemoveProgress(TypeItems::hoverbike);
    HideSkisForFlight();
    if (Modules::useCable) {
        Modules::useCable = false;
        Modules::RemoveModelUseItem(&gameObject(), "Cable");
    }
    Modules::useJumper = false;
    typeAniRun = Modules::useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket;
    PlayRunClip();
}

void HeroController::SetAniAddCable() {
    RemoveProgress(TypeItems::jetpack);
    HideSkisForFlight();
    if (Modules::useRocket) {
        Modules::useRocket = false;
        Modules::RemoveModelUseItem(&gameObject(), "Rocket");
    }
    Modules::useJumper = false;
    typeAniRun = Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable;
    PlayRunClip();
}

void HeroController::SetAniAddJumper() {
    RemoveProgress(TypeItems::jetpack);
    RemoveProgress(TypeItems::hoverbike);
    HideSkisForFlight();
    if (Modules::useCable)
        RemoveCableItem(false);
    // A jetpack in flight ends as the hoverbike does: never two flights at once.
    if (Modules::useRocket)
        RemoveRocketItem(false);
    typeAniRun = TypeAniRun::runJumper;
    CallAniNew(aniRunJumper, TypeAniRun::runJumper, false, 1.0f, 0, -1);
    ResetDown(false, false);
}

void HeroController::SetAniAddBalloon() {
    RemoveProgress(TypeItems::jetpack);
    RemoveProgress(TypeItems::hoverbike);
    HideSkisForFlight();
    Modules::useCable = false;
    Modules::useRocket = false;
    Modules::useJumper = false;
    Modules::RemoveModelUseItem(&gameObject(), "Cable");
    Modules::RemoveModelUseItem(&gameObject(), "Rocket");
    SetAniAfterFall();
    CallAniNew(aniMoveUp, TypeAniRun::balloonUp, false, 1.0f, 0, -1);
}

void HeroController::SetAniAddBonus() {
    for (const TypeItems item : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet,
                                 TypeItems::xpoint, TypeItems::jetpack, TypeItems::hoverbike}) {
        RemoveProgress(item);
    }
    if (Modules::useSkis)
        RemoveSkisItem(false);
    if (Modules::usePower)
        RemovePowerItem();
    if (Modules::useMagnet)
        RemoveMagnetItem(false);
    RemoveXPointItem();
    if (Modules::useCable)
        RemoveCableItem(false);
    // The jetpack too: the bonus road is a flight of its own.
    if (Modules::useRocket)
        RemoveRocketItem(false);
    typeAniRun = TypeAniRun::runNormal;
    CallAniNew(aniRunBonus, TypeAniRun::runBonus, false, 1.0f, 0, -1);
}

// ---- ends -------------------------------------------------------------------------------------

void HeroController::RemoveProgress(TypeItems codeItem) {
    for (PanelShowUseItem* panel : PanelShowUseItem::Panels()) {
        if (panel->codeItemNow == codeItem)
            panel->RemovePanel(true);
    }
}

void HeroController::RemovePowerItem() {
    Modules::usePower = false;
    Modules::RemoveModelUseItem(&gameObject(), "ShoeLeft");
    Modules::RemoveModelUseItem(&gameObject(), "ShoeRight");
}

void HeroController::RemoveMagnetItem(bool setAni) {
    Modules::useMagnet = false;
    Modules::RemoveModelUseItem(&gameObject(), "Magnet");
    if (setAni)
        SetAniRemoveMagnet();
}

void HeroController::SetAniRemoveMagnet() {
    SwapMagnetStyle(false);
}

void HeroController::SwapMagnetStyle(bool withMagnet) {
    const TypeAniRun before = typeAniRun;
    for (const auto& [plain, magnet] : kMagnetStyles) {
        if (typeAniRun == (withMagnet ? plain : magnet)) {
            typeAniRun = withMagnet ? magnet : plain;
            break;
        }
    }
    if (typeAniRun != before)
        PlayRunClip();
    ResetDown(false, false);
}

void HeroController::RemoveXPointItem() {
    if (Modules::useXPoint) {
        Modules::xPointPlayer -= Modules::numberXpoint;
        UpdateXPoint();
    }
    Modules::useXPoint = false;
}

void HeroController::UpdateXPoint() {
    MenuLabel::SetText(Modules::textXPointPlay, "x" + std::to_string(Modules::xPointPlayer));
}

// ---- missions and challenges ------------------------------------------------------------------

void HeroController::CollectMissionItem() {
    Modules::runItemMissions += 1;
    // Equality: tokens laid before the mission was complete may still be picked up after it,
    // and must not complete it again.
    if (Modules::runItemMissions == Modules::totalItemMissions) {
        Modules::newMissions = false;
        Modules::dataMissionsOld = Modules::dataMissionsUse;
        Modules::SaveDataMissionsOld();
        Modules::dataMissionsUse.clear();
        Modules::SaveDataMissions();
        Show(Modules::panelMissions, false);
        Modules::BonusMissionsChallenge(Modules::indexBonusMissions, "",
                                        Modules::totalBonusMissions, {0, 0, 0});
    } else if (!Modules::dataMissionsUse.empty()) {
        Modules::UpdateValueMissions();
        Show(Modules::panelMissions, true);
    }
}

void HeroController::CollectChallengeLetter() {
    std::vector<std::string>& collected = Modules::listTextColect;
    // Only the next letter of the word counts.
    if (indexChallenge < 0 || static_cast<size_t>(indexChallenge) != collected.size())
        return;
    collected.push_back(valueChallenge);
    if (collected.size() == Modules::listTextRequire.size()) {
        Modules::newChallenge = false;
        Modules::dataChallengeOld = Modules::dataChallengeUse;
        Modules::SaveDataChallengeOld();
        Modules::dataChallengeUse.clear();
        Modules::SaveDataChallenge();
        Show(Modules::panelChallenge, false);
        Modules::BonusMissionsChallenge(Modules::indexBonusChallenge, "",
                                        Modules::totalBonusChallenge, {0, 0, 0});
    } else if (!Modules::dataChallengeUse.empty()) {
        Modules::UpdateValueChallenge();
        Show(Modules::panelChallenge, true);
        invoke("AudoHideChallenge", kHideChallengeAfter);
    }
}

void HeroController::AudoHideChallenge() {
    Show(Modules::panelChallenge, false);
}
