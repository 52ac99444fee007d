#pragma once
// A bot that plays the game the way a player does: at the end of every frame it looks at the
// screen and the track ahead and decides what to do, and everything it does is an input
// script line played on the next frame (a swipe, a double tap, a click on a button). So it
// reaches the runner only through the gesture operations, a recording of its run replays it
// exactly, and it decides from the game's state alone: no clock, no random source of its own.
//
// In a run it follows the first-run guide when that shows, then keeps to the lane whose next
// wall is furthest away, jumps low barriers and gaps, rolls under high bars, prefers the lane
// with more to collect when lanes are equally clear, and mounts a hoverboard once a run while
// it has one. Between runs it passes the dialogs and pages with their own buttons (a revival
// is taken with keys while the keys pay for it, at most kMostRevivals a run, and otherwise let
// run out) and taps to play again.

#include <cstdint>
#include <vector>

#include "autopilot/TrackAhead.h"
#include "platform/input/input_script.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"

class HeroController;
class TerrainController;

namespace tl {
class InputSystem;
}  // namespace tl

namespace autopilot {

class Autopilot : public tl::WorldSystem {
  public:
    static constexpr int kMostRevivals = 2;

    void endFrame(tl::World& world) override;

    // Game seconds played in each run it finished (from the run-in to the menu again), in
    // order.
    const std::vector<double>& runSeconds() const { return runSeconds_; }
    // Game seconds played so far in the run not yet finished (0 between runs).
    double runSecondsNow() const { return runSecondsNow_; }

  private:
    // ---- the run ----------------------------------------------------------------------------
    void PlayRun(tl::World& world, const HeroController& hero);
    void FollowGuide(tl::World& world, const HeroController& hero);
    // The lane to be in, from the lane the runner is in or moving to.
    int ChooseLane(const TrackAhead& ahead, int lane) const;
    void JumpOrRoll(const TrackAhead& ahead, const HeroController& hero);
    // Metres per second the track streams at.
    float TrackSpeed(const tl::World& world);

    // ---- between runs -----------------------------------------------------------------------
    // True when it pressed something.
    bool PassDialogs(tl::World& world);
    bool PassPages(tl::World& world);
    bool TakesRevival() const;

    // ---- output -----------------------------------------------------------------------------
    void Swipe(tl::SwipeDirection direction);
    void DoubleTap();
    // Clicks the button at `path` when it is shown; false when it is not.
    bool Click(tl::World& world, const char* path);
    void Send(tl::ScriptEvent event);

    tl::InputSystem* input_ = nullptr;
    tl::Handle<TerrainController> terrain_;
    TrackReader track_;
    // Frames to wait before the next gesture, and before the next press between runs (dialogs
    // and pages animate in).
    int gestureWait_ = 0;
    int pressWait_ = 0;
    // Frames spent in the current game state, to tell a stalled screen from a closing one.
    int stateFrames_ = 0;
    int lastState_ = -1;
    // The height the runner last ran at.
    float ground_ = 0;
    bool hoverboardThisRun_ = false;
    // The run was left through the pause dialog (its home button, not its resume).
    bool leaving_ = false;
    double runSecondsNow_ = 0;
    std::vector<double> runSeconds_;
};

}  // namespace autopilot
