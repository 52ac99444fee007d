/*
 * Takes a barrier through one pass of its block. CallStart decides whether it stands, hides or
 * gives way to a substitute; a standing one sets startNow, which lets the physics step move it,
 * hide it once passed and settle the horn. Distances are measured along z, which falls as the
 * barrier comes up to the runner and passes.
 */
#include "track/BarrierController.h"

#include <cmath>

#include "core/Modules.h"
#include "platform/audio/clip_field.h"
#include "platform/base/random.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "track/BlockDisplays.h"

namespace {

// Barriers this short are flown over by the jetpack and the hoverbike.
constexpr float kShortestUnderFlight = 3.0f;
// The horn sounds only for a runner this close to the barrier's path.
constexpr float kHornHeightRange = 7.0f;
constexpr float kHornSideRange = 5.0f;

}  // namespace

void BarrierController::describe(tl::TypeBuilder<BarrierController>& type) {
    type.field("lengthBarrier", &BarrierController::lengthBarrier)
        .field("percentShow", &BarrierController::percentShow)
        .field("speedMove", &BarrierController::speedMove)
        .field("objectOther", &BarrierController::objectOther)
        .field("farMoreHide", &BarrierController::farMoreHide)
        .field("listLights", &BarrierController::listLights)
        .field("audioHorn", &BarrierController::audioHorn)
        .field("percentPlay", &BarrierController::percentPlay)
        .field("distancePlay", &BarrierController::distancePlay);
    type.operation("CallStart", &BarrierController::CallStart)
        .operation("ResetBarrier", &BarrierController::ResetBarrier);
}

// ---- deciding -----------------------------------------------------------------------------------

void BarrierController::CallStart() {
    // Where nothing may stand, no substitute is shown either; only a lost draw leads to GiveWay.
    if (!MayStand()) {
        Hide();
        return;
    }
    if (tl::Random::range(0, 100) < percentShow) {
        // The block is reused, so the lights and horn decision of the last pass are cleared before
        // this one starts.
        SetLights(false);
        statusPlay = false;
        startNow = true;
        return;
    }
    GiveWay();
}

bool BarrierController::MayStand() const {
    // The position is the barrier's centre: at z 50 with length 20, the front is at 40.
    if (!BlockDisplays::MayStandAt(transform().position().z - 0.5f * lengthBarrier))
        return false;
    const bool flying = Modules::useRocket || Modules::useCable;
    return !(flying && lengthBarrier <= kShortestUnderFlight);
}

void BarrierController::GiveWay() {
    if (objectOther)
        BlockDisplays::ShowSubstitute(*objectOther);
    Hide();
}

void BarrierController::Hide() {
    gameObject().setActive(false);
}

void BarrierController::SetLights(bool on) const {
    if (listLights)
        listLights->setActive(on);
}

// ---- driving and the horn -----------------------------------------------------------------------

void BarrierController::onPhysicsStep() {
    if (!startNow || Modules::statusGame != StatusGame::play)
        return;
    const float z = transform().position().z;
    const float front = z - 0.5f * lengthBarrier;
    // The front was measured before this move, so the hide test below uses the position at the
    // start of the step.
    if (front <= Modules::rangeRunObj)
        transform().translate({0, 0, speedMove * Modules::speedGame});
    // With length 20, rangeHireBack 10 and farMoreHide 5, the barrier hides once its front reaches
    // -35, when its far end is at -15.
    if (front <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
        Hide();
        return;
    }
    if (!statusPlay && z <= distancePlay)
        DecideHorn();
}

void BarrierController::DecideHorn() {
    // Set before the checks, so a runner out of range or a lost draw also uses up this pass's
    // decision.
    statusPlay = true;
    if (!Modules::mainCharacter)
        return;
    const tl::Vec3 runner = Modules::mainCharacter->transform().position();
    const tl::Vec3 self = transform().position();
    // A gap of exactly 7 in height or 5 sideways already counts as out of the path.
    if (std::fabs(runner.y - self.y) >= kHornHeightRange ||
        std::fabs(runner.x - self.x) >= kHornSideRange)
        return;
    if (tl::Random::range(0, 100) >= percentPlay)
        return;
    Modules::PlayAudioClipFree(audioHorn, false);
    SetLights(true);
}
