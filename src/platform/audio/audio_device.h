#pragma once
// The game's sound output: a mixer and where its frames go. With a sound card the mixer feeds
// an SDL device in real time; headless, with SDL's dummy driver, or when no device opens, the
// output is silent and voices move on with the frame clock instead, so sounds still end after
// their length and the game behaves the same everywhere.

#include <memory>

#include "platform/audio/mixer.h"

namespace tl {

class SdlAudioOutput;

struct AudioDeviceOptions {
    bool headless = false;
    int sampleRate = 44100;
    int voiceCount = 32;
    int bufferFrames = 1024;
};

class AudioDevice {
  public:
    explicit AudioDevice(const AudioDeviceOptions& options = {});
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // ---- mixing ---------------------------------------------------------------------------
    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

    // ---- output ---------------------------------------------------------------------------
    bool silent() const { return output_ == nullptr; }
    // Called once a frame with the real (unscaled) frame time: a silent output moves the voices
    // on by it; a real device keeps its own time.
    void update(double unscaledDeltaSeconds);

  private:
    Mixer mixer_;
    std::unique_ptr<SdlAudioOutput> output_;  // declared after the mixer it reads from
};

}  // namespace tl
