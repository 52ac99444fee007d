/*
 * Runs a mixer through an SDL audio device. open starts SDL's audio subsystem, then the device,
 * and from then on SDL calls fill on its own thread with a buffer for the mixer to overwrite. A
 * failure undoes what had succeeded and returns null, so the destructor runs only for a device
 * that opened.
 */
#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include <string>

#include "platform/base/log.h"

namespace tl {

void SdlAudioOutput::fill(void* mixer, Uint8* stream, int bytes) {
    // A frame is two 4-byte floats, so 4096 bytes hold 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(Mixer& mixer, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("Audio: no sound system, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.outputRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = &mixer;
    // No allowed changes: SDL converts to whatever the hardware takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Log::warning(std::string("Audio: no output device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; without this the callback would not run.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing the device first ends the callbacks, so the mixer is no longer used once this
    // returns.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tl
