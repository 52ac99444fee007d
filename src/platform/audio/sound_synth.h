#pragma once
// The synthesiser: renders effect and tune recipes into clips. Rendering is deterministic (noise
// comes from a seeded generator of its own, never from the game's random source), so the same
// content always gives the same samples.

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"

namespace tl {

// A one-shot clip exactly `recipe.length` seconds long.
AudioClip synthesizeEffect(const EffectRecipe& recipe, std::string name);

// A clip of the tune's exact length whose end runs on into its start: notes still sounding at
// the end wrap round to the beginning, so it loops without a seam.
AudioClip synthesizeTune(const TuneRecipe& recipe, std::string name);

// Synthesising a tune costs the seconds its notes sound, summed over every note of every track
// (the game's own tune: under a minute). Content is held to these limits, so no file can make
// the game's start take minutes or its memory grow without bound.
constexpr double kMostTuneVoiceSeconds = 600;
constexpr double kLongestTuneSeconds = 300;
double tuneVoiceSeconds(const TuneRecipe& recipe);

}  // namespace tl
