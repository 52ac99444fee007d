#pragma once
// The plain values the front end feeds input with: keyboard keys and gamepad buttons by our own
// names (no window-library types), and the four swipe directions the game reacts to.

#include <array>
#include <string_view>

namespace tl {

// Keys the game or a text field reacts to; the front end drops every other key.
enum class Key {
    left,
    right,
    up,
    down,
    w,
    a,
    s,
    d,
    space,
    leftShift,
    tab,
    escape,
    enter,
    backspace
};

// Key names as an input script writes them ("key back").
inline constexpr std::array<std::string_view, 14> kKeyNames{
    "left", "right", "up",    "down", "w",    "a",     "s",
    "d",    "space", "shift", "tab",  "back", "enter", "backspace"};

enum class GamepadButton { dpadLeft, dpadRight, dpadUp, dpadDown, a, b };

enum class SwipeDirection { left, right, up, down };

inline constexpr std::array<std::string_view, 4> kSwipeNames{"left", "right", "up", "down"};

}  // namespace tl
