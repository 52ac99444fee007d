#pragma once
// The world's audio: the output device with its mixer and the game's clips by name. Added to
// the world once by the front end; sound players and clip fields find it there. At the end of
// each frame it hands the real frame time to the output, so a silent output keeps time.

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_library.h"
#include "platform/scene/world.h"

namespace tl {

class AudioSystem : public WorldSystem {
  public:
    AudioSystem(const AudioDeviceOptions& options, SoundLibrary sounds)
        : device_(options), sounds_(std::move(sounds)) {}

    // ---- parts ----------------------------------------------------------------------------
    AudioDevice& device() { return device_; }
    Mixer& mixer() { return device_.mixer(); }
    const SoundLibrary& sounds() const { return sounds_; }

    // ---- frame ----------------------------------------------------------------------------
    void endFrame(World& world) override { device_.update(world.time().unscaledDeltaTime); }

  private:
    AudioDevice device_;
    SoundLibrary sounds_;
};

// Makes the audio component types known to content.
void registerAudioComponents();

}  // namespace tl
