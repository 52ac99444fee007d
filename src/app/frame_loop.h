#pragma once
// The frame loop. Headless: `--frames` frames of a fixed 1/fps (60 by default), drawn through the
// offscreen context. Windowed: frames of a fixed 1/60 s paced to 60 a second, the window's
// mouse, touch, keyboard and gamepad events fed to the world's input, until the window closes
// (or `--frames` are done); the game going to the background pauses the app and folds the
// store's log. `--screenshot` saves the last frame as a PNG either way. An input script line
// that cannot be played (a click on a path not shown) ends the run at once.

#include "app/command_line.h"

namespace tl {

class World;

enum class FrameLoopEnd { done, noWindow, scriptFault };

FrameLoopEnd runFrameLoop(World& world, const CommandLine& options);

}  // namespace tl
