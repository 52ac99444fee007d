#pragma once
// A state-machine animator (pages, dialogs, panels, the camera): it is always in one state of
// its controller (see animator_controller.h), plays that state's clip, and moves between states
// on triggers by name and at exit times.
//
// - Triggers: setTrigger keeps the trigger until a transition consumes it or resetTrigger drops
//   it, so a "TriClose" fired while the open animation still plays closes the dialog once it is
//   open. Each update takes at most one triggered transition per state it passes through, from
//   the current state's own transitions first, then the any-state ones, in file order. A trigger
//   that no transition of the controller uses is logged and dropped.
// - Enabling (the object becoming active, or the component enabled) starts from the entry state;
//   disabling stops updates and drops pending triggers. A trigger set while disabled waits for
//   the next enable.
// - Exit-time transitions carry the rest of the frame into the next state, so chained states
//   keep their authored timing. Events fire on this object once per pass.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animated_component.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/playhead.h"
#include "platform/animation/pose_binding.h"
#include "platform/scene/type_registry.h"

namespace tl {

class StateAnimator : public AnimatedComponent {
  public:
    static constexpr std::string_view kTypeName = "StateAnimator";
    static void describe(TypeBuilder<StateAnimator>& type);

    // ---- content --------------------------------------------------------------------------
    std::shared_ptr<const AnimatorController> controller;

    // Replaces the controller; an active animator starts again from the new entry state.
    void setController(std::shared_ptr<const AnimatorController> replacement);

    // ---- triggers -------------------------------------------------------------------------
    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger);
    bool isTriggerSet(std::string_view trigger) const;

    // ---- states ---------------------------------------------------------------------------
    // Enters a state at once, at a normalized time; false (and logged) when there is none.
    bool play(std::string_view state, float normalizedTime = 0);
    bool hasState(std::string_view state) const;
    // "" when there is no controller.
    std::string_view currentStateName() const;
    bool isInState(std::string_view state) const { return currentStateName() == state; }
    // Time in the state over its length; loops count on past 1; 1 for an empty state.
    float normalizedTime() const;

    // ---- operations by name ---------------------------------------------------------------
    void SetTrigger(std::string_view trigger) { setTrigger(trigger); }
    void ResetTrigger(std::string_view trigger) { resetTrigger(trigger); }
    void PlayState(std::string_view state) { play(state); }
    // Hides the animator's object: the generic end event of closing animations.
    void HideObject();

  protected:
    void onEnable() override;
    void onDisable() override;
    void advance(float seconds) override;

  private:
    const AnimatorState& state() const { return controller->states()[state_]; }
    void enterState(int index, float normalizedTime);
    // Takes the first triggered transition whose trigger is set; false when none.
    bool takeTriggeredTransition();
    const AnimatorTransition* exitTransition() const;

    int state_ = -1;
    float elapsed_ = 0;  // clip seconds in the state, not wrapped
    Playhead playhead_;
    PoseBinding pose_;
    std::vector<std::string> triggers_;
    std::uint64_t entries_ = 0;  // changes with every state entered, so events can tell
};

}  // namespace tl
