#pragma once
// Sound content files: JSON recipes synthesised into clips. A file is either
//
//   { "kind": "effect", "length": 0.3, "volume": 0.8, "layers": [ TONE + "start", "gate" ... ] }
//   { "kind": "tune", "tempo": 120, "bars": 8, "beatsPerBar": 4, "volume": 0.7,
//     "instruments": { "lead": TONE + "hitLength"?, ... },
//     "tracks": [ { "instrument": "lead", "notes": "E5:1 G5:1 -:2", "repeat": 4 }, ... ] }
//
// where a TONE is { "wave": "sine|square|saw|triangle|noise", "frequency", "frequencyTo",
// "sweep": "exponential|linear", "duty", "volume", "vibrato": { "rate", "depth" },
// "envelope": { "attack", "decay", "sustain", "release" },
// "filter": { "type": "lowpass|highpass|bandpass", "cutoff", "cutoffTo", "resonance" } }.
// The clip takes the file's name without its extension. Every fault throws a ContentError
// naming the file and the field.

#include <filesystem>
#include <string>
#include <variant>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"
#include "platform/content/content_document.h"

namespace tl {

struct SoundDescription {
    std::string name;
    std::variant<EffectRecipe, TuneRecipe> recipe;
};

// Reads and checks one file's document; nothing is synthesised yet.
SoundDescription readSound(const ContentDocument& document);
AudioClip synthesize(const SoundDescription& sound);

// Reads, checks and synthesises one file.
AudioClip loadSoundFile(const std::filesystem::path& file);

}  // namespace tl
