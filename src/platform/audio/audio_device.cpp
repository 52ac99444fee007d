#include "platform/audio/audio_device.h"

#include <cstdlib>
#include <string_view>

#include "platform/audio/sdl_audio_output.h"

namespace tl {
namespace {

// SDL's dummy driver plays in real time on its own thread; the silent output follows the game's
// frame clock instead, which is what headless runs need.
bool wantsSilence(const AudioDeviceOptions& options) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return options.headless || (driver && std::string_view(driver) == "dummy");
}

}  // namespace

AudioDevice::AudioDevice(const AudioDeviceOptions& options)
    : mixer_(options.sampleRate, options.voiceCount),
      output_(wantsSilence(options) ? nullptr
                                    : SdlAudioOutput::open(mixer_, options.bufferFrames)) {}

AudioDevice::~AudioDevice() = default;

void AudioDevice::update(double unscaledDeltaSeconds) {
    if (silent())
        mixer_.advance(unscaledDeltaSeconds);
}

}  // namespace tl
