#pragma once
// The frame loop: headless it steps the world `--frames` times at 1/fps; with a window it runs
// until the window closes, driven by the display.

#include "app/command_line.h"

namespace tl {

class World;

void runFrameLoop(World& world, const CommandLine& options);

}  // namespace tl
