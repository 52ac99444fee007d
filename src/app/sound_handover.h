#pragma once
// Stands in for the loading screen's resource holder: builds the pool of one-shot sound players
// and the music player, and hands them and every named clip to the state block.

namespace tl {

class World;

void handOverSounds(World& world);

}  // namespace tl
