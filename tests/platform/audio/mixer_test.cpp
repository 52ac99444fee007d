// Voices and the silent output, mixed without a sound card.

#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"

namespace tl {
namespace {

constexpr int kRate = 44100;

// The frame count is `seconds * kRate` cut to a whole number. At 441 Hz one cycle takes exactly
// 100 frames at this rate, so 1.0 s gives 44100 frames and 441 cycles.
std::shared_ptr<const AudioClip> sineClip(double frequency, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(std::sin(6.283185307 * frequency * i / kRate));
    }
    return std::make_shared<const AudioClip>("sine", kRate, 1, std::move(samples));
}

// The left channel of `seconds` of mixer output.
std::vector<float> render(Mixer& mixer, double seconds) {
    std::vector<float> stereo(static_cast<std::size_t>(seconds * kRate) * Mixer::kChannels);
    mixer.mix(stereo.data(), static_cast<int>(stereo.size() / Mixer::kChannels));
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += Mixer::kChannels)
        left.push_back(stereo[i]);
    return left;
}

// Searches from the back for the last sample above 1e-4, and the distance from there to the front
// counts that sample and all before it. For {0, 0.5, 0, 0} the result is 2; for pure silence the
// search reaches `rend` and the result is 0.
std::size_t soundingFrames(const std::vector<float>& samples) {
    const auto last =
        std::find_if(samples.rbegin(), samples.rend(), [](float s) { return std::abs(s) > 1e-4f; });
    return static_cast<std::size_t>(samples.rend() - last);
}

// Counts sign changes within the first `frames` samples, so that silence after the sound can be
// left out. Zero counts as positive, so a start from 0 upwards adds nothing. A sine gives two
// crossings per cycle.
int zeroCrossings(const std::vector<float>& samples, std::size_t frames) {
    int crossings = 0;
    for (std::size_t i = 1; i < frames; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    return crossings;
}

float peak(const std::vector<float>& samples) {
    float largest = 0;
    for (const float s : samples)
        largest = std::max(largest, std::abs(s));
    return largest;
}

TEST(Mixer, PitchScalesDurationAndFrequency) {
    const auto clip = sineClip(441, 1.0);  // 882 zero crossings a second
    for (const float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        Mixer mixer(kRate);
        const VoiceId voice = mixer.play(clip, {.pitch = pitch});
        // Longer than the slowest case, which takes 2 s at pitch 0.5, so the voice has ended at
        // each pitch.
        const std::vector<float> out = render(mixer, 2.5);
        EXPECT_FALSE(mixer.isPlaying(voice));
        const std::size_t frames = soundingFrames(out);
        EXPECT_NEAR(static_cast<double>(frames) / kRate, 1.0 / pitch, 0.001);
        // Divides by the sounding frames, not the 2.5 s rendered, or the trailing silence would
        // lower the rate. At pitch 2 about 882 crossings fall in 0.5 s, which is 1764 a second.
        const double perSecond = zeroCrossings(out, frames) * static_cast<double>(kRate) / frames;
        EXPECT_NEAR(perSecond, 882.0 * pitch, 882.0 * pitch * 0.01);
    }
}

TEST(Mixer, VolumeAndMasterVolumeScaleTheOutput) {
    Mixer mixer(kRate);
    mixer.play(sineClip(441, 1.0), {.volume = 0.5f});
    EXPECT_NEAR(peak(render(mixer, 0.1)), 0.5f, 0.01f);
    // Applies to a voice that is already playing and multiplies with its own volume: 0.5 * 0.5 =
    // 0.25.
    mixer.setMasterVolume(0.5f);
    EXPECT_NEAR(peak(render(mixer, 0.1)), 0.25f, 0.01f);
    mixer.setMasterVolume(0);
    // Only 0.3 s of the 1 s clip has been used by now, so the silence comes from the master volume
    // and not from the clip's end.
    EXPECT_EQ(peak(render(mixer, 0.1)), 0.0f);
}

TEST(Mixer, LoopingVoiceRunsOnSeamlessly) {
    const auto clip = sineClip(441, 0.1);  // a whole number of cycles
    Mixer mixer(kRate);
    const VoiceId voice = mixer.play(clip, {.loop = true});
    // Ten full passes and half of an eleventh, so the voice is left in the middle of the clip.
    const std::vector<float> out = render(mixer, 1.05);
    EXPECT_TRUE(mixer.isPlaying(voice));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Output frame 4410 must equal clip sample 0 again: a frame dropped or repeated at the
        // wrap would shift all later samples.
        ASSERT_NEAR(out[i], clip->samples()[i % clip->frames()], 1e-4f) << i;
    }
    // Clearing the loop lets the current pass finish. About 0.05 s of it is left, so the next 0.1
    // s runs past the end.
    mixer.setLoop(voice, false);
    render(mixer, 0.1);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(Mixer, NotANumberSettingsFallBackInsteadOfPoisoningTheMix) {
    const float nan = std::nanf("");
    const auto clip = sineClip(441, 0.1);
    Mixer mixer(kRate);
    const VoiceId voice = mixer.play(clip, {.pitch = nan, .loop = true});
    // A step that is not a number must leave the position at 0; added to it, it would make every
    // later position not a number too.
    mixer.advance(nan);
    EXPECT_EQ(mixer.playbackTime(voice), 0.0);
    const std::vector<float> out = render(mixer, 0.15);  // past the loop's end at pitch 1
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], clip->samples()[i % clip->frames()], 1e-4f) << i;
    // A volume that is not a number counts as silence, unlike the pitch, which falls back to 1.
    mixer.setVolume(voice, nan);
    EXPECT_EQ(peak(render(mixer, 0.1)), 0.0f);
    // Back to full volume, so that the silence checked next can only come from the master volume.
    mixer.setVolume(voice, 1);
    mixer.setMasterVolume(nan);
    EXPECT_EQ(peak(render(mixer, 0.1)), 0.0f);
    EXPECT_TRUE(mixer.isPlaying(voice));
}

