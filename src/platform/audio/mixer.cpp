/*
 * Mixes a fixed set of voices into interleaved output, resampling each clip by linear
 * interpolation. Game code starts and changes voices through ids, while mix, or advance when the
 * output is silent, moves them on; both use moveOn, so sounds loop and end by the same rule.
 * mutex_ guards the voices and the master volume, and the private helpers expect it to be held
 * already. An id pairs a slot with a generation, so an old id stops matching once its slot is
 * reused.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// A NaN passes through std::clamp; as a pitch it would turn the play position (and so the
// sample index) into garbage, as a volume it would fill the mix with NaN.
float usablePitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, Mixer::kMinimumPitch, Mixer::kMaximumPitch);
}

float usableVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

// At least one voice exists even for a zero or negative count.
Mixer::Mixer(int outputRate, int voiceCount)
    : outputRate_(outputRate), voices_(static_cast<std::size_t>(std::max(1, voiceCount))) {}

// Null for an empty id, a slot out of range, a voice that has ended, or a slot since given to
// another sound. This is why the setters and stop quietly ignore stale ids.
Mixer::Voice* Mixer::live(VoiceId id) {
    if (!id || id.slot >= voices_.size())
        return nullptr;
    Voice& voice = voices_[id.slot];
    return voice.playing && voice.generation == id.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::live(VoiceId id) const {
    return const_cast<Mixer*>(this)->live(id);
}

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->frames() == 0)
        return {};
    std::lock_guard lock(mutex_);
    const auto free = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& voice) { return !voice.playing; });
    // With every voice busy the new sound is dropped and an empty id returned; no playing voice is
    // cut off.
    if (free == voices_.end())
        return {};
    free->clip = std::move(clip);
    free->settings =
        VoiceSettings{usablePitch(settings.pitch), usableVolume(settings.volume), settings.loop};
    free->position = 0;
    free->playing = true;
    // A new generation makes ids from the slot's earlier sounds stale. Zero is skipped when the
    // counter wraps.
    if (++free->generation == 0)
        free->generation = 1;
    return VoiceId{static_cast<std::uint32_t>(free - voices_.begin()), free->generation};
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = live(id)) {
        voice->playing = false;
        voice->clip.reset();
    }
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        voice.playing = false;
        voice.clip.reset();
    }
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return live(id) != nullptr;
}

void Mixer::setPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = live(id))
        voice->settings.pitch = usablePitch(pitch);
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = live(id))
        voice->settings.volume = usableVolume(volume);
}

void Mixer::setLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = live(id))
        voice->settings.loop = loop;
}

// Position counts clip frames, so this is time within the clip whatever the pitch, and it starts
// over with each loop.
double Mixer::playbackTime(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = live(id);
    return voice ? voice->position / voice->clip->sampleRate() : 0.0;
}

int Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& voice) { return voice.playing; }));
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = usableVolume(volume);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

// Clip frames passed per output frame: a 22050 Hz clip at pitch 2 into 44100 Hz output gives 2 *
// 22050 / 44100 = 1.
double Mixer::framesPerOutputFrame(const Voice& voice) const {
    return static_cast<double>(voice.settings.pitch) * voice.clip->sampleRate() / outputRate_;
}

void Mixer::moveOn(Voice& voice, double clipFrames) {
    const auto length = static_cast<double>(voice.clip->frames());
    voice.position += clipFrames;
    if (voice.position < length)
        return;
    if (voice.settings.loop) {
        // fmod keeps the overshoot, so loops do not drift, and it copes with a step longer than
        // the whole clip: position 250 in a clip of 100 frames becomes 50.
        voice.position = std::fmod(voice.position, length);
    } else {
        // Clears just the flag, since mixVoice still holds a reference to the clip when it calls
        // this.
        voice.playing = false;
    }
}

void Mixer::mixVoice(Voice& voice, float gain, float* out, int frames) const {
    const AudioClip& clip = *voice.clip;
    const std::size_t length = clip.frames();
    const int channels = clip.channels();
    const double step = framesPerOutputFrame(voice);
    // moveOn clears playing at the end of a clip, which stops the loop before the index can pass
    // the last frame.
    for (int frame = 0; frame < frames && voice.playing; ++frame) {
        const auto index = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // The last frame blends into the first when looping and into silence otherwise.
        const bool hasNext = index + 1 < length || voice.settings.loop;
        const std::size_t next = index + 1 < length ? index + 1 : 0;
        for (int channel = 0; channel < kChannels; ++channel) {
            // A mono clip has just channel 0, so it is used for every output channel.
            const int source = std::min(channel, channels - 1);
            const float here = clip.sample(index, source);
            const float there = hasNext ? clip.sample(next, source) : 0.0f;
            // Position 10.25 gives three quarters of frame 10 and one quarter of frame 11. It adds
            // to the buffer because other voices share it.
            out[frame * kChannels + channel] += gain * (here + (there - here) * fraction);
        }
        moveOn(voice, step);
    }
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.playing)
            mixVoice(voice, voice.settings.volume * masterVolume_, out, frames);
    }
    // Clamped after all voices are summed: two at 0.8 reach 1.6 and are cut to 1.
    for (float* sample = out; sample < out + static_cast<std::ptrdiff_t>(frames) * kChannels;
         ++sample) {
        *sample = std::clamp(*sample, -1.0f, 1.0f);
    }
}

void Mixer::advance(double seconds) {
    // Written this way round so that NaN returns as well as zero and negative times.
    if (!(seconds > 0))
        return;
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        // The output rate cancels out, leaving pitch * clip rate * seconds: a 22050 Hz clip at
        // pitch 2 moves 22050 frames in half a second.
        if (voice.playing)
            moveOn(voice, framesPerOutputFrame(voice) * seconds * outputRate_);
    }
}

}  // namespace tl
