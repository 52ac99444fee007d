#include "platform/audio/sound_player.h"

#include <algorithm>

namespace tl {

void SoundPlayer::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip != clip_)
        stop();
    clip_ = std::move(clip);
}

void SoundPlayer::setPitch(float pitch) {
    settings_.pitch = std::clamp(pitch, Mixer::kMinimumPitch, Mixer::kMaximumPitch);
    mixer_.setPitch(voice_, settings_.pitch);
}

void SoundPlayer::setVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    mixer_.setVolume(voice_, settings_.volume);
}

void SoundPlayer::setLoop(bool loop) {
    settings_.loop = loop;
    mixer_.setLoop(voice_, loop);
}

void SoundPlayer::play() {
    stop();
    voice_ = mixer_.play(clip_, settings_);
}

void SoundPlayer::stop() {
    mixer_.stop(voice_);
    voice_ = {};
}

}  // namespace tl
