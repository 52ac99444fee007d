#pragma once
// What the game does once the engine is up. Until the loading screen exists it stands in for it:
// count the launch, load the saved progress, apply a language forced for this run, hand the
// character list to the state block and open the game scene "MainGame".

#include <optional>
#include <string>

namespace tl {

class World;

// Every subsystem makes its component types known, each through its own function. Called by
// startGame; tests that build scenes of their own call it first.
void registerGameComponents();

// False (with the reason on standard error) for a language code that is not offered. Bad
// content throws ContentError.
bool startGame(World& world, const std::optional<std::string>& language);

}  // namespace tl
