#pragma once
// The frame loop. Headless: `--frames` frames of a fixed 1/fps (60 by default), drawn through the
// offscreen context. Windowed: frames of a fixed 1/60 s paced to 60 a second, the window's
// mouse, touch, keyboard and gamepad events fed to the world's input, until the window closes
// (or `--frames` are done). `--screenshot` saves the last frame as a PNG either way.

#include "app/command_line.h"

namespace tl {

class World;

// False when a windowed run could open no window.
bool runFrameLoop(World& world, const CommandLine& options);

}  // namespace tl
