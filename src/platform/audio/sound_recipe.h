#pragma once
// The parameters a sound is synthesised from: tones (an oscillator with a pitch sweep, vibrato,
// an ADSR envelope and a filter), short effects made of timed tone layers, and looping tunes made
// of note tracks played by named instruments. Content files describe these; the synthesiser
// renders them into clips.

#include <cstdint>
#include <optional>
#include <vector>

namespace tl {

// ---- one tone ------------------------------------------------------------------------------

enum class Waveform { sine, square, saw, triangle, noise };
enum class SweepShape { exponential, linear };
enum class FilterType { none, lowpass, highpass, bandpass };

// Level over time: rises for `attack`, falls to `sustain` over `decay`, holds until the gate
// closes, then fades to silence over `release` (seconds; sustain is a level 0..1).
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.02f;
};

struct Filter {
    FilterType type = FilterType::none;
    float cutoff = 1000;            // Hz at the start of the sound
    std::optional<float> cutoffTo;  // Hz at the end; none holds `cutoff`
    float resonance = 0.707f;       // Q
};

struct Vibrato {
    float rate = 0;   // Hz
    float depth = 0;  // semitones either side
};

struct Tone {
    Waveform wave = Waveform::sine;
    // For noise: how often a new random value is drawn; none draws one every sample.
    std::optional<float> frequency;
    std::optional<float> frequencyTo;  // reached at the end of the sound; none holds the pitch
    SweepShape sweep = SweepShape::exponential;
    float duty = 0.5f;  // square waves: share of the cycle spent high
    Vibrato vibrato;
    Envelope envelope;
    Filter filter;
    float volume = 1;
};

// ---- short effects -------------------------------------------------------------------------

struct EffectLayer {
    Tone tone;
    float start = 0;  // seconds into the effect
    float gate = 0;   // seconds the tone is held before its release
};

struct EffectRecipe {
    int sampleRate = 44100;
    float length = 0;  // seconds; every layer ends within it
    float volume = 1;
    std::vector<EffectLayer> layers;
};

// ---- looping tunes -------------------------------------------------------------------------

struct TuneNote {
    float beat = 0;   // start, in beats from the top of the tune
    float beats = 0;  // held for this many beats
    // The pitch; none plays the instrument's own pitch (drum hits).
    std::optional<float> frequency;
};

struct TuneTrack {
    Tone instrument;
    std::optional<float> hitLength;  // seconds each note is held, whatever its beats
    std::vector<TuneNote> notes;
    std::uint32_t seed = 1;  // noise instruments draw the same values on every render
};

struct TuneRecipe {
    int sampleRate = 44100;
    float tempo = 120;  // beats a minute
    int beatsPerBar = 4;
    int bars = 8;
    float volume = 1;
    std::vector<TuneTrack> tracks;

    float beatSeconds() const { return 60.0f / tempo; }
    int totalBeats() const { return beatsPerBar * bars; }
    double length() const { return static_cast<double>(totalBeats()) * beatSeconds(); }
};

}  // namespace tl
