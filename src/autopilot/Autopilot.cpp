#include "autopilot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/Modules.h"
#include "platform/input/input_system.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_system.h"
#include "run/ButtonItemBuy.h"
#include "run/DialogOpening.h"
#include "runner/HeroController.h"
#include "track/TerrainController.h"

namespace autopilot {
namespace {

// ---- timing, in seconds before the runner meets an obstacle, and in frames -----------------

// A jump is in the air over a low barrier this soon after the swipe, a roll under a bar.
constexpr float kJumpLead = 0.32f;
constexpr float kRollLead = 0.30f;
// Walls further away than this do not matter yet; a lane is left when its wall is this near
// and another lane is clearer by the margin.
constexpr float kHorizon = 4.0f;
constexpr float kDodgeWithin = 2.2f;
constexpr float kClearerBy = 0.25f;
// A lane change takes about this long; entering a lane just before a barrier leaves no time
// to jump or roll it.
constexpr float kLaneChange = 0.3f;
// Gestures come at most this often, presses between runs at most this often.
constexpr int kGestureGap = 3;
constexpr int kPressGap = 20;
constexpr int kGuideGap = 45;
// A crash that brought no offer, dialog or page by now is left through the pause dialog.
constexpr int kOverStall = 240;
// The hoverboard goes on this long into a run.
constexpr int kHoverboardAfter = 90;

// ---- the screens' buttons ------------------------------------------------------------------

constexpr const char* kDialogs = "MainGame/CanvasDialogs";
constexpr const char* kTapToPlay =
    "MainGame/containMainGame/CanvasMain/containUIMenu/buttonTapToPlay";
constexpr const char* kPause = "MainGame/containMainGame/CanvasMain/containUIPlay/buttonPause";
constexpr const char* kSaveMe = "mesSaveMeBox";
constexpr const char* kSaveMeRevive = "MainGame/CanvasDialogs/mesSaveMeBox/buttonSaveMe";
constexpr const char* kPauseDialog = "mesPauseGame";
constexpr const char* kPauseHome = "MainGame/CanvasDialogs/mesPauseGame/buttonHome";
constexpr const char* kPauseResume = "MainGame/CanvasDialogs/mesPauseGame/buttonClose";
constexpr const char* kCountdown = "mesCountTime";

// Every other dialog is closed by the first of these buttons it shows: the way on, never a
// purchase or a video.
constexpr std::array<const char*, 4> kCloseButtons{"buttonBonusFirst", "buttonCancel",
                                                   "buttonClose", "buttonHome"};

// The result pages and how each is passed.
constexpr std::array<const char*, 3> kPageButtons{"MainGame/containHighScore/Canvas/buttonHome",
                                                  "MainGame/containAchievement/Canvas/buttonHome",
                                                  "MainGame/containOpenBox/Canvas/TapArea"};

bool Grounded(const HeroController& hero) {
    return hero.doneJumpHero && !hero.checkFalling && !hero.mesStartJump;
}

}  // namespace

// ---- the frame ---------------------------------------------------------------------------------

void Autopilot::endFrame(tl::World& world) {
    input_ = world.system<tl::InputSystem>();
    gestureWait_ = std::max(0, gestureWait_ - 1);
    pressWait_ = std::max(0, pressWait_ - 1);
    const int state = static_cast<int>(Modules::statusGame);
    stateFrames_ = state == lastState_ ? stateFrames_ + 1 : 0;
    lastState_ = state;
    if (Modules::statusGame == StatusGame::play)
        runSecondsNow_ += world.time().deltaTime;
    if (Modules::statusGame == StatusGame::menu) {
        if (runSecondsNow_ > 0)
            runSeconds_.push_back(runSecondsNow_);
        runSecondsNow_ = 0;
        hoverboardThisRun_ = false;
        leaving_ = false;
    }
    if (PassDialogs(world) || PassPages(world))
        return;
    const HeroController* hero = HeroController::Active();
    if (hero && Modules::statusGame == StatusGame::play && world.time().timeScale > 0)
        PlayRun(world, *hero);
}

// ---- the run -----------------------------------------------------------------------------------

void Autopilot::PlayRun(tl::World& world, const HeroController& hero) {
    if (Grounded(hero))
        ground_ = hero.transform().position().y;
    if (HeroController::GuideRuns()) {
        FollowGuide(world, hero);
        return;
    }
    if (gestureWait_ > 0 || !hero.doneBackHero)
        return;
    if (!hoverboardThisRun_ && stateFrames_ >= kHoverboardAfter && Modules::totalSkis > 0 &&
        !Modules::useSkis && Grounded(hero)) {
        hoverboardThisRun_ = true;
        DoubleTap();
        return;
    }
    const TrackAhead& ahead = track_.read(world, ground_, hero.moveLeftRight, TrackSpeed(world));
    if (hero.doneMoveLeftRight) {
        const int lane = hero.numberLaneNew;
        const int target = ChooseLane(ahead, lane);
        if (target != lane) {
            Swipe(target < lane ? tl::SwipeDirection::left : tl::SwipeDirection::right);
            return;
        }
    }
    JumpOrRoll(ahead, hero);
}

void Autopilot::FollowGuide(tl::World& world, const HeroController& hero) {
    if (gestureWait_ > 0 || !hero.doneMoveLeftRight || !Grounded(hero) || hero.isDown)
        return;
    gestureWait_ = kGuideGap;
    if (Modules::stepGuide == HeroController::kGuideDone) {
        // The last step asks for the head-start button.
        if (const tl::GameObject* buttons = Modules::containButtonBuy.get()) {
            for (int i = 0; i < buttons->childCount(); ++i) {
                const tl::GameObject& button = buttons->child(i);
                const auto* item = button.getComponent<ButtonItemBuy>();
                if (item && item->codeItem == ButtonItemBuy::kHeadStart &&
                    Click(world, button.path().c_str()))
                    return;
            }
        }
        return;
    }
    switch (Modules::stepGuide) {
        case HeroController::kGuideLeft:
            Swipe(tl::SwipeDirection::left);
            return;
        case HeroController::kGuideRight:
            Swipe(tl::SwipeDirection::right);
            return;
        case HeroController::kGuideJump:
            Swipe(tl::SwipeDirection::up);
            return;
        case HeroController::kGuideRoll:
            Swipe(tl::SwipeDirection::down);
            return;
        default:
            DoubleTap();
            return;
    }
}

int Autopilot::ChooseLane(const TrackAhead& ahead, int lane) const {
    // How long a lane stays clear, counting a barrier met too soon after entering it as a
    // wall; the lane the runner is in needs no entering.
    auto clear = [&](int l) {
        const LaneAhead& view = ahead.lane(l);
        float seconds = std::min(view.secondsToWall(), kHorizon);
        if (l != lane) {
            for (const Obstacle& o : view.obstacles) {
                if (o.pass != Pass::lane && o.seconds < kLaneChange && o.farZ > 0)
                    seconds = std::min(seconds, o.seconds);
            }
        }
        return seconds;
    };
    const float here = clear(lane);
    if (here >= kDodgeWithin) {
        // Clear for now: drift one lane towards more to collect when that lane is as clear.
        int best = lane;
        for (const int l : {lane - 1, lane + 1}) {
            if (l < -1 || l > 1 || clear(l) < kHorizon)
                continue;
            if (ahead.lane(l).collectibles > ahead.lane(best).collectibles + 2)
                best = l;
        }
        return best;
    }
    int best = lane;
    float bestClear = here;
    for (const int l : {lane - 1, lane + 1, lane - 2, lane + 2}) {
        if (l < -1 || l > 1)
            continue;
        // Two lanes over passes through the middle one: it must stay clear that long.
        if ((l == lane - 2 || l == lane + 2) && clear((l + lane) / 2) < 2 * kLaneChange)
            continue;
        const float c = clear(l);
        if (c > bestClear + kClearerBy) {
            best = l;
            bestClear = c;
        }
    }
    if (best == lane)
        return lane;
    return best < lane ? lane - 1 : lane + 1;
}

void Autopilot::JumpOrRoll(const TrackAhead& ahead, const HeroController& hero) {
    const LaneAhead& view = ahead.lane(hero.numberLaneNew);
    const Obstacle* next = nullptr;
    for (const Obstacle& o : view.obstacles) {
        if (o.farZ > 0) {
            next = &o;
            break;
        }
    }
    if (!next)
        return;
    if (next->pass == Pass::jump && next->seconds <= kJumpLead && Grounded(hero)) {
        Swipe(tl::SwipeDirection::up);
    } else if (next->pass == Pass::roll && next->seconds <= kRollLead && !hero.isDown) {
        Swipe(tl::SwipeDirection::down);
    }
}

float Autopilot::TrackSpeed(const tl::World& world) {
    if (!terrain_)
        terrain_ = DialogOpening::FindComponent<TerrainController>(world);
    const float perUnit = terrain_ ? terrain_->numEditSpeed : 0;
    return perUnit * Modules::speedGame * Modules::speedAddMoreUse;
}

// ---- between runs ------------------------------------------------------------------------------

bool Autopilot::TakesRevival() const {
    if (Modules::timeSaveMe >= kMostRevivals)
        return false;
    const std::int64_t price = std::int64_t{1} << std::clamp(Modules::timeSaveMe, 0, 62);
    return Modules::totalKey >= price;
}

bool Autopilot::PassDialogs(tl::World& world) {
    const tl::GameObject* dialogs = world.find(kDialogs);
    if (!dialogs)
        return false;
    for (int i = 0; i < dialogs->childCount(); ++i) {
        const tl::GameObject& dialog = dialogs->child(i);
        if (!dialog.activeInHierarchy())
            continue;
        // Whatever is open waits for its answer: the run's gestures stop meanwhile.
        if (pressWait_ > 0)
            return true;
        const std::string& name = dialog.name();
        if (name == kCountdown)
            return true;
        if (name == kSaveMe) {
            // Declining is letting the offer run out.
            if (TakesRevival())
                Click(world, kSaveMeRevive);
            return true;
        }
        if (name == kPauseDialog) {
            Click(world, leaving_ ? kPauseHome : kPauseResume);
            return true;
        }
        const std::string base = std::string(kDialogs) + "/" + name + "/";
        for (const char* button : kCloseButtons) {
            if (Click(world, (base + button).c_str()))
                return true;
        }
        return true;
    }
    return false;
}

bool Autopilot::PassPages(tl::World& world) {
    // The pages open between runs; looking for their buttons in a run costs a path search each.
    if (pressWait_ > 0 || Modules::statusGame == StatusGame::play)
        return false;
    for (const char* page : kPageButtons) {
        if (Click(world, page))
            return true;
    }
    if (Modules::statusGame == StatusGame::menu)
        return Click(world, kTapToPlay);
    // A crash that nothing follows up: the run is left from the pause dialog.
    if (Modules::statusGame == StatusGame::over && stateFrames_ >= kOverStall &&
        Click(world, kPause)) {
        leaving_ = true;
        return true;
    }
    return false;
}

// ---- output ------------------------------------------------------------------------------------

void Autopilot::Swipe(tl::SwipeDirection direction) {
    tl::ScriptEvent event;
    event.action = tl::ScriptAction::swipe;
    event.swipe = direction;
    Send(std::move(event));
    gestureWait_ = std::max(gestureWait_, kGestureGap);
}

void Autopilot::DoubleTap() {
    tl::ScriptEvent event;
    event.action = tl::ScriptAction::doubleTap;
    Send(std::move(event));
    gestureWait_ = std::max(gestureWait_, kGestureGap);
}

bool Autopilot::Click(tl::World& world, const char* path) {
    tl::UiSystem* ui = world.system<tl::UiSystem>();
    if (!ui || !ui->locate(path))
        return false;
    tl::ScriptEvent event;
    event.action = tl::ScriptAction::click;
    event.path = path;
    Send(std::move(event));
    pressWait_ = kPressGap;
    return true;
}

void Autopilot::Send(tl::ScriptEvent event) {
    if (input_)
        input_->play(std::move(event));
}

}  // namespace autopilot
