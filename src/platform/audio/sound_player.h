#pragma once
// A sound player: one clip with its pitch, volume and looping, played on a voice of the mixer.
// Changing pitch, volume or looping reaches a sound that is already playing; playing again
// restarts it. Destroying the player stops its sound.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

namespace tl {

class SoundPlayer {
  public:
    explicit SoundPlayer(Mixer& mixer) : mixer_(mixer) {}
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer() { stop(); }

    // ---- what plays -----------------------------------------------------------------------
    // A new clip stops the sound of the old one.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setPitch(float pitch);
    float pitch() const { return settings_.pitch; }
    void setVolume(float volume);
    float volume() const { return settings_.volume; }
    void setLoop(bool loop);
    bool loop() const { return settings_.loop; }

    // ---- playback -------------------------------------------------------------------------
    void play();
    void stop();
    bool isPlaying() const { return mixer_.isPlaying(voice_); }
    // Seconds into the clip while playing.
    double time() const { return mixer_.playbackTime(voice_); }

  private:
    Mixer& mixer_;
    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    VoiceId voice_;
};

}  // namespace tl
