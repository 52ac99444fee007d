/*
 * Moves an animated object through the states of its controller. Each advance spends the frame's
 * time in a loop: it takes a pending triggered transition, plays the current state's clip up to
 * its exit point if it has one, writes the pose, and carries the unused time into the next state.
 * Every state change goes through enterState, which resets the clock, playhead and pose binding
 * together and raises entries_. Events fired in the middle of a step may call back into these
 * methods, and entries_ is how advance notices.
 */
#include "platform/animation/state_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_fields.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"

namespace tl {
namespace {

// Bounds the states one update may pass through (empty states chained in a cycle).
constexpr int kMaxStatesPerUpdate = 16;

}  // namespace

void StateAnimator::describe(TypeBuilder<StateAnimator>& type) {
    type.field("controller", &StateAnimator::controller)
        .field("realTime", &StateAnimator::realTime)
        .operation("SetTrigger", &StateAnimator::SetTrigger)
        .operation("ResetTrigger", &StateAnimator::ResetTrigger)
        .operation("PlayState", &StateAnimator::PlayState)
        .operation("HideObject", &StateAnimator::HideObject);
}

// The state index and the pose belong to the old controller and its clips, so both are dropped
// before the new one is entered. On an inactive animator state_ stays -1, which makes advance do
// nothing until onEnable enters the entry state.
void StateAnimator::setController(std::shared_ptr<const AnimatorController> replacement) {
    controller = std::move(replacement);
    state_ = -1;
    pose_ = PoseBinding();
    if (controller && isActiveAndEnabled())
        enterState(controller->entryState(), 0);
}

// ---- triggers ------------------------------------------------------------------------------

void StateAnimator::setTrigger(std::string_view trigger) {
    // Without a controller there is nothing to check the name against, so the trigger is kept.
    if (controller && !controller->usesTrigger(trigger)) {
        Log::warning(gameObject().path() + ": no transition of " + controller->file() +
                     " takes the trigger \"" + std::string(trigger) + "\"");
        return;
    }
    // A trigger set twice is stored once, so a single transition uses it up.
    if (!isTriggerSet(trigger))
        triggers_.emplace_back(trigger);
}

void StateAnimator::resetTrigger(std::string_view trigger) {
    std::erase(triggers_, trigger);
}

bool StateAnimator::isTriggerSet(std::string_view trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

// ---- states --------------------------------------------------------------------------------

bool StateAnimator::play(std::string_view name, float normalizedTime) {
    const int index = controller ? controller->findState(name) : -1;
    if (index < 0) {
        Log::warning(gameObject().path() + ": no animator state named \"" + std::string(name) +
                     "\"");
        return false;
    }
    enterState(index, std::max(normalizedTime, 0.0f));
    return true;
}

bool StateAnimator::hasState(std::string_view name) const {
    return controller && controller->findState(name) >= 0;
}

// The view points into the controller's own state, so it must not outlive that controller.
std::string_view StateAnimator::currentStateName() const {
    return controller && state_ >= 0 ? std::string_view(state().name) : std::string_view{};
}

// elapsed_ is not wrapped: 5 seconds into a looping 2-second clip gives 2.5.
float StateAnimator::normalizedTime() const {
    if (!controller || state_ < 0)
        return 0;
    const float length = state().length();
    return length > 0 ? elapsed_ / length : 1;
}

void StateAnimator::HideObject() {
    gameObject().setActive(false);
}

void StateAnimator::enterState(int index, float normalizedTime) {
    state_ = index;
    const AnimatorState& entered = state();
    const float length = entered.length();
    elapsed_ = normalizedTime * length;
    // With a 2-second clip and a normalized time of 1.25, elapsed_ is 2.5: a looping state starts
    // at 0.5, any other at its end, 2. The length test comes first because fmod by zero gives NaN.
    const float time = length <= 0    ? 0
                       : entered.loop ? std::fmod(elapsed_, length)
                                      : std::min(elapsed_, length);
    playhead_.reset(time);
    pose_ = entered.clip ? PoseBinding(gameObject(), *entered.clip) : PoseBinding();
    ++entries_;
}

// Needs a controller and a valid state_, which advance has checked. Only the trigger that is taken
// gets cleared; others stay set for later passes or updates.
bool StateAnimator::takeTriggeredTransition() {
    if (triggers_.empty())
        return false;
    for (const int from : {state_, AnimatorTransition::kAnyState}) {
        for (const AnimatorTransition& t : controller->transitions()) {
            if (t.from != from || t.trigger.empty() || !isTriggerSet(t.trigger))
                continue;
            resetTrigger(t.trigger);
            enterState(t.to, 0);
            return true;
        }
    }
    return false;
}

// The first transition out of this state without a trigger wins; later ones in the list have no
// effect.
const AnimatorTransition* StateAnimator::exitTransition() const {
    for (const AnimatorTransition& t : controller->transitions()) {
        if (t.from == state_ && t.trigger.empty())
            return &t;
    }
    return nullptr;
}

// ---- lifecycle -----------------------------------------------------------------------------

void StateAnimator::onEnable() {
    AnimatedComponent::onEnable();
    if (controller)
        enterState(controller->entryState(), 0);
}

void StateAnimator::onDisable() {
    triggers_.clear();
    AnimatedComponent::onDisable();
}

void StateAnimator::advance(float seconds) {
    if (!controller || state_ < 0)
        return;
    float remaining = std::max(seconds, 0.0f);
    for (int passed = 0; passed < kMaxStatesPerUpdate; ++passed) {
        takeTriggeredTransition();
        // Read after the triggered transition, which may just have changed the state.
        const AnimatorState& current = state();
        float step = remaining * current.speed;
        const AnimatorTransition* exit = exitTransition();
        bool leaving = false;
        if (exit) {
            // Both sides are clip seconds. With a 2-second clip at speed 2, exitTime 0.75,
            // elapsed_ 1 and 0.5 s remaining, step is 1 and toExit 0.5, so the state is left after
            // 0.5. Since elapsed_ is not wrapped, an exitTime above 1 counts further loops.
            const float toExit = std::max(exit->exitTime * current.length() - elapsed_, 0.0f);
            if (step >= toExit) {
                leaving = true;
                step = toExit;
            }
        }
        // Compares entries rather than state_, because an event may enter the same state again.
        const std::uint64_t entered = entries_;
        const auto result = playhead_.advance(
            step, current.length(), current.loop, current.events, [&](const AnimationEvent& event) {
                fireEvent(event, "state", current.name);
                // Stop here when the event changed the state, or hid or destroyed us.
                return entries_ == entered && isActiveAndEnabled();
            });
        // elapsed_ may already belong to a newly entered state, so this step must not be added to
        // it.
        if (result == Playhead::Result::interrupted)
            return;
        elapsed_ += step;
        // Applied before leaving too, so targets the next clip does not drive are left at the exit
        // pose.
        pose_.apply(playhead_.time());
        if (!leaving)
            return;
        // Turns clip seconds back into frame time: 0.5 of the clip at speed 2 used 0.25 s. At
        // speed 0 no time was used, and dividing would fail.
        remaining =
            current.speed > 0 ? std::max(remaining - step / current.speed, 0.0f) : remaining;
        enterState(exit->to, 0);
    }
}

}  // namespace tl
