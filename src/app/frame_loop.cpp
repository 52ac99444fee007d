#include "app/frame_loop.h"

#include <chrono>
#include <thread>

#include "platform/base/log.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/window/graphics_context.h"
#include "platform/window/window_input.h"

namespace tl {
namespace {

// The game counts some of its timing in frames (a jump's rise slows frame by frame), so every
// run steps at this rate: headless by default, and the window paces itself to it.
constexpr int kFramesPerSecond = 60;

void askForScreenshot(World& world, const CommandLine& options) {
    if (!options.screenshot)
        return;
    RenderSystem* render = world.system<RenderSystem>();
    if (render == nullptr || !render->draws()) {
        Log::error("no picture is drawn, so no screenshot is written to " + *options.screenshot);
        return;
    }
    render->saveScreenshotOfNextFrame(*options.screenshot);
}

void sayNoScreenshotWithoutFrames(const CommandLine& options) {
    if (options.screenshot)
        Log::error("no frame is run, so no screenshot is written to " + *options.screenshot);
}

bool scriptFailed(const World& world) {
    const InputSystem* input = world.system<InputSystem>();
    return input != nullptr && !input->scriptFaults().empty();
}

// A phone may end a game in the background without warning: the store's log is folded into
// its file there, so it does not stay at its largest for good.
void followBackground(World& world, bool background) {
    world.setAppPaused(background);
    if (background)
        SettingsStore::current().checkpoint();
}

FrameLoopEnd runHeadless(World& world, const CommandLine& options) {
    const float frameTime = 1.0f / static_cast<float>(options.fps);
    const long long frames = options.frames.value_or(0);
    if (frames <= 0)
        sayNoScreenshotWithoutFrames(options);
    for (long long i = 0; i < frames; ++i) {
        if (i == frames - 1)
            askForScreenshot(world, options);
        world.step(frameTime);
        if (scriptFailed(world))
            return FrameLoopEnd::scriptFault;
    }
    return FrameLoopEnd::done;
}

FrameLoopEnd runWindowed(World& world, const CommandLine& options) {
    RenderSystem* render = world.system<RenderSystem>();
    GraphicsContext* context = render != nullptr ? render->context() : nullptr;
    if (context == nullptr || context->isOffscreen()) {
        return FrameLoopEnd::noWindow;
    }
    if (options.frames == 0) {
        sayNoScreenshotWithoutFrames(options);
        return FrameLoopEnd::done;
    }
    WindowInput events(*context, world.system<InputSystem>());
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / kFramesPerSecond));
    Clock::time_point due = Clock::now();
    long long done = 0;
    bool background = false;
    while (true) {
        events.pump();
        if (events.inBackground() != background) {
            background = !background;
            followBackground(world, background);
        }
        const bool lastFrame =
            context->closeRequested() || (options.frames && done + 1 >= *options.frames);
        if (lastFrame)
            askForScreenshot(world, options);
        // Every frame is one 60th of a second of game time. A machine that falls behind (a
        // dragged window, a debugger) slows the game down rather than making frames longer.
        world.step(1.0f / kFramesPerSecond);
        ++done;
        if (scriptFailed(world))
            return FrameLoopEnd::scriptFault;
        if (lastFrame)
            break;
        due += frame;
        const Clock::time_point now = Clock::now();
        if (due > now) {
            std::this_thread::sleep_until(due);
        } else {
            due = now;
        }
    }
    return FrameLoopEnd::done;
}

}  // namespace

FrameLoopEnd runFrameLoop(World& world, const CommandLine& options) {
    return options.headless ? runHeadless(world, options) : runWindowed(world, options);
}

}  // namespace tl
