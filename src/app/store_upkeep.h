#pragma once
// The saved progress's share of every frame: writes the store could not land get their next try,
// and once saving fails (or the store only lives in memory) the player is told, once and in
// their language, that progress cannot be saved. The store's log says why.

#include "platform/scene/world.h"

namespace tl {

class StoreUpkeep : public WorldSystem {
  public:
    void endFrame(World& world) override;
};

}  // namespace tl
