#pragma once
// A named-clip player (the runner's and the chaser's): it plays one clip at a time, by name, at
// once and with no cross-fade. Each clip keeps its own speed, time and wrap between plays.
//
// - play(name) starts the clip from its time and stops (and rewinds) the one before; playing the
//   clip that is already playing changes nothing; a once-played clip that has ended starts again
//   from 0. An empty name is a no-op; an unknown name is logged and ignored.
// - A once-played clip stops at its end, holding its last pose: isPlaying() is false from that
//   frame's animate phase on. Looping clips play until another clip or stop().
// - Events fire on this object once per pass, in time order.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animated_component.h"
#include "platform/animation/clip_set.h"
#include "platform/animation/playhead.h"
#include "platform/animation/pose_binding.h"
#include "platform/scene/type_registry.h"

namespace tl {

// The per-clip state of a player.
class ClipState {
  public:
    ClipState(std::shared_ptr<const ClipSet> set, const AnimationClip& clip)
        : set_(std::move(set)), clip_(&clip), loop_(clip.loop) {}

    const AnimationClip& clip() const { return *clip_; }
    const std::string& name() const { return clip_->name; }
    float length() const { return clip_->length; }

    // ---- playback settings ----------------------------------------------------------------
    float speed() const { return speed_; }
    // Negative speeds hold the clip (read as 0): clips do not play backwards.
    void setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Seconds into the clip, 0 to length.
    float time() const { return playhead_.time(); }
    void setTime(float seconds);
    float normalizedTime() const { return time() / length(); }
    bool playing() const { return playing_; }

  private:
    friend class ClipPlayer;
    std::shared_ptr<const ClipSet> set_;  // keeps the clip alive if the player's files change
    const AnimationClip* clip_;
    float speed_ = 1;
    bool loop_;
    bool playing_ = false;
    Playhead playhead_;
};

class ClipPlayer : public AnimatedComponent {
  public:
    static constexpr std::string_view kTypeName = "ClipPlayer";
    static void describe(TypeBuilder<ClipPlayer>& type);

    // ---- content --------------------------------------------------------------------------
    // Clip files, searched in order for a clip name.
    std::vector<std::shared_ptr<const ClipSet>> clips;
    // Played when the component starts; empty: nothing.
    std::string playOnStart;

    // ---- clips ----------------------------------------------------------------------------
    // The state of a clip by name, nullptr when no clip file has it.
    ClipState* clip(std::string_view name);
    bool hasClip(std::string_view name) const;
    float length(std::string_view name) const;

    // ---- playing --------------------------------------------------------------------------
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const { return current_ && current_->playing_; }
    bool isPlaying(std::string_view name) const { return isPlaying() && current_->name() == name; }
    // The clip last played (it may have ended); nullptr before the first play or after stop().
    const ClipState* current() const { return current_; }
    std::string_view currentClipName() const;
    float currentNormalizedTime() const { return current_ ? current_->normalizedTime() : 0; }

    // ---- operations by name ---------------------------------------------------------------
    void PlayClip(std::string_view name) { play(name); }
    void StopClip() { stop(); }

  protected:
    void onStart() override;
    void advance(float seconds) override;

  private:
    struct Found {
        std::shared_ptr<const ClipSet> set;
        const AnimationClip* clip = nullptr;
    };
    Found findClip(std::string_view name) const;

    std::map<std::string, ClipState, std::less<>> states_;
    ClipState* current_ = nullptr;
    PoseBinding pose_;
    std::uint64_t playCount_ = 0;  // changes with every play and stop, so events can tell
};

}  // namespace tl
