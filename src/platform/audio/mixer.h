#pragma once
// The software mixer: a fixed set of voices, each playing one clip with its own pitch (linear
// interpolation resampling), volume and looping, summed under a master volume into interleaved
// stereo float frames. The game thread starts and steers voices; the output (an audio callback,
// the silent clock, or a test) pulls frames. A short mutex guards the hand-off.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tl {

// Names one playing of a clip. It goes stale when that playing ends, so a voice reused for
// another sound is never steered by an old id.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
    float pitch = 1;   // playback speed; 2 plays an octave up in half the time
    float volume = 1;  // 0..1
    bool loop = false;
};

class Mixer {
  public:
    static constexpr int kChannels = 2;
    static constexpr float kMinimumPitch = 0.01f;
    static constexpr float kMaximumPitch = 8.0f;

    explicit Mixer(int outputRate = 44100, int voiceCount = 32);

    // ---- voices (game thread) -------------------------------------------------------------
    // Starts `clip` on a free voice; an empty id when the clip is empty or every voice is busy.
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void stop(VoiceId id);
    void stopAll();
    bool isPlaying(VoiceId id) const;
    void setPitch(VoiceId id, float pitch);
    void setVolume(VoiceId id, float volume);
    void setLoop(VoiceId id, bool loop);
    // Seconds into the clip; 0 for a voice that is not playing.
    double playbackTime(VoiceId id) const;
    int playingCount() const;

    // ---- master volume --------------------------------------------------------------------
    void setMasterVolume(float volume);
    float masterVolume() const;

    // ---- output (audio thread, silent clock or tests) -------------------------------------
    // Overwrites `frames` interleaved stereo frames of `out` with the mix and moves voices on.
    void mix(float* out, int frames);
    // Moves voices on by `seconds` of output without producing sound.
    void advance(double seconds);

    int outputRate() const { return outputRate_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        // Kept after the voice ends in the audio thread, so clips are only freed on the game
        // thread (by the next play or stop).
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0;  // frames into the clip
        std::uint32_t generation = 0;
        bool playing = false;
    };

    Voice* live(VoiceId id);
    const Voice* live(VoiceId id) const;
    double framesPerOutputFrame(const Voice& voice) const;
    // Moves the playing position on by `clipFrames`, looping or ending the voice.
    static void moveOn(Voice& voice, double clipFrames);
    void mixVoice(Voice& voice, float gain, float* out, int frames) const;

    const int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1;
};

}  // namespace tl
