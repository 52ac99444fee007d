#include "app/engine_systems.h"

#include <cstdlib>
#include <memory>

#include "autopilot/Autopilot.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/content/content_error.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/services/desktop_rewarded_video.h"
#include "platform/services/services_system.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "platform/web/web_client.h"
#include "platform/web/web_system.h"

namespace tl {
namespace {

// The stand-in's card shows in this world; TRAMLOOP_REWARDED_VIDEO scripts the first outcomes.
void installRewardedVideo(World& world) {
    auto videos = std::make_unique<DesktopRewardedVideo>(&world);
    if (const char* script = std::getenv("TRAMLOOP_REWARDED_VIDEO");
        script && *script && !videos->scriptFrom(script)) {
        throw ContentError("TRAMLOOP_REWARDED_VIDEO", "",
                           "expected outcomes \"rewarded\", \"skipped\" or \"failed\" "
                           "separated by commas");
    }
    RewardedVideo::setCurrent(std::move(videos));
}

}  // namespace

namespace {

// Every area after input: sound (silent when asked), physics, animation, the picture, the
// services' and web answers, the UI drawn over the picture.
void addAreas(World& world, bool silent, const RenderSystemOptions& picture,
              const std::filesystem::path& contentDir) {
    registerAudioComponents();
    world.addSystem<AudioSystem>(AudioDeviceOptions{.headless = silent},
                                 SoundLibrary::loadFolder(contentDir / "sounds"));
    registerPhysicsComponents();
    world.addSystem<PhysicsWorld>();
    registerAnimationComponents();
    world.addSystem<AnimationSystem>();
    registerRenderComponents();
    world.addSystem<RenderSystem>(picture);
    // Answers of the outside services and of web requests arrive on the main thread at the
    // start of a frame.
    world.addSystem<ServicesSystem>();
    world.addSystem<WebSystem>(WebClient::current());
    registerUiComponents();
    UiSystem& ui = world.addSystem<UiSystem>(world);
    if (RenderSystem* render = world.system<RenderSystem>())
        render->addOverlay(ui);
}

}  // namespace

void installEngineSystems(World& world, const CommandLine& options,
                          const std::filesystem::path& contentDir) {
    // Input first: every later system reads this frame's input.
    InputSystem& input = world.addSystem<InputSystem>();
    input.setScreenSize(options.windowWidth, options.windowHeight);
    if (options.inputFile) {
        InputScriptResult script = loadInputScript(*options.inputFile);
        if (!script.script)
            throw ContentError("--input", "", script.error);
        input.playScript(std::move(*script.script));
    }
    if (options.recordFile)
        input.startRecording();
    // Headless, a picture costs more than the game: none is made unless one is asked for.
    const bool picture = !options.headless || options.render || options.screenshot;
    addAreas(world, options.headless,
             RenderSystemOptions{.output = !options.headless ? RenderOutput::window
                                           : picture         ? RenderOutput::offscreen
                                                             : RenderOutput::none,
                                 .width = options.windowWidth,
                                 .height = options.windowHeight,
                                 .everyFrame = !options.headless || options.render},
             contentDir);
    installRewardedVideo(world);
    // Last: it looks at the finished frame, after the UI has been laid out.
    if (options.autoplay)
        world.addSystem<autopilot::Autopilot>();
}

void installHeadlessSystems(World& world, const std::filesystem::path& contentDir) {
    world.addSystem<InputSystem>();
    addAreas(world, true, RenderSystemOptions{.output = RenderOutput::none}, contentDir);
}

}  // namespace tl
