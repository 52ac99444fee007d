#pragma once
// An open SDL audio device that pulls stereo float frames from a mixer on SDL's audio thread.
// Owning it keeps the device (and SDL's audio subsystem) open; destroying it closes both.

#include <SDL_audio.h>

#include <memory>

#include "platform/audio/mixer.h"

namespace tl {

class SdlAudioOutput {
  public:
    // Opens the default output device, or returns nothing (with a log line) when there is none.
    // `mixer` must outlive the output.
    static std::unique_ptr<SdlAudioOutput> open(Mixer& mixer, int bufferFrames);

    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput();

  private:
    explicit SdlAudioOutput(SDL_AudioDeviceID device) : device_(device) {}
    static void fill(void* mixer, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_;
};

}  // namespace tl
