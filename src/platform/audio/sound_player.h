#pragma once
// A sound player component: one clip with its pitch, volume and looping, played on a voice of
// the world's mixer. Changing pitch, volume or looping reaches a sound already playing; playing
// again restarts it. The sound stops when the player is disabled, its object is deactivated or
// destroyed, or its clip changes.

#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

class SoundPlayer : public Component {
  public:
    static constexpr std::string_view kTypeName = "SoundPlayer";
    static void describe(TypeBuilder<SoundPlayer>& type);

    // ---- what plays -----------------------------------------------------------------------
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }

    // ---- playback -------------------------------------------------------------------------
    // Starts the clip from the top; nothing happens without a clip, while the player is not
    // active and enabled, when the world has no audio, or when every voice is busy.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip while playing.
    double time() const;

  protected:
    void onDisable() override { Stop(); }
    void onDestroy() override { Stop(); }

  private:
    Mixer* mixer() const;

    // Content fields.
    std::shared_ptr<const AudioClip> clip_;
    float pitch_ = 1;
    float volume_ = 1;
    bool loop_ = false;

    VoiceId voice_;
};

}  // namespace tl
