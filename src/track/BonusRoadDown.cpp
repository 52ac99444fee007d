/*
 * Plays a triggered floor through dip, recovery, pause and collapse. A contact sets statusRun and
 * the first phase flag; onFrame runs the flagged phase and raises the next flag when it ends, with
 * a delayed StartTrap between recovery and collapse. statusRun stays set, so later touches are
 * ignored until onEnable resets everything.
 */
#include "track/BonusRoadDown.h"

#include <algorithm>

#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

constexpr std::string_view kRunnerLayer = "MCG-Hero";

}  // namespace

void BonusRoadDown::describe(tl::TypeBuilder<BonusRoadDown>& type) {
    type.field("parentTran", &BonusRoadDown::parentTran)
        .field("timeFall", &BonusRoadDown::timeFall)
        .field("timeDownStart", &BonusRoadDown::timeDownStart)
        .field("timeDownEnd", &BonusRoadDown::timeDownEnd)
        .field("timeDownTrap", &BonusRoadDown::timeDownTrap)
        .field("speedDownStart", &BonusRoadDown::speedDownStart)
        .field("speedDownEnd", &BonusRoadDown::speedDownEnd)
        .field("speedDownTrap", &BonusRoadDown::speedDownTrap)
        .field("percentPlay", &BonusRoadDown::percentPlay);
    type.operation("StartTrap", &BonusRoadDown::StartTrap);
}

tl::Transform* BonusRoadDown::Floor() const {
    return parentTran ? &parentTran->transform() : nullptr;
}

void BonusRoadDown::onCreate() {
    // Must happen before the first onEnable, which would otherwise move the floor to a zero
    // position.
    if (const tl::Transform* floor = Floor())
        originLocal_ = floor->localPosition();
}

void BonusRoadDown::onEnable() {
    statusRun = false;
    runStart = runEnd = runTrap = 0;
    startRunStart = startRunEnd = startRunTrap = false;
    // A pause still pending from the last activation would otherwise collapse the freshly reset
    // floor.
    cancelInvoke("StartTrap");
    if (tl::Transform* floor = Floor())
        floor->setLocalPosition(originLocal_);
}

void BonusRoadDown::onContactStart(const tl::Contact& contact) {
    if (statusRun)
        return;
    // A failed draw leaves statusRun clear, so the next contact draws again.
    if (tl::Random::range(0, 100) >= percentPlay)
        return;
    const tl::GameObject& other = contact.otherObject();
    if (world().layers().name(tl::Collider::layerOf(other)) != kRunnerLayer)
        return;
    statusRun = true;
    runStart = 0;
    startRunStart = true;
}

void BonusRoadDown::StartTrap() {
    runTrap = 0;
    startRunTrap = true;
}

bool BonusRoadDown::RunPhase(float& spent, float duration, float velocity) {
    // With 0.15 of 0.2 seconds spent, a 0.1 second frame counts only 0.05. At 16 units per second
    // the dip totals 3.2, which the recovery, 8 for 0.4 seconds, exactly undoes.
    const float dt = std::min(world().time().deltaTime, std::max(duration - spent, 0.0f));
    if (tl::Transform* floor = Floor())
        floor->translate({0, velocity * dt, 0});
    spent += dt;
    return spent >= duration;
}

void BonusRoadDown::onFrame() {
    if (startRunStart) {
        if (RunPhase(runStart, timeDownStart, -speedDownStart)) {
            startRunStart = false;
            runEnd = 0;
            startRunEnd = true;
        }
    } else if (startRunEnd) {
        if (RunPhase(runEnd, timeDownEnd, speedDownEnd)) {
            startRunEnd = false;
            // No phase flag is set during the pause, so the floor rests until the call arrives.
            invoke("StartTrap", tl::Random::range(timeFall.x, timeFall.y));
        }
    } else if (startRunTrap) {
        if (RunPhase(runTrap, timeDownTrap, -speedDownTrap))
            startRunTrap = false;
    }
}
