// Touch gestures on the page's full-screen surface (the touches no interface element takes):
// a swipe left or right changes lane, up jumps, down rolls, and a second tap close to the first
// within a quarter second mounts the hoverboard. Each touch swipes at most once. Distances are
// reference-screen pixels scaled to the real screen. Keys and the game pad reach the same
// runner operations.

#include <cmath>
#include <optional>
#include <string>

#include "core/Modules.h"
#include "platform/base/rounding.h"
#include "platform/input/input_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/PageMainGame.h"
#include "runner/HeroController.h"

namespace {

// A second tap must come this soon, and this close in reference pixels.
constexpr float kDoubleTapTime = 0.25f;
constexpr float kDoubleTapRadius = 10;
const tl::Vec2 kNoTap{-1000, -1000};

void Swipe(tl::SwipeDirection direction, bool checkMoreMove) {
    HeroController* runner = HeroController::Active();
    if (!runner)
        return;
    switch (direction) {
        case tl::SwipeDirection::left:
            runner->MoveLeft(checkMoreMove);
            return;
        case tl::SwipeDirection::right:
            runner->MoveRight(checkMoreMove);
            return;
        case tl::SwipeDirection::up:
            runner->MoveUp(checkMoreMove);
            return;
        case tl::SwipeDirection::down:
            runner->MoveDown(checkMoreMove);
            return;
    }
}

void DoubleTap() {
    if (HeroController* runner = HeroController::Active())
        runner->UseSkis();
}

}  // namespace

void PageMainGame::ApplySensitivity(int sensitivity) {
    const int offset = tl::roundToInt((50.0 - sensitivity) / 10.0 * 2.0);
    minSwipeDistX = originSwipeDistX + static_cast<float>(offset);
    minSwipeDistY = originSwipeDistY + static_cast<float>(offset);
}

// ---- the frame's input ------------------------------------------------------------------------

void PageMainGame::ReadGestures() {
    const tl::InputSystem* input = world().system<tl::InputSystem>();
    if (!input)
        return;
    for (const tl::PointerEvent& event : input->pointerEvents()) {
        switch (event.phase) {
            case tl::PointerPhase::press:
                InputButtonDown(event.position);
                break;
            case tl::PointerPhase::hold:
                InputButtonStay(event.position);
                break;
            case tl::PointerPhase::release:
                InputButtonUp();
                break;
        }
    }
    for (const tl::SwipeDirection direction : input->swipes())
        Swipe(direction, true);
    if (input->doubleTapped())
        DoubleTap();
}

// ---- press, hold, release ---------------------------------------------------------------------

void PageMainGame::InputButtonDown(tl::Vec2 position) {
    const tl::InputSystem* input = world().system<tl::InputSystem>();
    const float screenWidth =
        input ? static_cast<float>(input->screenWidth()) : Modules::KTCScenes.x;
    const float limit = screenWidth / Modules::KTCScenes.x * kDoubleTapRadius;
    if ((oldTap - position).length() > limit) {
        oldTap = position;
        // An older reset must not cut this tap's window short.
        cancelInvoke("ResetDoubleTap");
        invoke("ResetDoubleTap", kDoubleTapTime);
    } else {
        DoubleTap();
        oldTap = kNoTap;
    }
    startPos = position;
    firstSwipe = true;
}

void PageMainGame::InputButtonStay(tl::Vec2 position) {
    if (!firstSwipe)
        return;
    const tl::InputSystem* input = world().system<tl::InputSystem>();
    const float width = input ? static_cast<float>(input->screenWidth()) : Modules::KTCScenes.x;
    const float height = input ? static_cast<float>(input->screenHeight()) : Modules::KTCScenes.y;
    const float dx = position.x - startPos.x;
    const float dy = position.y - startPos.y;
    std::optional<tl::SwipeDirection> direction;
    if (std::fabs(dx) > std::fabs(dy)) {
        if (std::fabs(dx) > minSwipeDistX * width / Modules::KTCScenes.x)
            direction = dx > 0 ? tl::SwipeDirection::right : tl::SwipeDirection::left;
    } else if (std::fabs(dy) > minSwipeDistY * height / Modules::KTCScenes.y) {
        direction = dy > 0 ? tl::SwipeDirection::up : tl::SwipeDirection::down;
    }
    if (!direction)
        return;
    const bool checkMoreMove = oldSwipe.empty();
    oldSwipe = std::string(tl::kSwipeNames[static_cast<size_t>(*direction)]);
    Swipe(*direction, checkMoreMove);
    firstSwipe = false;
}

void PageMainGame::InputButtonUp() {
    oldSwipe.clear();
    firstSwipe = false;
}

void PageMainGame::ResetDoubleTap() {
    oldTap = kNoTap;
}
