#include "platform/audio/sound_file.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/audio/content_fields.h"
#include "platform/audio/note_sequence.h"
#include "platform/audio/sound_synth.h"
#include "platform/scene/content_error.h"

namespace tl {
namespace {

constexpr float kLongest = 60.0f;  // seconds; far beyond any effect or tune we make

Envelope readEnvelope(const ContentFields& fields) {
    Envelope e;
    e.attack = fields.number("attack", 0, kLongest, e.attack);
    e.decay = fields.number("decay", 0, kLongest, e.decay);
    e.sustain = fields.number("sustain", 0, 1, e.sustain);
    e.release = fields.number("release", 0, kLongest, e.release);
    fields.rejectUnknownFields();
    return e;
}

Filter readFilter(const ContentFields& fields) {
    Filter f;
    f.type = fields.choice<FilterType>("type", {{"lowpass", FilterType::lowpass},
                                                {"highpass", FilterType::highpass},
                                                {"bandpass", FilterType::bandpass}});
    f.cutoff = fields.number("cutoff", 10, 20000);
    f.cutoffTo = fields.optionalNumber("cutoffTo", 10, 20000);
    f.resonance = fields.number("resonance", 0.1f, 20, f.resonance);
    fields.rejectUnknownFields();
    return f;
}

// Reads the tone fields of `fields`; the caller reads its own extra fields and then rejects the
// unknown ones.
Tone readTone(const ContentFields& fields, bool frequencyRequired) {
    Tone t;
    t.wave = fields.choice<Waveform>("wave", {{"sine", Waveform::sine},
                                              {"square", Waveform::square},
                                              {"saw", Waveform::saw},
                                              {"triangle", Waveform::triangle},
                                              {"noise", Waveform::noise}});
    t.frequency = fields.optionalNumber("frequency", 1, 20000);
    if (!t.frequency && frequencyRequired && t.wave != Waveform::noise) {
        fields.fail("frequency", "missing");
    }
    t.frequencyTo = fields.optionalNumber("frequencyTo", 1, 20000);
    if (t.frequencyTo && !t.frequency)
        fields.fail("frequencyTo", "needs \"frequency\" too");
    t.sweep = fields.choice(
        "sweep", {{"exponential", SweepShape::exponential}, {"linear", SweepShape::linear}},
        t.sweep);
    t.duty = fields.number("duty", 0.05f, 0.95f, t.duty);
    t.volume = fields.number("volume", 0, 1, t.volume);
    if (fields.has("vibrato")) {
        const ContentFields vibrato = fields.object("vibrato");
        t.vibrato.rate = vibrato.number("rate", 0, 100);
        t.vibrato.depth = vibrato.number("depth", 0, 24);
        vibrato.rejectUnknownFields();
    }
    if (fields.has("envelope"))
        t.envelope = readEnvelope(fields.object("envelope"));
    if (fields.has("filter"))
        t.filter = readFilter(fields.object("filter"));
    return t;
}

EffectRecipe readEffect(const ContentFields& fields, int sampleRate) {
    EffectRecipe effect;
    effect.sampleRate = sampleRate;
    effect.length = fields.number("length", 0.01f, kLongest);
    effect.volume = fields.number("volume", 0, 1, effect.volume);
    const double slack = 1.0 / sampleRate;
    for (const ContentFields& layerFields : fields.objects("layers")) {
        EffectLayer layer;
        layer.tone = readTone(layerFields, true);
        layer.start = layerFields.number("start", 0, effect.length, 0);
        const float release = layer.tone.envelope.release;
        const float room = effect.length - layer.start - release;
        layer.gate = layerFields.number("gate", 0, kLongest, std::max(0.0f, room));
        if (layer.start + layer.gate + release > effect.length + slack) {
            std::ostringstream problem;
            problem << "start + gate + envelope release is " << layer.start + layer.gate + release
                    << " s, past the sound's length " << effect.length << " s";
            layerFields.fail("gate", problem.str());
        }
        layerFields.rejectUnknownFields();
        effect.layers.push_back(layer);
    }
    return effect;
}

struct Instrument {
    Tone tone;
    std::optional<float> hitLength;
};

std::map<std::string, Instrument> readInstruments(const ContentFields& fields) {
    std::map<std::string, Instrument> instruments;
    for (const auto& [name, instrumentFields] : fields.members("instruments")) {
        Instrument instrument;
        instrument.tone = readTone(instrumentFields, false);
        instrument.hitLength = instrumentFields.optionalNumber("hitLength", 0.001f, kLongest);
        instrumentFields.rejectUnknownFields();
        instruments.emplace(name, instrument);
    }
    return instruments;
}

TuneTrack readTrack(const ContentFields& fields,
                    const std::map<std::string, Instrument>& instruments, const TuneRecipe& tune) {
    const std::string name = fields.text("instrument");
    const auto found = instruments.find(name);
    if (found == instruments.end())
        fields.fail("instrument", "no instrument \"" + name + "\"");
    const Instrument& instrument = found->second;
    TuneTrack track;
    track.instrument = instrument.tone;
    track.hitLength = instrument.hitLength;

    std::vector<WrittenNote> written;
    try {
        written = parseNoteSequence(fields.text("notes"));
    } catch (const std::invalid_argument& error) {
        fields.fail("notes", error.what());
    }
    const int repeat = fields.integer("repeat", 1, 1024, 1);
    fields.rejectUnknownFields();

    float patternBeats = 0;
    for (const WrittenNote& note : written)
        patternBeats += note.beats;
    if (std::abs(patternBeats * repeat - tune.totalBeats()) > 1e-3f) {
        std::ostringstream problem;
        problem << "the notes take " << patternBeats << " beats x " << repeat << " = "
                << patternBeats * repeat << " beats, the tune is " << tune.totalBeats();
        fields.fail("notes", problem.str());
    }
    const bool ownPitch = instrument.tone.frequency || instrument.tone.wave == Waveform::noise;
    for (int pass = 0; pass < repeat; ++pass) {
        float beat = patternBeats * static_cast<float>(pass);
        for (const WrittenNote& note : written) {
            if (note.kind == WrittenNote::Kind::hit && !ownPitch) {
                fields.fail("notes",
                            "a hit \"x\" needs a \"frequency\" on instrument \"" + name + "\"");
            }
            const float gate = instrument.hitLength.value_or(note.beats * tune.beatSeconds());
            if (gate + instrument.tone.envelope.release > tune.length()) {
                fields.fail("notes", "a note sounds longer than the whole tune");
            }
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

TuneRecipe readTune(const ContentFields& fields, int sampleRate) {
    TuneRecipe tune;
    tune.sampleRate = sampleRate;
    tune.tempo = fields.number("tempo", 30, 300);
    tune.beatsPerBar = fields.integer("beatsPerBar", 1, 16, tune.beatsPerBar);
    tune.bars = fields.integer("bars", 1, 64);
    tune.volume = fields.number("volume", 0, 1, tune.volume);
    if (tune.length() > kLongestTuneSeconds) {
        fields.fail("bars", "the tune lasts " + std::to_string(std::lround(tune.length())) +
                                " s, more than " +
                                std::to_string(std::lround(kLongestTuneSeconds)));
    }
    const std::map<std::string, Instrument> instruments = readInstruments(fields);
    std::uint32_t seed = 1;
    for (const ContentFields& trackFields : fields.objects("tracks")) {
        tune.tracks.push_back(readTrack(trackFields, instruments, tune));
        tune.tracks.back().seed = seed++;
    }
    if (const double voices = tuneVoiceSeconds(tune); voices > kMostTuneVoiceSeconds) {
        fields.fail("tracks", "the notes sound for " + std::to_string(std::lround(voices)) +
                                  " s in all, more than " +
                                  std::to_string(std::lround(kMostTuneVoiceSeconds)));
    }
    return tune;
}

}  // namespace

AudioClip soundFromJson(const std::string& text, const std::filesystem::path& file) {
    const std::string fileName = file.string();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(fileName, "", std::string("is not valid JSON: ") + error.what());
    }
    const ContentFields fields(document, fileName);
    const std::string kind = fields.text("kind");
    const int sampleRate = fields.integer("sampleRate", 8000, 96000, 44100);
    std::string name = file.stem().string();
    if (kind == "effect") {
        const EffectRecipe effect = readEffect(fields, sampleRate);
        fields.rejectUnknownFields();
        return synthesizeEffect(effect, std::move(name));
    }
    if (kind == "tune") {
        const TuneRecipe tune = readTune(fields, sampleRate);
        fields.rejectUnknownFields();
        return synthesizeTune(tune, std::move(name));
    }
    fields.fail("kind", "\"" + kind + "\" is not one of effect, tune");
}

AudioClip loadSoundFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError(file.string(), "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return soundFromJson(text.str(), file);
}

}  // namespace tl
