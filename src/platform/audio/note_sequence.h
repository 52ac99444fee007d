#pragma once
// Written note sequences of tune tracks: space-separated "PITCH:BEATS" entries, where PITCH is a
// note name with octave ("C4", "F#5", "Bb3"; A4 is 440 Hz), "x" for a hit at the instrument's
// own pitch, or "-" for a rest. Example: "E5:1 G5:0.5 -:0.5 x:2".

#include <stdexcept>
#include <string_view>
#include <vector>

namespace tl {

struct WrittenNote {
    enum class Kind { rest, hit, pitch };
    Kind kind = Kind::rest;
    float beats = 0;
    float frequency = 0;  // Hz, for pitches
};

// Throws std::invalid_argument naming the faulty entry.
std::vector<WrittenNote> parseNoteSequence(std::string_view text);

// Hz of a note name such as "A4" or "C#3"; throws std::invalid_argument when it is not one.
float noteFrequency(std::string_view name);

}  // namespace tl
