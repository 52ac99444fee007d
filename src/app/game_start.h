#pragma once
// What the game does once the engine is up: load the saved progress and open the first scene.

namespace tl {

class World;

void startGame(World& world);

}  // namespace tl
