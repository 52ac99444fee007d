/*
 * Renders sound recipes into sample buffers. synthesizeEffect and synthesizeTune turn each layer
 * or note into a Strike, and renderStrike adds it into a shared buffer sample by sample:
 * oscillator or noise, then filter, then envelope and volume. finish scales the sum once every
 * strike is in, because the peak is not known earlier. Seeds come from the recipe's order, so the
 * same recipe gives the same samples each time.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// One sounding of a tone: where it starts in the buffer, how long it is held and at what pitch.
struct Strike {
    std::size_t startFrame = 0;
    double gate = 0;
    double frequency = 0;    // Hz at the start (for noise: draws a second; 0 = every sample)
    double frequencyTo = 0;  // Hz at the end
    std::uint32_t seed = 1;
};

// A xorshift generator. Its state must never be 0, since shifts and xors would keep it there, so a
// zero seed is replaced. The 32-bit state is divided by 2^31 and shifted down by 1, which gives
// values from -1 to 1.
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// Topology-preserving state-variable filter: stable for any cutoff below half the sample rate.
class StateVariableFilter {
  public:
    StateVariableFilter(FilterType type, double resonance) : type_(type), k_(1.0 / resonance) {}
    // Only the coefficients change here; the filter's memory stays, so the cutoff can move at
    // every sample while a sound runs.
    void setCutoff(double cutoff, int sampleRate) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // at 0.45 of it, 19845 Hz at 44100.
        const double limited = std::clamp(cutoff, 10.0, 0.45 * sampleRate);
        const double g = std::tan(kTwoPi * 0.5 * limited / sampleRate);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // ic1_ and ic2_ carry over from one sample to the next, so samples must come in order and each
    // strike needs its own filter.
    double process(double in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type_) {
            case FilterType::lowpass:
                return v2;
            case FilterType::bandpass:
                return v1;
            case FilterType::highpass:
                // The highpass is what remains of the input once the band and low parts are taken
                // out.
                return in - k_ * v1 - v2;
            case FilterType::none:
                break;
        }
        return in;
    }

  private:
    FilterType type_;
    double k_;
    double a1_ = 1, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

double envelopeLevel(const Envelope& e, double t, double gate) {
    const auto held = [&e](double at) {
        // A zero attack or decay makes its test false for times from 0 on, so neither division is
        // reached with a zero divisor.
        if (at < e.attack)
            return at / e.attack;
        if (at < e.attack + e.decay)
            return 1.0 - (1.0 - e.sustain) * (at - e.attack) / e.decay;
        return static_cast<double>(e.sustain);
    };
    if (t < gate)
        return held(t);
    if (e.release <= 0)
        return 0;
    // The fade starts from the level at the moment the gate closes, not from sustain. With an
    // attack of 0.1 s and a gate of 0.05 s it starts at 0.5, so a short note ends without a jump.
    return held(gate) * std::max(0.0, 1.0 - (t - gate) / e.release);
}

double sweep(SweepShape shape, double from, double to, double progress) {
    if (from == to)
        return from;
    // An exponential sweep moves by equal ratios: halfway from 200 to 800 Hz is 400, where a
    // linear one gives 500. A ratio needs both ends above 0, so other values fall back to linear.
    if (shape == SweepShape::linear || from <= 0 || to <= 0)
        return from + (to - from) * progress;
    return from * std::pow(to / from, progress);
}

// Expects a phase from 0 up to 1. The saw and the triangle start at -1, and the triangle peaks at
// phase 0.5. Noise gives 0 because renderStrike draws its values itself.
double oscillator(Waveform wave, double phase, double duty) {
    switch (wave) {
        case Waveform::sine:
            return std::sin(kTwoPi * phase);
        case Waveform::square:
            return phase < duty ? 1.0 : -1.0;
        case Waveform::saw:
            return 2.0 * phase - 1.0;
        case Waveform::triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::noise:
            break;
    }
    return 0;
}

// Adds one strike of `tone` into `out`; with `wrap` the part past the end continues at the start.
void renderStrike(const Tone& tone, const Strike& strike, int sampleRate, bool wrap,
                  std::vector<float>& out) {
    // Sweeps run over gate and release together, so the end pitch is reached when the sound has
    // faded. A zero duration gives no frames, so the division by it in the loop is never reached.
    const double duration = strike.gate + tone.envelope.release;
    const auto frames = static_cast<std::size_t>(std::lround(duration * sampleRate));
    const Filter& filter = tone.filter;
    StateVariableFilter shaper(filter.type, filter.resonance);
    shaper.setCutoff(filter.cutoff, sampleRate);
    // A fixed cutoff is set once above, which spares a tangent for every sample.
    const bool cutoffSweeps = filter.cutoffTo.has_value() && *filter.cutoffTo != filter.cutoff;
    NoiseSource noise(strike.seed);
    double noiseValue = noise.next();
    double phase = 0;

    for (std::size_t i = 0; i < frames; ++i) {
        std::size_t at = strike.startFrame + i;
        if (at >= out.size()) {
            if (!wrap)
                break;
            // In a buffer of 1000 frames, a strike of 200 frames from 900 puts its second half in
            // frames 0 to 99, so a tail carries over the loop point. The buffer must not be empty.
            at %= out.size();
        }
        const double t = static_cast<double>(i) / sampleRate;
        const double progress = t / duration;
        double frequency = sweep(tone.sweep, strike.frequency, strike.frequencyTo, progress);
        if (tone.vibrato.depth > 0) {
            // Depth is in semitones: 12 swings the frequency between half and double.
            frequency *=
                std::exp2(tone.vibrato.depth * std::sin(kTwoPi * tone.vibrato.rate * t) / 12.0);
        }
        // Phase is summed step by step rather than computed from the time, so a changing frequency
        // bends the wave without a jump.
        phase += frequency / sampleRate;
        const bool wrapped = phase >= 1.0;
        // floor removes several cycles at once: 20000 Hz at a rate of 8000 advances 2.5 cycles per
        // sample.
        phase -= std::floor(phase);

        double value = 0;
        if (tone.wave == Waveform::noise) {
            // Noise holds its value until the phase completes a cycle, so 1000 draws a second at
            // 44100 hold each for about 44 samples. A frequency of 0 draws every time.
            if (frequency <= 0 || wrapped)
                noiseValue = noise.next();
            value = noiseValue;
        } else {
            value = oscillator(tone.wave, phase, tone.duty);
        }
        if (filter.type != FilterType::none) {
            if (cutoffSweeps) {
                shaper.setCutoff(
                    sweep(SweepShape::exponential, filter.cutoff, *filter.cutoffTo, progress),
                    sampleRate);
            }
            value = shaper.process(value);
        }
        out[at] +=
            static_cast<float>(value * envelopeLevel(tone.envelope, t, strike.gate) * tone.volume);
    }
}

// Keeps the sum of layers from clipping, then applies the sound's own volume.
void finish(std::vector<float>& samples, float volume) {
    float peak = 0;
    for (const float s : samples)
        peak = std::max(peak, std::abs(s));
    // Only peaks above 1 are scaled down, so quiet sounds are not raised. A peak of 2 with volume
    // 0.8 gives a scale of 0.4.
    const float scale = (peak > 1.0f ? 1.0f / peak : 1.0f) * volume;
    for (float& s : samples)
        s *= scale;
}

std::size_t framesOf(double seconds, int sampleRate) {
    // Starts and lengths are rounded separately, so a strike may run a frame past the buffer;
    // renderStrike cuts or wraps it.
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

// Seconds a note of `track` is held before its release.
double noteGate(const TuneTrack& track, const TuneNote& note, double beatSeconds) {
    // tuneVoiceSeconds and synthesizeTune both use this, so the time counted against the limit
    // matches what is rendered.
    return track.hitLength.value_or(static_cast<float>(note.beats * beatSeconds));
}

}  // namespace

AudioClip synthesizeEffect(const EffectRecipe& recipe, std::string name) {
    std::vector<float> samples(framesOf(recipe.length, recipe.sampleRate), 0.0f);
    std::uint32_t seed = 1;
    for (const EffectLayer& layer : recipe.layers) {
        const Tone& tone = layer.tone;
        // A missing frequency becomes 0, which for noise means a new value every sample.
        const double from = tone.frequency.value_or(0);
        renderStrike(tone,
                     Strike{framesOf(layer.start, recipe.sampleRate), layer.gate, from,
                            tone.frequencyTo.value_or(from), seed++},
                     recipe.sampleRate, false, samples);
    }
    finish(samples, recipe.volume);
    return AudioClip(std::move(name), recipe.sampleRate, 1, std::move(samples));
}

double tuneVoiceSeconds(const TuneRecipe& recipe) {
    double seconds = 0;
    for (const TuneTrack& track : recipe.tracks) {
        for (const TuneNote& note : track.notes)
            seconds +=
                noteGate(track, note, recipe.beatSeconds()) + track.instrument.envelope.release;
    }
    return seconds;
}

AudioClip synthesizeTune(const TuneRecipe& recipe, std::string name) {
    std::vector<float> samples(framesOf(recipe.length(), recipe.sampleRate), 0.0f);
    const double beat = recipe.beatSeconds();
    for (const TuneTrack& track : recipe.tracks) {
        const Tone& tone = track.instrument;
        // Spreads the tracks' seeds apart, as each note takes the next one: track 1 starts from
        // 65537 and track 2 from 131074, so their notes draw different noise unless a track has
        // more than 65537 of them.
        std::uint32_t seed = track.seed * 65537u;
        for (const TuneNote& note : track.notes) {
            // A note transposes the instrument: its pitch replaces the instrument's and the
            // sweep keeps its ratio.
            const double own = tone.frequency.value_or(0);
            const double from = note.frequency.value_or(own);
            // An instrument sweeping from 200 to 100 Hz plays a 440 Hz note from 440 to 220.
            // Without a frequency of its own there is no ratio, and the pitch stays level.
            const double to = tone.frequencyTo && own > 0 ? from * *tone.frequencyTo / own : from;
            const double gate = noteGate(track, note, beat);
            renderStrike(
                tone, Strike{framesOf(note.beat * beat, recipe.sampleRate), gate, from, to, ++seed},
                recipe.sampleRate, true, samples);
        }
    }
    finish(samples, recipe.volume);
    return AudioClip(std::move(name), recipe.sampleRate, 1, std::move(samples));
}

}  // namespace tl
