/*
 * Ties a component's settings to one voice of the world's mixer. The setters store a value and
 * pass it on under voice_, the id that Play obtains and Stop clears. The mixer is looked up on
 * each call, and without an audio system the settings are still kept for later.
 */
#include "platform/audio/sound_player.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/audio/clip_field.h"
#include "platform/scene/world.h"

namespace tl {

void SoundPlayer::describe(TypeBuilder<SoundPlayer>& type) {
    type.field("clip", &SoundPlayer::clip_)
        .field("pitch", &SoundPlayer::pitch_)
        .field("volume", &SoundPlayer::volume_)
        .field("loop", &SoundPlayer::loop_)
        .operation("Play", &SoundPlayer::Play)
        .operation("Stop", &SoundPlayer::Stop);
}

void registerAudioComponents() {
    ComponentRegistry::instance().add<SoundPlayer>();
}

Mixer* SoundPlayer::mixer() const {
    AudioSystem* audio = world().system<AudioSystem>();
    return audio ? &audio->mixer() : nullptr;
}

void SoundPlayer::setClip(std::shared_ptr<const AudioClip> clip) {
    // This compares pointers, so setting the same clip again lets it play on.
    if (clip != clip_)
        Stop();
    clip_ = std::move(clip);
}

void SoundPlayer::setPitch(float pitch) {
    // The stored value is the clamped one, so pitch() may differ from what was passed in.
    pitch_ = std::clamp(pitch, Mixer::kMinimumPitch, Mixer::kMaximumPitch);
    if (Mixer* m = mixer())
        m->setPitch(voice_, pitch_);
}

void SoundPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Mixer* m = mixer())
        m->setVolume(voice_, volume_);
}

void SoundPlayer::setLoop(bool loop) {
    loop_ = loop;
    if (Mixer* m = mixer())
        m->setLoop(voice_, loop_);
}

void SoundPlayer::Play() {
    // Stopping first gives the old voice back before a new one is asked for, and happens even if
    // the player may not start again.
    Stop();
    Mixer* m = mixer();
    if (!m || !isActiveAndEnabled())
        return;
    // With no free voice this stores an empty id, so voice_ never keeps the id of the stopped
    // sound.
    voice_ = m->play(clip_, VoiceSettings{pitch_, volume_, loop_});
}

void SoundPlayer::Stop() {
    if (Mixer* m = mixer())
        m->stop(voice_);
    voice_ = {};
}

bool SoundPlayer::isPlaying() const {
    const Mixer* m = mixer();
    return m && m->isPlaying(voice_);
}

double SoundPlayer::time() const {
    const Mixer* m = mixer();
    return m ? m->playbackTime(voice_) : 0.0;
}

}  // namespace tl
