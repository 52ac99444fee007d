#include "app/frame_loop.h"

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

void runHeadless(World& world, const CommandLine& options) {
    const float frameTime = 1.0f / static_cast<float>(options.fps);
    const long long frames = options.frames.value_or(0);
    for (long long i = 0; i < frames; ++i)
        world.step(frameTime);
}

}  // namespace

void runFrameLoop(World& world, const CommandLine& options) {
    if (!options.headless)
        Log::warning("no window front end yet; running headless");
    runHeadless(world, options);
}

}  // namespace tl
