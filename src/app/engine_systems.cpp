#include "app/engine_systems.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/world.h"

namespace tl {

void installEngineSystems(World& world, const CommandLine& options,
                          const std::filesystem::path& contentDir) {
    registerAudioComponents();
    world.addSystem<AudioSystem>(AudioDeviceOptions{.headless = options.headless},
                                 SoundLibrary::loadFolder(contentDir / "sounds"));
}

}  // namespace tl
