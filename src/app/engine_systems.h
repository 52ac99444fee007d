#pragma once
// Every engine area the game needs, installed into a world: component types registered once,
// world systems added in frame order. Each area adds its line here.

#include <filesystem>

#include "app/command_line.h"

namespace tl {

class World;

void installEngineSystems(World& world, const CommandLine& options,
                          const std::filesystem::path& contentDir);
// The same areas without a picture, a window or sound, and without an input script or a
// video stand-in: the whole game in-process for tests and benchmarks (models load, nothing
// is drawn).
void installHeadlessSystems(World& world, const std::filesystem::path& contentDir);

}  // namespace tl
