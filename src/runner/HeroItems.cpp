// What the runner does with the hoverboard and at the end of a flight: mounting the board on a
// double tap, the lane a flight starts in, the end of the trampoline, jetpack and hoverbike,
// the chaser's recovery step and the ceiling check that locks the head start.

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/base/rounding.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "runner/HeroController.h"

namespace {

// Seconds the guide's closing text stays up before RemoveGuide hides the panel.
constexpr float kRemoveGuideAfter = 1.0f;
// The farthest the chaser falls back.
constexpr int kChaserFar = 2;

// Does nothing when the guide panel or its label is absent, so callers need not check first.
void SetGuideText(const AllLanguages::Texts& text) {
    const tl::GameObject* panel = Modules::panelGameGuide.get();
    const tl::GameObject* label = panel ? panel->findChild("TextGuide") : nullptr;
    if (auto* shown = label ? label->getComponent<tl::Text>() : nullptr)
        shown->setText(AllLanguages::Text(text));
}

}  // namespace

// ---- the hoverboard ---------------------------------------------------------------------------

void HeroController::UseSkis() {
    if (Modules::statusGame != StatusGame::play || Modules::useBonus || !CheckAniAllowSkis() ||
        Modules::totalSkis < 1) {
        return;
    }
    // Mounting the board is itself a guided move. AdvanceGuide isn't used here because what
    // follows depends on whether the player owns a head start.
    if (GuideRuns() && Modules::stepGuide == kGuideHoverboard) {
        Modules::stepGuide = kGuideDone;
        const AllLanguages& texts = AllLanguages::get();
        // Without a head start nothing is left to teach. Setting gameGuide to "NO" makes
        // GuideRuns() false at once, so the check below lets this same tap mount the board, while
        // the panel goes a little later.
        if (Modules::totalHeadStart < 1) {
            SetGuideText(texts.playBeginMove);
            Modules::gameGuide = "NO";
            Modules::SaveGameGuide();
            invoke("RemoveGuide", kRemoveGuideAfter);
        } else {
            // The head-start button ends the guide.
            Modules::SetAllowHoverbike(true);
            SetGuideText(texts.playUseHoverbike);
            tl::GameObject* panel = Modules::panelGameGuide.get();
            if (tl::GameObject* icon = panel ? panel->findChild("IconItemBuy") : nullptr)
                icon->setActive(true);
        }
    }
    // At an earlier guide step the tap is refused here, before a board is spent. In the head-start
    // case the guide still runs, but its step is already kGuideDone, so the mount goes on.
    if (GuideRuns() && Modules::stepGuide != kGuideDone)
        return;

    Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
    // The board's timer panel, with the first of the item icons.
    Modules::SetPanelShowItem(TypeItems::hoverboard, Modules::listIconItem.empty()
                                                         ? nullptr
                                                         : Modules::listIconItem.front());
    // From here on a stumble that would let the chaser catch the runner costs the board instead,
    // see ColliderObjectSlowSpeed.
    Modules::useSkis = true;
    Modules::totalSkis -= 1;
    Modules::SaveSkis();
    skisNow = Modules::SetModelUseItem(&gameObject(), codeBody, mySkis.get(), "Skis", true);

    // Swaps the run clip's kind for its board variant and keeps the magnet; RemoveSkisItem maps
    // the same two pairs back.
    if (typeAniRun == TypeAniRun::runNormal) {
        typeAniRun = TypeAniRun::runSkis;
    } else if (typeAniRun == TypeAniRun::runMagnet) {
        typeAniRun = TypeAniRun::runSkisMagnet;
    }
    if (!aniCallSkis.empty()) {
        CallAniNew(aniCallSkis, TypeAniRun::callSkis, false, 1.0f, 0, -1);
    } else {
        // With no mounting clip to play, the run resumes directly, so a stumble's speed factor
        // below 1 is put back to 1 here.
        RemoveSpeedSlow();
        PlayRunClip();
    }
    // Matters only during a roll: it restores the full collision height, without a downward push
    // or a fall check.
    ResetDown(false, false);
}

// ---- flights ----------------------------------------------------------------------------------

void HeroController::SetLaneFollowItem(float pointItems) {
    // Rounds to a lane and clamps to -1..1: 1.7 rounds to 2 and gives lane 1, -0.4 gives lane 0.
    // Old and new lane are set alike, so a lane change still under way heads for this lane too.
    const int n = tl::roundToInt(pointItems);
    const int lane = n < -1 ? -1 : n > 1 ? 1 : 0;
    numberLaneOld = lane;
    numberLaneNew = lane;
    transform().setPosition(LanePoint(lane));
    oldPointBefore = transform().position();
}

// Unlike the rocket and cable versions, there is no carried model to take off here.
void HeroController::RemoveJumperItem(bool setAni) {
    Modules::useJumper = false;
    EndFlightEffects(setAni);
}

void HeroController::RemoveRocketItem(bool setAni) {
    Modules::useRocket = false;
    Modules::RemoveModelUseItem(&gameObject(), "Rocket");
    EndFlightEffects(setAni);
}

void HeroController::RemoveCableItem(bool setAni) {
    Modules::useCable = false;
    Modules::RemoveModelUseItem(&gameObject(), "Cable");
    EndFlightEffects(setAni);
}

// Shared end of the three flights. Without setAni the clips are skipped, but the flight's effects
// are removed either way.
void HeroController::EndFlightEffects(bool setAni) {
    if (setAni) {
        PlayEndOfFlightClip();
        SetAniAfterFall();
    }
    RemoveEffectItemFly();
}

// ---- timed checks -----------------------------------------------------------------------------

void HeroController::UpdateFarEnemy() {
    // One recovery step after a stumble: 1 becomes 2, and 2 stays 2. A crash cancels a pending
    // step through cancelInvoke, so a caught runner's distance stays 0.
    Modules::distanceEnemy = std::min(Modules::distanceEnemy + 1, kChaserFar);
}

void HeroController::CheckCeintBlock() {
    // During the guide UseSkis decides when the head start unlocks, so this check keeps out of it.
    if (Modules::statusGame != StatusGame::play || GuideRuns() || Modules::useBonus)
        return;
    const tl::PhysicsWorld* physics = world().system<tl::PhysicsWorld>();
    if (!physics)
        return;
    const tl::Vec3 origin =
        pointCheckRay ? pointCheckRay->transform().position() : transform().position();
    const auto hit = physics->raycast(origin, {0, 1, 0});
    // Open sky unlocks the head start and a hit outside the "Default" layer locks it. A hit on
    // "Default" changes nothing, so the previous setting stands.
    if (!hit) {
        Modules::SetAllowHoverbike(true);
    } else if (hit->layerName != "Default") {
        Modules::SetAllowHoverbike(false);
    }
}