TEST(Mixer, StopSilencesOnlyItsOwnPlaying) {
    // With a single voice, the second `play` has to reuse the one that `first` had.
    Mixer mixer(kRate, 1);
    const auto clip = sineClip(441, 1.0);
    const VoiceId first = mixer.play(clip, {});
    mixer.stop(first);
    EXPECT_FALSE(mixer.isPlaying(first));
    EXPECT_EQ(peak(render(mixer, 0.05)), 0.0f);

    const VoiceId second = mixer.play(clip, {});  // the same voice, reused
    ASSERT_TRUE(second);
    // `first` is out of date now, so both calls must do nothing. The peak above 0.9 shows that the
    // volume of `second` was not set to 0 either.
    mixer.stop(first);
    mixer.setVolume(first, 0);
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_GT(peak(render(mixer, 0.05)), 0.9f);
}

TEST(Mixer, BusyVoicesDropNewSoundsAndEmptyClipsNeverPlay) {
    Mixer mixer(kRate, 2);
    const auto clip = sineClip(441, 1.0);
    const VoiceId a = mixer.play(clip, {});
    const VoiceId b = mixer.play(clip, {});
    // With both voices taken the new sound gets an id that tests false, and the two older sounds
    // play on.
    EXPECT_FALSE(mixer.play(clip, {}));
    EXPECT_TRUE(mixer.isPlaying(a) && mixer.isPlaying(b));
    // Frees both voices, so the refusals below are due to the clips and not to a full mixer.
    mixer.stopAll();
    EXPECT_FALSE(mixer.play(nullptr, {}));
    EXPECT_FALSE(
        mixer.play(std::make_shared<const AudioClip>("empty", kRate, 1, std::vector<float>{}), {}));
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST(AudioDevice, SilentOutputFollowsTheFrameClock) {
    AudioDevice device({.headless = true});
    ASSERT_TRUE(device.silent());
    Mixer& mixer = device.mixer();
    const auto clip = sineClip(441, 0.5);
    const VoiceId once = mixer.play(clip, {});
    const VoiceId fast = mixer.play(clip, {.pitch = 2});
    const VoiceId looping = mixer.play(clip, {.loop = true});
    for (int frame = 0; frame < 15; ++frame)
        device.update(1.0 / 60);  // 0.25 s
    EXPECT_NEAR(mixer.playbackTime(once), 0.25, 1e-3);
    EXPECT_TRUE(mixer.isPlaying(once));
    // At pitch 2 the 0.5 s clip is over after 0.25 s, just when `once` is half way.
    EXPECT_FALSE(mixer.isPlaying(fast));
    for (int frame = 0; frame < 18; ++frame)
        device.update(1.0 / 60);  // 0.55 s
    EXPECT_FALSE(mixer.isPlaying(once));
    EXPECT_TRUE(mixer.isPlaying(looping));
    // 33 frames make 0.55 s; the loop wrapped at 0.5 s and is 0.05 s into its second pass.
    EXPECT_NEAR(mixer.playbackTime(looping), 0.05, 1e-3);
}

TEST(AudioDevice, DummyDriverMeansSilentOutput) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The variable has to be set before the device is constructed. The answer is kept in a local
    // so that the variable is gone again before the check and later tests do not see it.
    const bool silent = AudioDevice().silent();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(silent);
}

}  // namespace
}  // namespace tl
