/*
 * Turns a track's written line into notes with beat counts and frequencies. parseNoteSequence cuts
 * the text at spaces and each entry at its first colon, then gives the right part to parseBeats
 * and a pitch other than "-" or "x" to noteFrequency. Both helpers throw std::invalid_argument on
 * text they can't use, and the loop rethrows it with the entry's number and text in front.
 */
#include "platform/audio/note_sequence.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tl {
namespace {

int semitoneOfLetter(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

float parseBeats(std::string_view text) {
    float beats = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), beats);
    // The whole text must be used up, so "1x" fails. Writing !(beats > 0) also turns away NaN, and
    // the finite test turns away "inf", which from_chars reads as a number.
    if (error != std::errc() || end != text.data() + text.size() || !(beats > 0) ||
        !std::isfinite(beats)) {
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a positive beat count");
    }
    return beats;
}

}  // namespace

float noteFrequency(std::string_view name) {
    const auto bad = [name] {
        return std::invalid_argument("\"" + std::string(name) + "\" is not a note name");
    };
    if (name.size() < 2)
        throw bad();
    int semitone = semitoneOfLetter(name[0]);
    if (semitone < 0)
        throw bad();
    std::size_t next = 1;
    if (name[next] == '#' || name[next] == 'b') {
        // The semitone may leave 0..11 here, which carries into the neighbouring octave: "Cb4"
        // gives -1 and sounds as B3.
        semitone += name[next] == '#' ? 1 : -1;
        ++next;
    }
    int octave = 0;
    const auto [end, error] =
        std::from_chars(name.data() + next, name.data() + name.size(), octave);
    if (error != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) {
        throw bad();
    }
    // C4 is 60 and A4 is 12 * 5 + 9 = 69, the 440 Hz reference. Twelve steps double the frequency,
    // so A5 gives 880.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

std::vector<WrittenNote> parseNoteSequence(std::string_view text) {
    std::vector<WrittenNote> notes;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // The last entry may have no space after it: find then returns npos and min turns that
        // into the end of the text.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view entry = text.substr(at, end - at);
        at = end;
        const std::size_t colon = entry.find(':');
        // Rests are stored too, so the count of notes gives the entry's position.
        const std::string where =
            "entry " + std::to_string(notes.size() + 1) + " \"" + std::string(entry) + "\": ";
        try {
            if (colon == std::string_view::npos) {
                throw std::invalid_argument("expected PITCH:BEATS");
            }
            const std::string_view pitch = entry.substr(0, colon);
            WrittenNote note;
            note.beats = parseBeats(entry.substr(colon + 1));
            if (pitch == "-") {
                note.kind = WrittenNote::Kind::rest;
            } else if (pitch == "x") {
                note.kind = WrittenNote::Kind::hit;
            } else {
                note.kind = WrittenNote::Kind::pitch;
                note.frequency = noteFrequency(pitch);
            }
            notes.push_back(note);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(where + error.what());
        }
    }
    if (notes.empty())
        throw std::invalid_argument("no notes");
    return notes;
}

}  // namespace tl
