/*
 * Turns a sound's content document into a checked recipe and the recipe into a clip. readSound
 * picks readEffect or readTune by the "kind" field; both build their tones with readTone, and a
 * tune reads its instruments before its tracks because each track looks its instrument up by name.
 * Limits that span several fields, such as a layer's end or a track's total beats, are checked
 * here, so a fault is reported at a field before synthesize renders anything.
 */
#include "platform/audio/sound_file.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/audio/note_sequence.h"
#include "platform/audio/sound_synth.h"
#include "platform/content/content_error.h"
#include "platform/content/content_file.h"

namespace tl {
namespace {

constexpr float kLongest = 60.0f;  // seconds; far beyond any effect or tune we make

const std::initializer_list<std::string_view> kToneFields = {
    "wave", "frequency", "frequencyTo", "sweep", "duty", "volume", "vibrato", "envelope", "filter"};

// The tone fields and the fields of the object that holds them.
std::vector<std::string_view> toneAnd(std::initializer_list<std::string_view> more) {
    std::vector<std::string_view> fields(kToneFields);
    fields.insert(fields.end(), more);
    return fields;
}

Envelope readEnvelope(const ContentNode& node) {
    node.allowFields({"attack", "decay", "sustain", "release"});
    Envelope e;
    // A field left out keeps the default that Envelope sets, here 0.005 s.
    e.attack = node["attack"].number(0, kLongest, e.attack);
    e.decay = node["decay"].number(0, kLongest, e.decay);
    e.sustain = node["sustain"].number(0, 1, e.sustain);
    e.release = node["release"].number(0, kLongest, e.release);
    return e;
}

Filter readFilter(const ContentNode& node) {
    node.allowFields({"type", "cutoff", "cutoffTo", "resonance"});
    Filter f;
    // There is no name for FilterType::none: a sound without a filter leaves the whole object out.
    f.type = node["type"].choice<FilterType>({{"lowpass", FilterType::lowpass},
                                              {"highpass", FilterType::highpass},
                                              {"bandpass", FilterType::bandpass}});
    // This may exceed what the sample rate allows; the synthesiser limits it to 0.45 of the rate,
    // which is 3600 Hz at 8000.
    f.cutoff = node["cutoff"].number(10, 20000);
    f.cutoffTo = node["cutoffTo"].optionalNumber(10, 20000);
    // The synthesiser divides by the resonance, so the lower bound must stay above 0.
    f.resonance = node["resonance"].number(0.1f, 20, f.resonance);
    return f;
}

// Reads the tone fields of `node`; the caller checks its own extra fields.
Tone readTone(const ContentNode& node, bool frequencyRequired) {
    Tone t;
    t.wave = node["wave"].choice<Waveform>({{"sine", Waveform::sine},
                                            {"square", Waveform::square},
                                            {"saw", Waveform::saw},
                                            {"triangle", Waveform::triangle},
                                            {"noise", Waveform::noise}});
    t.frequency = node["frequency"].optionalNumber(1, 20000);
    // Effects require a frequency because nothing else gives their layers a pitch. Instruments may
    // omit it, since notes bring their own; readTrack then refuses hits on them. Noise without one
    // draws a new value every sample.
    if (!t.frequency && frequencyRequired && t.wave != Waveform::noise)
        node["frequency"].expected("a frequency from 1 to 20000 for a pitched wave");
    t.frequencyTo = node["frequencyTo"].optionalNumber(1, 20000);
    // A sweep needs a starting point: tunes scale the target by its ratio to the tone's own
    // frequency.
    if (t.frequencyTo && !t.frequency)
        node["frequencyTo"].fail("expected \"frequency\" too");
    t.sweep = node["sweep"].choice(
        {{"exponential", SweepShape::exponential}, {"linear", SweepShape::linear}}, t.sweep);
    t.duty = node["duty"].number(0.05f, 0.95f, t.duty);
    t.volume = node["volume"].number(0, 1, t.volume);
    if (const ContentNode vibrato = node["vibrato"]; vibrato.present()) {
        vibrato.allowFields({"rate", "depth"});
        t.vibrato.rate = vibrato["rate"].number(0, 100);
        t.vibrato.depth = vibrato["depth"].number(0, 24);
    }
    // Without the object the tone still has Envelope's 0.02 s release, which counts towards the
    // length checks of effects and tunes.
    if (const ContentNode envelope = node["envelope"]; envelope.present())
        t.envelope = readEnvelope(envelope);
    if (const ContentNode filter = node["filter"]; filter.present())
        t.filter = readFilter(filter);
    return t;
}

EffectRecipe readEffect(const ContentNode& root, int sampleRate) {
    root.allowFields({"kind", "sampleRate", "length", "volume", "layers"});
    EffectRecipe effect;
    effect.sampleRate = sampleRate;
    effect.length = root["length"].number(0.01f, kLongest);
    effect.volume = root["volume"].number(0, 1, effect.volume);
    // One sample's time, so that float rounding in the sum of start, gate and release does not
    // refuse a layer that ends exactly with the effect.
    const double slack = 1.0 / sampleRate;
    for (const ContentNode& node : root["layers"].items(1)) {
        node.allowFields(toneAnd({"start", "gate"}));
        EffectLayer layer;
        layer.tone = readTone(node, true);
        layer.start = node["start"].number(0, effect.length, 0);
        const float release = layer.tone.envelope.release;
        // The default gate fills what is left. In a 0.3 s effect, a start of 0.1 and a release of
        // 0.02 leave 0.18. A release of 0.25 leaves -0.05, so the gate becomes 0 and the check
        // below refuses the layer, as 0.35 is over 0.3.
        const float room = effect.length - layer.start - release;
        layer.gate = node["gate"].number(0, kLongest, std::max(0.0f, room));
        if (layer.start + layer.gate + release > effect.length + slack) {
            std::ostringstream problem;
            problem << "expected start + gate + envelope release within the sound's length "
                    << effect.length << " s, not " << layer.start + layer.gate + release << " s";
            node["gate"].fail(problem.str());
        }
        effect.layers.push_back(layer);
    }
    return effect;
}

// What a track takes from its instrument. readTrack copies both members into the track, so the
// finished recipe does not depend on the map they came from.
struct Instrument {
    Tone tone;
    std::optional<float> hitLength;
};

std::map<std::string, Instrument> readInstruments(const ContentNode& node) {
    const auto members = node.members();
    if (members.empty())
        node.expected("an object of at least one instrument");
    std::map<std::string, Instrument> instruments;
    for (const auto& [name, entry] : members) {
        entry.allowFields(toneAnd({"hitLength"}));
        Instrument instrument;
        instrument.tone = readTone(entry, false);
        instrument.hitLength = entry["hitLength"].optionalNumber(0.001f, kLongest);
        instruments.emplace(name, instrument);
    }
    return instruments;
}

TuneTrack readTrack(const ContentNode& node, const std::map<std::string, Instrument>& instruments,
                    const TuneRecipe& tune) {
    node.allowFields({"instrument", "notes", "repeat"});
    const ContentNode instrumentField = node["instrument"];
    const std::string name = instrumentField.text();
    const auto found = instruments.find(name);
    // This must not return: the next statement dereferences the iterator, which is the end
    // iterator here.
    if (found == instruments.end())
        instrumentField.expected("the name of an instrument of the tune");
    const Instrument& instrument = found->second;
    TuneTrack track;
    track.instrument = instrument.tone;
    track.hitLength = instrument.hitLength;

    const ContentNode notes = node["notes"];
    std::vector<WrittenNote> written;
    try {
        written = parseNoteSequence(notes.text());
    } catch (const std::invalid_argument& error) {
        notes.fail(std::string("expected notes \"C5:1 -:1 x:0.5\": ") + error.what());
    }
    const int repeat = static_cast<int>(node["repeat"].whole(1, 1024, 1));

    float patternBeats = 0;
    for (const WrittenNote& note : written)
        patternBeats += note.beats;
    // The pattern has to fill the tune exactly, so that all tracks loop together: 8 bars of 4
    // beats make 32, which a 4-beat pattern reaches with repeat 8. The tolerance covers the whole
    // tune, so errors in written beats grow with repeat. Three notes of 0.333 repeated 32 times
    // make 31.968 and are refused.
    if (std::abs(patternBeats * repeat - tune.totalBeats()) > 1e-3f) {
        std::ostringstream problem;
        problem << "expected notes of " << tune.totalBeats() << " beats in all, not "
                << patternBeats << " beats x " << repeat << " = " << patternBeats * repeat;
        notes.fail(problem.str());
    }
    // A hit takes its pitch from the instrument, so the tone must have a frequency or be noise,
    // which can do without one. The loop tests this only when it meets a hit, so a track of named
    // pitches passes.
    const bool ownPitch = instrument.tone.frequency || instrument.tone.wave == Waveform::noise;
    for (int pass = 0; pass < repeat; ++pass) {
        // Each pass starts from a product rather than from the last pass's end, so rounding in the
        // note sums does not build up over many repeats.
        float beat = patternBeats * static_cast<float>(pass);
        for (const WrittenNote& note : written) {
            if (note.kind == WrittenNote::Kind::hit && !ownPitch) {
                notes.fail("expected a \"frequency\" on instrument \"" + name +
                           "\" for its hits \"x\"");
            }
            // A hit length replaces the written beats, just as the synthesiser does when it
            // renders the note.
            const float gate = instrument.hitLength.value_or(note.beats * tune.beatSeconds());
            // Sound past the end of a tune wraps to its start, so a longer note would overlap
            // itself.
            if (gate + instrument.tone.envelope.release > tune.length())
                notes.fail("expected notes that sound no longer than the whole tune");
            // Rests make no note but still move the beat on below.
            if (note.kind != WrittenNote::Kind::rest) {
                track.notes.push_back(TuneNote{beat, note.beats,
                                               note.kind == WrittenNote::Kind::pitch
                                                   ? std::optional(note.frequency)
                                                   : std::nullopt});
            }
            beat += note.beats;
        }
    }
    return track;
}

TuneRecipe readTune(const ContentNode& root, int sampleRate) {
    root.allowFields(
        {"kind", "sampleRate", "tempo", "beatsPerBar", "bars", "volume", "instruments", "tracks"});
    TuneRecipe tune;
    tune.sampleRate = sampleRate;
    tune.tempo = root["tempo"].number(30, 300);
    tune.beatsPerBar = static_cast<int>(root["beatsPerBar"].whole(1, 16, tune.beatsPerBar));
    tune.bars = static_cast<int>(root["bars"].whole(1, 64));
    tune.volume = root["volume"].number(0, 1, tune.volume);
    // The length follows from tempo and bars: 32 beats at 120 a minute last 16 s. Checking it
    // before the tracks are read puts the fault on "bars" and bounds the sample buffer.
    if (tune.length() > kLongestTuneSeconds) {
        root["bars"].fail("expected a tune of at most " +
                          std::to_string(std::lround(kLongestTuneSeconds)) + " s, not " +
                          std::to_string(std::lround(tune.length())) + " s");
    }
    const std::map<std::string, Instrument> instruments = readInstruments(root["instruments"]);
    // Tracks get seeds 1, 2, 3 in file order, so noise is the same on every load, but moving a
    // track changes its noise.
    std::uint32_t seed = 1;
    for (const ContentNode& node : root["tracks"].items(1)) {
        tune.tracks.push_back(readTrack(node, instruments, tune));
        tune.tracks.back().seed = seed++;
    }
    // This bounds the work of rendering, which grows with the summed sounding time of all notes
    // and not with the tune's length. Many overlapping notes or long releases can reach the limit
    // in a short tune, and it can only be checked once every track is read.
    if (const double voices = tuneVoiceSeconds(tune); voices > kMostTuneVoiceSeconds) {
        root["tracks"].fail("expected notes that sound for at most " +
                            std::to_string(std::lround(kMostTuneVoiceSeconds)) +
                            " s in all, not " + std::to_string(std::lround(voices)) + " s");
    }
    return tune;
}

}  // namespace

SoundDescription readSound(const ContentDocument& document) {
    const ContentNode root = document.root();
    const int sampleRate = static_cast<int>(root["sampleRate"].whole(8000, 96000, 44100));
    // stem drops the folder and the last extension, so "sounds/jump.json" is named "jump".
    std::string name = std::filesystem::path(document.file()).stem().string();
    enum class Kind { effect, tune };
    // The sample rate is read above because both kinds share it; each reader lists "kind" and
    // "sampleRate" among its allowed fields for the same reason.
    if (root["kind"].choice<Kind>({{"effect", Kind::effect}, {"tune", Kind::tune}}) == Kind::tune)
        return {std::move(name), readTune(root, sampleRate)};
    return {std::move(name), readEffect(root, sampleRate)};
}

// With two alternatives, a recipe that is not an effect must be a tune. A third kind would need
// its own branch, or std::get would throw std::bad_variant_access.
AudioClip synthesize(const SoundDescription& sound) {
    if (const auto* effect = std::get_if<EffectRecipe>(&sound.recipe))
        return synthesizeEffect(*effect, sound.name);
    return synthesizeTune(std::get<TuneRecipe>(sound.recipe), sound.name);
}

AudioClip loadSoundFile(const std::filesystem::path& file) {
    return synthesize(readSound(readContentFile(file)));
}

}  // namespace tl
